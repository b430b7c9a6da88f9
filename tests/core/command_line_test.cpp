// The program's command line: which argument is an address, which start it
// makes, and the real program started with one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "browser/CommandLine.h"
#include "platform/ansi.h"
#include "support/child_process.h"
#include "support/foreign_windows.h"
#include "support/install_folder.h"
#include "support/loopback_http.h"
#include "support/wait.h"

namespace {

namespace fs = std::filesystem;
using Kind = StartRequest::Kind;

constexpr char kNotAnAddress[] = " is not an address; give one such as https://example.org/";

TEST(DecideStartTest, OneAddressStartsThereAnythingElseIsRefused) {
  const struct {
    std::vector<std::string> arguments;
    Kind kind;
    std::string address_or_refusal;  // GoTo: the address box's text; Refuse: part of the line
  } cases[] = {
      {{}, Kind::Plain, ""},
      {{"https://example.org/"}, Kind::GoTo, "https://example.org/"},
      {{"http://127.0.0.1:8080/a b?q=1#top"}, Kind::GoTo, "http://127.0.0.1:8080/a b?q=1#top"},
      {{"HTTPS://Example.org/"}, Kind::GoTo, "HTTPS://Example.org/"},
      {{"file:///srv/page.html"}, Kind::GoTo, "file:///srv/page.html"},
      // As the 1252 text the box holds, "ö" one byte.
      {{"https://example.org/k\xc3\xb6k"}, Kind::GoTo, "https://example.org/k\xf6k"},
      // A file's full path, as a file manager hands over text/html.
      {{"/home/ann/My page #2 100%.html"},
       Kind::GoTo,
       "file:///home/ann/My%20page%20%232%20100%25.html"},
      {{"/home/ann/k\xc3\xb6k.html"}, Kind::GoTo, "file:///home/ann/k%C3%B6k.html"},
      {{"https://example.org/", "https://example.org/b"}, Kind::Refuse, "got 2 arguments"},
      {{"example.org"}, Kind::Refuse, "\"example.org\"" + std::string(kNotAnAddress)},
      {{"page.html"}, Kind::Refuse, "\"page.html\"" + std::string(kNotAnAddress)},
      {{""}, Kind::Refuse, "\"\"" + std::string(kNotAnAddress)},
      {{"--help"}, Kind::Refuse, "\"--help\"" + std::string(kNotAnAddress)},
      {{"ftp://example.org/"}, Kind::Refuse, kNotAnAddress},
      {{"javascript://alert(1)"}, Kind::Refuse, kNotAnAddress},
      {{"mailto:ann@example.org"}, Kind::Refuse, kNotAnAddress},
      {{"https:example.org"}, Kind::Refuse, kNotAnAddress},
      {{"https://"}, Kind::Refuse, kNotAnAddress},
      // Control characters and bytes that are no UTF-8 are quoted escaped,
      // so the line cannot clear or retitle the terminal; printable
      // characters of any script stay.
      {{"https://example.org/\nhttps://b/"},
       Kind::Refuse,
       "\"https://example.org/\\x0ahttps://b/\"" + std::string(kNotAnAddress)},
      {{"\x1b]0;owned\x07\x1b[2J"},
       Kind::Refuse,
       "\"\\x1b]0;owned\\x07\\x1b[2J\"" + std::string(kNotAnAddress)},
      {{"\xc2\x9bm\x7f"}, Kind::Refuse, "\"\\xc2\\x9bm\\x7f\"" + std::string(kNotAnAddress)},
      {{"https://example.org/\xe6\x97\xa5"},
       Kind::Refuse,
       "\"https://example.org/\xe6\x97\xa5\" has characters an address cannot hold"},
      {{"https://example.org/\xff"},
       Kind::Refuse,
       "\"https://example.org/\\xff\" has characters an address cannot hold"},
  };
  for (const auto& c : cases) {
    std::ostringstream trace;
    for (const std::string& a : c.arguments) trace << "[" << a << "]";
    SCOPED_TRACE(trace.str());
    const StartRequest request = DecideStart(c.arguments);
    EXPECT_EQ(request.kind, c.kind);
    if (c.kind == Kind::GoTo) {
      EXPECT_EQ(request.address, c.address_or_refusal);
    }
    if (c.kind == Kind::Refuse) {
      EXPECT_EQ(request.refusal.rfind("Kelvorant b16: ", 0), 0u) << request.refusal;
      EXPECT_NE(request.refusal.find(c.address_or_refusal), std::string::npos) << request.refusal;
      EXPECT_EQ(request.address, "");
    }
  }
}

constexpr int kStartTimeoutMs = 20000;  // the program brings up its web engine

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int32_t PageCount(const TempInstallFolder& folder) {
  const std::vector<unsigned char> bytes = folder.ReadBytes("config/stat.cfg");
  uint32_t count = 0;
  for (size_t i = 0; i < 4 && i < bytes.size(); ++i) count |= uint32_t{bytes[i]} << (8 * i);
  return static_cast<int32_t>(count);
}

// The real program goes to the address once its main window is up, counted
// and recorded like any Go, and closes as ever.
TEST(CommandLineProcessTest, AnAddressGivenIsOpenedCountedAndRecorded) {
  LoopbackHttpServer server;
  server.Serve("/start.html",
               "<html><head><title>Start page</title></head><body>Given.</body></html>");
  const TempInstallFolder folder;
  folder.MarkRootNoticeShown();
  const int32_t pages_before = PageCount(folder);
  ForeignWindows windows;
  Process program(KELVORANT_PROGRAM, folder.Path(), folder.Path(), {}, {server.Url("/start.html")});
  unsigned long main_window = 0;
  ASSERT_TRUE(WaitFor(
      [&] { return (main_window = windows.Find(program.Pid(), "Kelvorant Beta 1.6")) != 0; },
      kStartTimeoutMs));
  ASSERT_TRUE(WaitFor([&] { return windows.Find(program.Pid(), "Start page [Done]") != 0; },
                      kStartTimeoutMs))
      << "the page given was not shown";
  windows.Close(main_window);
  ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, kStartTimeoutMs));
  EXPECT_EQ(program.ExitCode(), 0);
  EXPECT_NE(ReadText(folder.Path() / "config/history.cfg").find(server.Url("/start.html")),
            std::string::npos);
  EXPECT_EQ(PageCount(folder), pages_before + 1);
}

