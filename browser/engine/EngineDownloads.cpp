#include "browser/engine/EngineDownloads.h"

#include <fcntl.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "browser/engine/DownloadReports.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"

std::filesystem::path DownloadFolder() {
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr && *home != '\0' ? home : ".") / "Downloads";
}

std::filesystem::path DownloadPathFor(const std::string& suggested_name) {
  // The name comes from the server: only its last component counts, and an
  // existing file is never replaced.
  std::string name = std::filesystem::path(suggested_name).filename().string();
  if (name.empty() || name == "." || name == "..") name = "download";
  const std::filesystem::path folder = DownloadFolder();
  const std::filesystem::path plain(name);
  std::filesystem::path path = folder / plain;
  for (int n = 1;; ++n) {
    const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (made >= 0) {
      ::close(made);
      return path;
    }
    if (errno != EEXIST) return {};
    path = folder /
           (plain.stem().string() + " (" + std::to_string(n) + ")" + plain.extension().string());
  }
}

namespace {

// What the user is told when downloads end: one message for those that run
// together. Downloads may outlive a control, so the reports are the module's.
DownloadReports& Downloads() {
  static DownloadReports reports([](const std::string& text) {
    platform::RunGuarded([&] { platform::ShowMessage(platform::Utf8ToAnsi(text)); });
  });
  return reports;
}

constexpr char kDownloadPathKey[] = "download-path";
constexpr char kDownloadFailedKey[] = "download-failed";

const char* DownloadPath(WebKitDownload* download) {
  const auto* path =
      static_cast<const char*>(g_object_get_data(G_OBJECT(download), kDownloadPathKey));
  return path != nullptr ? path : "";
}

gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested_name, gpointer) {
  std::error_code error;
  std::filesystem::create_directories(DownloadFolder(), error);
  const std::filesystem::path path =
      DownloadPathFor(std::string(suggested_name != nullptr ? suggested_name : ""));
  if (path.empty()) {
    // Told here, with the system's reason; the engine's cancel that follows
    // says nothing more.
    const std::string reason = std::strerror(errno);
    g_object_set_data(G_OBJECT(download), kDownloadFailedKey, download);
    Downloads().Failed(DownloadFolder().string(), reason);
    webkit_download_cancel(download);
    return TRUE;
  }
  g_object_set_data_full(G_OBJECT(download), kDownloadPathKey, g_strdup(path.c_str()), g_free);
  // The file made for it is the download's to fill.
  webkit_download_set_allow_overwrite(download, TRUE);
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  webkit_download_set_destination(download, uri);
  g_free(uri);
  return TRUE;
}

// A download that fails is told so, then finishes like any other.
void OnDownloadFailed(WebKitDownload* download, GError* error, gpointer) {
  if (g_object_get_data(G_OBJECT(download), kDownloadFailedKey) != nullptr) return;  // told
  g_object_set_data(G_OBJECT(download), kDownloadFailedKey, download);
  const std::string path = DownloadPath(download);
  // The file made for it goes when nothing came into it.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(path, ignored) &&
      std::filesystem::file_size(path, ignored) == 0) {
    std::filesystem::remove(path, ignored);
  }
  Downloads().Failed(path, std::string(error->message));
}

void OnDownloadFinished(WebKitDownload* download, gpointer) {
  const bool failed = g_object_get_data(G_OBJECT(download), kDownloadFailedKey) != nullptr;
  const std::string path = DownloadPath(download);
  g_object_unref(download);  // the download made in SaveInDownloads ends here
  if (!failed) Downloads().Saved(path);
}

}  // namespace

void SaveInDownloads(WebKitWebView* view, const char* uri) {
  Downloads().Started();
  WebKitDownload* download = webkit_web_view_download_uri(view, uri);
  g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), nullptr);
  g_signal_connect(download, "failed", G_CALLBACK(OnDownloadFailed), nullptr);
  g_signal_connect(download, "finished", G_CALLBACK(OnDownloadFinished), nullptr);
}

void DownloadsPageLoading(bool loading) { Downloads().PageLoading(loading); }

void DownloadsAsking(bool asking) { Downloads().Asking(asking); }
