/*
 * Builds the message text of the file-related exceptions in their constructors, so each is
 * complete when thrown and what() only hands back stored text.
 */
#include "platform/errors.h"

#include <string>

namespace platform {

std::string InOutErrorText(int error_code) {
  switch (error_code) {
    case 2:
      return "File not found";
    case 3:
      return "Invalid filename";
    case 4:
      return "Too many open files";
    case 5:
      return "File access denied";
    case 100:
      return "Read beyond end of file";
    case 101:
      return "Disk full";
    case 106:
      return "Invalid numeric input";
    default:
      // A code with no text of its own keeps its number, so 183 reads "I/O error 183".
      return "I/O error " + std::to_string(error_code);
  }
}

EInOutError::EInOutError(int error_code)
    : Exception(InOutErrorText(error_code)), error_code_(error_code) {}

EFOpenError::EFOpenError(const std::string& file_name)
    : Exception("Cannot open file " + file_name) {}

EFCreateError::EFCreateError(const std::string& file_name)
    : Exception("Cannot create file " + file_name) {}

}  // namespace platform
