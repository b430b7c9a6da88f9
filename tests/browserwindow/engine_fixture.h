// What the tests of the real engine share: the browser program with the real
// engine (EngineFaultsTest), HOME pointed at a folder of the test's own, and
// ways to see what the engine and a loopback server did.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "browser/Windows.h"
#include "browser/browserwindow/BrowserWindow.h"
#include "browser/browserwindow/DeferredBrowserControl.h"
#include "browser/core/BrowserState.h"
#include "browser/core/DevelopmentWindow.h"
#include "browser/engine/AuthenticationPrompt.h"
#include "browser/engine/EngineDownloads.h"
#include "browser/engine/EngineFolders.h"
#include "browser/engine/EngineSandbox.h"
#include "browser/engine/WebKitBrowserControl.h"
#include "browser/mainwindow/MainWindow.h"
#include "platform/ansi.h"
#include "support/controls.h"
#include "support/loopback_http.h"
#include "support/program_fixture.h"
#include "support/temp_folder.h"

namespace engine_test {

// Downloads go under $HOME: the tests point it at their own folder.
class HomeAt {
 public:
  explicit HomeAt(const std::filesystem::path& folder) {
    if (const char* home = getenv("HOME")) saved_ = home;
    setenv("HOME", folder.c_str(), 1);
  }
  ~HomeAt() { setenv("HOME", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

// The processes this one started, children and theirs.
inline std::vector<pid_t> DescendantsNamed(const std::string& name) {
  std::map<pid_t, pid_t> parent_of;
  std::map<pid_t, std::string> name_of;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string file = entry.path().filename();
    if (file.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos) continue;
    const pid_t pid = std::stoi(file);
    name_of[pid] = line.substr(open + 1, close - open - 1);
    std::istringstream rest(line.substr(close + 2));
    char state;
    pid_t parent = 0;
    rest >> state >> parent;
    parent_of[pid] = parent;
  }
  std::vector<pid_t> found;
  for (const auto& [pid, parent] : parent_of) {
    if (name_of[pid] != name) continue;
    for (pid_t up = parent; up > 1; up = parent_of.count(up) ? parent_of[up] : 0) {
      if (up == getpid()) {
        found.push_back(pid);
        break;
      }
    }
  }
  return found;
}

// An address on 127.0.0.1 where nothing listens: the port was free a moment ago.
inline std::string RefusingAddress() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len);
  close(probe);
  return "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/page.html";
}

inline size_t TimesRequested(LoopbackHttpServer& server, const std::string& path) {
  const std::vector<std::string> paths = server.RequestedPaths();
  return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
}

inline std::string PidNamespaceOf(const std::string& pid) {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/" + pid + "/ns/pid", error).string();
}

class EngineFaultsTest : public ProgramFixture {
 protected:
  EngineFaultsTest() { use_real_engine_ = true; }

  bool CaptionIs(const std::string& caption) { return WaitForCaption(caption, 30000); }
  std::string Address() { return platform::FromWx(AddressBox(windows.main)->GetValue()); }
  std::string Log() {
    return platform::FromWx(FindControl<wxTextCtrl>(windows.development, "Exeptions")->GetValue());
  }
  // Waits until the page shown contains text (the engine's view may still
  // hold the page before).
  bool PageShows(const std::string& text) {
    std::string shown;
    const bool found =
        WaitFor([&] { return (shown = PageText()).find(text) != std::string::npos; }, 10000);
    if (!found) ADD_FAILURE() << "the page shows: " << shown;
    return found;
  }
  WebKitWebView* NativeView() {
    // The program's control holds the engine's view inside a frame of its own.
    WebBrowserControl* control = engine_;
    auto* deferred = dynamic_cast<DeferredBrowserControl*>(control);
    return WEBKIT_WEB_VIEW((deferred ? deferred->EngineWindow() : control->Window())->GetHandle());
  }
  std::string CurrentHistoryItem() {
    WebKitBackForwardListItem* item = webkit_back_forward_list_get_current_item(
        webkit_web_view_get_back_forward_list(NativeView()));
    return item != nullptr ? webkit_back_forward_list_item_get_uri(item) : "";
  }
  unsigned HistoryLength() {
    return webkit_back_forward_list_get_length(webkit_web_view_get_back_forward_list(NativeView()));
  }
  // The text of the page shown, as the engine holds it.
  std::string PageText() { return Evaluate("document.documentElement.outerHTML"); }
  // What a script run in the page shown gives, as text.
  std::string Evaluate(const std::string& script) {
    std::string text;
    bool done = false;
    auto on_text = +[](GObject* evaluated_view, GAsyncResult* result, gpointer data) {
      auto* out = static_cast<std::pair<std::string*, bool*>*>(data);
      if (JSCValue* value = webkit_web_view_evaluate_javascript_finish(
              WEBKIT_WEB_VIEW(evaluated_view), result, nullptr)) {
        gchar* string = jsc_value_to_string(value);
        *out->first = string;
        g_free(string);
        g_object_unref(value);
      }
      *out->second = true;
    };
    std::pair<std::string*, bool*> out{&text, &done};
    webkit_web_view_evaluate_javascript(NativeView(), script.c_str(), -1, nullptr, nullptr, nullptr,
                                        on_text, &out);
    EXPECT_TRUE(WaitFor([&] { return done; }, 10000));
    return text;
  }
};

}  // namespace engine_test
