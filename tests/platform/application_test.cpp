// The application-wide error handler when the report itself fails: the
// failure is said on standard error, escaped, and goes no further.
#include "platform/application.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// What the process writes to standard error while `run` runs.
template <typename Run>
std::string StandardErrorOf(Run run) {
  std::fflush(stderr);
  std::FILE* capture = std::tmpfile();
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  run();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  std::rewind(capture);
  for (int c; (c = std::fgetc(capture)) != EOF;) text.push_back(static_cast<char>(c));
  std::fclose(capture);
  return text;
}

TEST(ErrorHandlerTest, AReportThatFailsIsSaidOnStandardErrorAndGoesNoFurther) {
  int reports = 0;
  SetExceptionHandler([&reports](const std::string&) {
    ++reports;
    throw std::runtime_error("no box\x1b[2J today");
  });
  const std::string said = StandardErrorOf(
      [] { EXPECT_NO_THROW(RunGuarded([] { throw std::runtime_error("page\x07 gone"); })); });
  SetExceptionHandler(nullptr);
  EXPECT_EQ(reports, 1) << "the failed report is not reported again";
  EXPECT_NE(said.find(": the report of an error failed: no box\\x1b[2J today (reporting: "
                      "page\\x07 gone)\n"),
            std::string::npos)
      << said;
}

}  // namespace
}  // namespace platform