// A refused start shows nothing and needs no display: it ends before the
// toolkit starts.
TEST(CommandLineProcessTest, ARefusedStartSaysWhyOnErrorOutputAndEndsWithExitCodeTwo) {
  const struct {
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {{"example.org"}, "Kelvorant b16: \"example.org\" is not an address"},
      {{"http://a/", "http://b/"}, "Kelvorant b16: give one address at most"},
      {{"\x1b]0;owned\x07\x1b[2J"},
       "Kelvorant b16: \"\\x1b]0;owned\\x07\\x1b[2J\" is not an address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const TempInstallFolder folder;
    const std::vector<unsigned char> history = folder.ReadBytes("config/history.cfg");
    Process program(KELVORANT_PROGRAM, folder.Path(), folder.Path(), {"DISPLAY="}, c.arguments,
                    folder.Path() / "errors.txt");
    ASSERT_TRUE(WaitFor([&] { return !program.Running(); }, kStartTimeoutMs));
    EXPECT_EQ(program.ExitCode(), kRefusedStartExitCode);
    const std::string errors = ReadText(folder.Path() / "errors.txt");
    EXPECT_EQ(errors.rfind(c.says, 0), 0u) << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line";
    EXPECT_TRUE(std::none_of(errors.begin(), errors.end() - 1,
                             [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        << "no control character reaches the terminal: " << errors;
    EXPECT_EQ(folder.ReadBytes("config/history.cfg"), history) << "nothing ran";
  }
}

}  // namespace
