// What a page sends to be saved, and a site that asks for a login, with the
// real engine: files go to Downloads under plain names, one message tells of
// those that come together, and the login box fits the screen.
#include "engine_fixture.h"
#include "platform/dialogs.h"

namespace {

using namespace engine_test;

// Answers the questions the browser asks while it lives, and keeps them;
// while_open runs first, as the user takes their time.
struct QuestionsAnswered {
  QuestionsAnswered() {
    platform::SetQuestionSink([this](const std::string& text) {
      asked.push_back(text);
      if (while_open) while_open();
      return allow;
    });
  }
  ~QuestionsAnswered() { platform::SetQuestionSink(nullptr); }
  std::vector<std::string> asked;
  bool allow = false;
  std::function<void()> while_open;
};

TEST_F(EngineFaultsTest, ABinaryFileIsSavedInDownloadsWithAMessage) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  fs::create_directories("Downloads");
  std::ofstream("Downloads/data.bin") << "older file of that name";

  LoopbackHttpServer server;
  const std::string body("\x00\x01\x02binary\xff", 10);
  server.Serve("/data.bin", body, "application/octet-stream");
  TypeAndGo(server.Url("/data.bin"));
  ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));

  const fs::path saved = fs::current_path() / "Downloads" / "data (1).bin";
  EXPECT_EQ(messages_.front(), "Saved as " + saved.string());
  std::ifstream in(saved, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), body);
  std::ifstream older("Downloads/data.bin");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older file of that name");
}

// With no Downloads folder to be had (a file of that name), the user is told
// which folder and why, and nothing else is made.
TEST_F(EngineFaultsTest, AFileThatCannotBeSavedIsToldWithTheFolderAndTheReason) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  std::ofstream("Downloads") << "a file where the folder goes";
  LoopbackHttpServer server;
  server.Serve("/data.bin", std::string("\x00\x01binary", 8), "application/octet-stream");
  TypeAndGo(server.Url("/data.bin"));
  ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
  EXPECT_EQ(messages_,
            std::vector<std::string>{"The file " + (fs::current_path() / "Downloads").string() +
                                     " could not be saved: Not a directory"});
  EXPECT_TRUE(fs::is_regular_file("Downloads"));
}

