/*
 * Picks the message for an error's text: one exact match gets a short sentence, anything else ends
 * a fixed report.
 */
#include "browser/core/ErrorReport.h"

std::string ErrorMessageFor(const std::string& error_text) {
  if (error_text == kRefusedAddressText) return "No webpage to go to!";
  return "An exeption was raised!.\r"
         "Check if all the files are in the rigth place and how the executable is behaving.\r"
         "\r"
         "/Varek Quadrel\r"
         "\r"
         "Exception = " +
         error_text;
}
