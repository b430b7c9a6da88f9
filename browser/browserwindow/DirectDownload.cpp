/*
 * Fetches a file over HTTP in a chain of asynchronous steps: the engine's cookies are read, the
 * request is sent, the answer is checked and the body is streamed into a new file. One heap record
 * carries the state from step to step. Each callback takes it back into a unique_ptr and releases
 * it only when handing it to the next step, so an early return frees it. Every path through the
 * callbacks ends in one message to the user, of success or of failure.
 */
#include "browser/browserwindow/DirectDownload.h"

#ifdef __WXGTK__

#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <memory>

#include "browser/browserwindow/WebKitBrowserControl.h"
#include "platform/ansi.h"
#include "platform/application.h"
#include "platform/dialogs.h"

namespace {

// Seconds a server may keep the download waiting for its next bytes.
constexpr guint kDirectDownloadTimeoutSeconds = 60;

// One session, made on first use, serves all the downloads and is not released here.
SoupSession* DirectDownloadSession() {
  // The system's certificate store, checked strictly, as the engine's
  // certificate policy: a certificate that fails ends the download.
  static SoupSession* const session = soup_session_new_with_options(
      SOUP_SESSION_SSL_USE_SYSTEM_CA_FILE, TRUE, SOUP_SESSION_SSL_STRICT, TRUE,
      SOUP_SESSION_TIMEOUT, kDirectDownloadTimeoutSeconds, nullptr);
  return session;
}

// One download from its start to its message; it deletes itself at the end.
struct DirectDownload {
  std::string uri;
  std::string suggested_name;
  std::string user_agent;
  std::filesystem::path path;
  // Null until the cookies have been read; the record holds its own reference.
  SoupMessage* message = nullptr;
  // Set only while it names a file this download created, because Fail deletes whatever it names.
  GFile* file = nullptr;

  ~DirectDownload() {
    if (message != nullptr) g_object_unref(message);
    if (file != nullptr) g_object_unref(file);
  }

  void Tell(const std::string& utf8) {
    platform::RunGuarded([&] { platform::ShowMessage(platform::Utf8ToAnsi(utf8)); });
  }
  void Fail(const std::string& reason) {
    if (file != nullptr) g_file_delete(file, nullptr, nullptr);  // no half file stays
    // The path is chosen only after a successful answer, so an earlier failure names the file as
    // it was suggested.
    Tell(DownloadFailedText(path.empty() ? suggested_name : path.string(), reason));
  }
};

void OnSaved(GObject* output, GAsyncResult* result, gpointer data) {
  std::unique_ptr<DirectDownload> download(static_cast<DirectDownload*>(data));
  GError* error = nullptr;
  g_output_stream_splice_finish(G_OUTPUT_STREAM(output), result, &error);
  if (error != nullptr) {
    download->Fail(error->message);
    g_error_free(error);
    return;
  }
  download->Tell(DownloadSavedText(download->path.string()));
}

void OnAnswered(GObject* session, GAsyncResult* result, gpointer data) {
  std::unique_ptr<DirectDownload> download(static_cast<DirectDownload*>(data));
  GError* error = nullptr;
  GInputStream* body = soup_session_send_finish(SOUP_SESSION(session), result, &error);
  if (error != nullptr) {
    download->Fail(error->message);
    g_error_free(error);
    return;
  }
  const guint status = download->message->status_code;
  // Only 200 to 299 goes on to make a file. A 404 for report.pdf ends as "The file report.pdf
  // could not be saved: the server answered 404 Not Found".
  if (!SOUP_STATUS_IS_SUCCESSFUL(status)) {
    g_object_unref(body);
    download->Fail("the server answered " + std::to_string(status) + " " +
                   (download->message->reason_phrase ? download->message->reason_phrase : ""));
    return;
  }
  // The name is chosen now, as the file is made: never over an existing file.
  download->path = DownloadPathFor(download->suggested_name);
  download->file = g_file_new_for_path(download->path.c_str());
  // g_file_create fails if the file exists, so one that appeared since the name was chosen is not
  // overwritten.
  GFileOutputStream* output = g_file_create(download->file, G_FILE_CREATE_NONE, nullptr, &error);
  if (output == nullptr) {
    g_object_unref(download->file);
    download->file = nullptr;  // not ours to delete
    g_object_unref(body);
    download->Fail(error->message);
    g_error_free(error);
    return;
  }
  g_output_stream_splice_async(
      G_OUTPUT_STREAM(output), body,
      static_cast<GOutputStreamSpliceFlags>(G_OUTPUT_STREAM_SPLICE_CLOSE_SOURCE |
                                            G_OUTPUT_STREAM_SPLICE_CLOSE_TARGET),
      G_PRIORITY_DEFAULT, nullptr, OnSaved, download.release());
  // The splice holds its own references to both streams until it finishes, so these can go now.
  g_object_unref(output);
  g_object_unref(body);
}

void OnCookies(GObject* manager, GAsyncResult* result, gpointer data) {
  std::unique_ptr<DirectDownload> download(static_cast<DirectDownload*>(data));
  GList* cookies = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(manager), result,
                                                            nullptr);  // none on failure
  // Gives null when the address cannot be parsed.
  download->message = soup_message_new(SOUP_METHOD_GET, download->uri.c_str());
  if (download->message == nullptr) {
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
    download->Fail("the address is not valid");
    return;
  }
  if (cookies != nullptr) {
    GSList* cookie_list = nullptr;  // the header's writer takes the other kind of list
    // Walking from the last cookie and prepending keeps the order: from A, B, C the new list grows
    // as C, then B C, then A B C.
    for (GList* cookie = g_list_last(cookies); cookie != nullptr; cookie = cookie->prev) {
      cookie_list = g_slist_prepend(cookie_list, cookie->data);
    }
    gchar* header = soup_cookies_to_cookie_header(cookie_list);
    // Frees only the list's nodes; the cookies still belong to the first list, which is freed with
    // them below.
    g_slist_free(cookie_list);
    soup_message_headers_replace(download->message->request_headers, "Cookie", header);
    g_free(header);
    g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
  }
  soup_message_headers_replace(download->message->request_headers, "User-Agent",
                               download->user_agent.c_str());
  // Read out before the call: arguments are evaluated in no fixed order, and release() leaves
  // download null.
  SoupMessage* message = download->message;
  soup_session_send_async(DirectDownloadSession(), message, nullptr, OnAnswered,
                          download.release());
}

}  // namespace

void StartDirectDownload(WebKitWebView* view, const std::string& uri,
                         const std::string& suggested_name) {
  auto download = std::make_unique<DirectDownload>();
  download->uri = uri;
  download->suggested_name = suggested_name;
  // The string belongs to the view's settings, so the record keeps a copy. The later steps use
  // only the record, not the view.
  download->user_agent = webkit_settings_get_user_agent(webkit_web_view_get_settings(view));
  WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(
      webkit_web_context_get_website_data_manager(webkit_web_view_get_context(view)));
  webkit_cookie_manager_get_cookies(cookies, uri.c_str(), nullptr, OnCookies, download.release());
}

#endif

// These two texts stand outside the GTK block, so they are built on other platforms too.
std::string DownloadSavedText(const std::string& path) { return "Saved as " + path; }

std::string DownloadFailedText(const std::string& path, const std::string& reason) {
  return "The file " + path + " could not be saved: " + reason;
}