// The files a page's frames send by themselves: the first is saved like the
// page's own; for more, the user is asked once for the page, and the answer
// holds for its other files: allowed, all are saved, told in one message once
// the page has loaded; denied, the first alone is, and no other reaches the
// disk. The next page asks again; a file the user clicks for is never asked
// about, also where its link is redirected.
TEST_F(EngineFaultsTest, APageThatSendsSeveralFilesByItselfAsksOnceAndTheAnswerHoldsForThePage) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  const fs::path downloads = fs::current_path() / "Downloads";
  const auto saved = [&](const std::string& prefix) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(downloads, error)) {
      const std::string name = entry.path().filename();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  };
  const auto content = [&](const std::string& name) {
    std::ifstream in(downloads / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  QuestionsAnswered questions;
  LoopbackHttpServer server;
  const auto serve_file = [&](const std::string& name) {
    LoopbackResponse file;
    file.body = "file " + name;
    file.headers = {"Content-Type: text/plain",
                    "Content-Disposition: attachment; filename=\"" + name + "\""};
    server.Serve("/" + name, file);
  };
  const struct {
    const char* what;
    int frames;
    bool allow;
    size_t questions, files_saved;
  } kPages[] = {
      {"one frame", 1, false, 0, 1},
      {"twenty frames, allowed", 20, true, 1, 20},
      {"twenty frames, denied", 20, false, 1, 1},
  };
  for (const auto& page : kPages) {
    SCOPED_TRACE(page.what);
    const std::string prefix = "f" + std::to_string(page.frames) + (page.allow ? "a-" : "d-");
    std::string html =
        "<html><head><title>Frames</title></head><body>"
        "<a href=\"/redirect\" style=\"display:block;height:100vh\">file</a>";
    for (int i = 0; i < page.frames; ++i) {
      serve_file(prefix + std::to_string(i) + ".txt");
      html += "<iframe src=\"/" + prefix + std::to_string(i) + ".txt\"></iframe>";
    }
    server.Serve("/" + prefix + "page.html", html + "</body></html>");
    messages_.clear();
    questions.asked.clear();
    questions.allow = page.allow;
    // While the question is open, the page loads and its first file is
    // saved: nothing is told over the question.
    questions.while_open = [&] {
      EXPECT_TRUE(WaitFor(
          [&] {
            const std::vector<std::string> files = saved(prefix);
            return windows.browser->Caption() == "Frames [Done]" && files.size() == 1 &&
                   content(files.front()) == "file " + files.front();
          },
          30000));
      PumpEvents();
      EXPECT_TRUE(messages_.empty()) << messages_.front();
    };
    TypeAndGo(server.Url("/" + prefix + "page.html"));
    ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
    EXPECT_EQ(questions.asked, std::vector<std::string>(
                                   page.questions, "127.0.0.1 wants to download several files."));
    const std::vector<std::string> files = saved(prefix);
    ASSERT_EQ(files.size(), page.files_saved);
    EXPECT_EQ(messages_, std::vector<std::string>{
                             files.size() == 1 ? "Saved as " + (downloads / files.front()).string()
                                               : "Saved 20 files in " + downloads.string()});
    for (const std::string& name : files) EXPECT_EQ(content(name), "file " + name);
    EXPECT_TRUE(CaptionIs("Frames [Done]")) << windows.browser->Caption();

    // The user's click, through a redirect, is saved unasked, on the page
    // denied more files too.
    serve_file(prefix + "clicked.txt");
    LoopbackResponse redirect;
    redirect.status = "302 Found";
    redirect.headers = {"Location: /" + prefix + "clicked.txt"};
    server.Serve("/redirect", redirect);
    messages_.clear();
    ClickControl(engine_->Window());
    ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
    EXPECT_EQ(messages_, std::vector<std::string>{"Saved as " +
                                                  (downloads / (prefix + "clicked.txt")).string()});
    EXPECT_EQ(questions.asked.size(), page.questions) << "asked about a click";
  }
}

// A site that asks for a user name and password, whatever it says of itself,
// gets a box that fits the screen with its buttons on it; what is typed there
// goes to the site, and Cancel shows the site's own answer.
TEST_F(EngineFaultsTest, ASitesLoginBoxFitsTheScreenAndSendsWhatIsTyped) {
  std::string realm;
  for (int i = 0; i < 150; ++i) realm += "words of a long realm ";
  realm += std::string(600, 'X');  // and one word longer than any line
  LoopbackResponse locked;
  locked.status = "401 Unauthorized";
  locked.headers = {"Content-Type: text/html", "WWW-Authenticate: Basic realm=\"" + realm + "\""};
  locked.body = "<html><head><title>Locked</title></head><body>no</body></html>";
  LoopbackHttpServer server;
  server.Serve("/locked.html", locked);

  // The box is modal: it is answered from a timer inside its loop.
  struct Seen {
    wxRect box, ok, cancel;
  };
  std::vector<Seen> seen;
  wxTimer answer;
  answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    wxDialog* box = nullptr;
    int open = 0;
    for (wxWindow* window : wxTopLevelWindows) {
      if (window->IsShown() && window->GetLabel() == kAuthenticationTitle) {
        box = dynamic_cast<wxDialog*>(window);
        ++open;
      }
    }
    if (box == nullptr) return;
    EXPECT_EQ(open, 1) << "a box opened inside another";
    answer.Stop();
    seen.push_back({box->GetScreenRect(), box->FindWindow(wxID_OK)->GetScreenRect(),
                    box->FindWindow(wxID_CANCEL)->GetScreenRect()});
    wxUIActionSimulator keys;
    if (seen.size() == 1) {
      for (const auto& [field, text] : {std::pair{"User name", "alice"}, {"Password", "pw"}}) {
        auto* box_field = FindControl<wxTextCtrl>(box, field);
        FocusForTyping(box_field);
        keys.Text(text);
        EXPECT_TRUE(WaitFor([&] { return box_field->GetValue() == text; })) << field;
      }
      keys.Char(WXK_RETURN);
    } else {
      keys.Char(WXK_ESCAPE);  // the site refused: no second try
    }
    EXPECT_TRUE(WaitFor([&] { return !box->IsShown(); })) << "the box stays open";
    answer.Start(50);
  });
  answer.Start(50);
  TypeAndGo(server.Url("/locked.html"));
  ASSERT_TRUE(CaptionIs("Locked [Done]")) << windows.browser->Caption();
  answer.Stop();

  ASSERT_EQ(seen.size(), 2u) << "asked, then asked again after the site refused";
  const wxRect screen = wxDisplay(0u).GetClientArea();
  for (const Seen& box : seen) {
    EXPECT_TRUE(screen.Contains(box.box))
        << box.box.x << "," << box.box.y << " " << box.box.width << "x" << box.box.height;
    EXPECT_TRUE(box.box.Contains(box.ok) && box.box.Contains(box.cancel));
  }
  const std::vector<std::string> heads = server.RequestHeads();
  EXPECT_TRUE(std::any_of(heads.begin(), heads.end(), [](const std::string& head) {
    return head.find("\r\nAuthorization: Basic YWxpY2U6cHc=\r\n") != std::string::npos;
  })) << "alice:pw did not reach the site";
  EXPECT_TRUE(messages_.empty());
}

