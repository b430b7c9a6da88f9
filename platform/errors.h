// Error types raised by the platform layer and the program. Every message is
// Windows-1252 text; the application handler reports it as it stands.
#pragma once

#include <exception>
#include <string>

namespace platform {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

// A failed open, read, write or close of a byte or record file. ErrorCode is
// the run-time's I/O result code (2 file not found, 5 access denied, 100 read
// beyond end of file, ...); the message is the run-time's text for it.
class EInOutError : public Exception {
 public:
  explicit EInOutError(int error_code);
  int ErrorCode() const { return error_code_; }

 private:
  int error_code_;
};

// Stream-style open or create failures: "Cannot open file %s".
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::string& file_name);
};
class EFCreateError : public Exception {
 public:
  explicit EFCreateError(const std::string& file_name);
};

// A text that is not a number: "'%s' is not a valid integer value".
class EConvertError : public Exception {
 public:
  using Exception::Exception;
};

// A property set to a value it refuses (the gauge's maximum, for one).
class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// The run-time's message for an I/O result code.
std::string InOutErrorText(int error_code);

}  // namespace platform