// A server's file name with a path in it ("../x.txt") is saved under its
// plain name in Downloads, like any other; the engine's network process,
// which cannot read such a header, lives on.
TEST_F(EngineFaultsTest, AnAttachmentNamedWithAPathIsSavedUnderItsPlainNameInDownloads) {
  namespace fs = std::filesystem;
  const HomeAt home(fs::current_path());
  LoopbackHttpServer server;
  server.Serve("/page.html", "<html><head><title>Page</title></head><body>p</body></html>");
  TypeAndGo(server.Url("/page.html"));
  ASSERT_TRUE(CaptionIs("Page [Done]")) << windows.browser->Caption();
  const std::vector<pid_t> network_process = DescendantsNamed("WebKitNetworkPr");
  ASSERT_FALSE(network_process.empty());

  const struct {
    std::string disposition, saved_as;
  } kNames[] = {
      {"attachment; filename=\"../x.txt\"", "x.txt"},
      {"attachment; filename=\"dir/sub/y.txt\"", "y.txt"},
      {"attachment; filename*=UTF-8''..%2F..%2Fz.txt", "z.txt"},
      {"attachment; filename=\"plain.txt\"", "plain.txt"},
  };
  for (const auto& name : kNames) {
    SCOPED_TRACE(name.disposition);
    LoopbackResponse file;
    file.headers = {"Content-Type: text/plain", "Content-Disposition: " + name.disposition};
    file.body = "contents of " + name.saved_as;
    server.Serve("/file", file);
    messages_.clear();
    TypeAndGo(server.Url("/file"));
    ASSERT_TRUE(WaitFor([&] { return !messages_.empty(); }, 30000));
    const fs::path saved = fs::current_path() / "Downloads" / name.saved_as;
    EXPECT_EQ(messages_, std::vector<std::string>{"Saved as " + saved.string()});
    std::ifstream in(saved);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), file.body);
  }
  for (const char* outside : {"x.txt", "y.txt", "z.txt", "../x.txt", "../z.txt", "dir"}) {
    EXPECT_FALSE(fs::exists(fs::current_path() / outside)) << outside;
  }
  EXPECT_EQ(DescendantsNamed("WebKitNetworkPr"), network_process);
  TypeAndGo(server.Url("/page.html"));
  EXPECT_TRUE(CaptionIs("Page [Done]")) << windows.browser->Caption();
}

// The name is taken by making the file: each download of one name gets a
// file of its own, and the server's name never leaves the folder.
TEST(DownloadPathTest, EachDownloadTakesAFileOfItsOwnInTheDownloadsFolder) {
  namespace fs = std::filesystem;
  const TempFolder folder_for_home("downloads");
  const HomeAt home(fs::current_path());
  const fs::path folder = DownloadFolder();
  EXPECT_TRUE(DownloadPathFor("a.txt").empty()) << "no folder, no file";
  ASSERT_TRUE(fs::create_directory(folder));
  const struct {
    std::string name, taken;
  } rows[] = {
      {"a.txt", "a.txt"},      {"a.txt", "a (1).txt"},
      {"a.txt", "a (2).txt"},  {"../../etc/passwd", "passwd"},
      {"/tmp/x.bin", "x.bin"}, {"..", "download"},
      {".", "download (1)"},   {"", "download (2)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const fs::path path = DownloadPathFor(row.name);
    EXPECT_EQ(path, folder / row.taken);
    EXPECT_TRUE(fs::is_regular_file(path)) << "the name is taken by its file";
  }
}

}  // namespace
