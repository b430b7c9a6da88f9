#include "browser/browserwindow/PrintFile.h"

#include <system_error>

#include "browser/browserwindow/Bookmark.h"
#include "platform/ansi.h"

namespace {
// A file name holds at most 255 bytes; the number and the extension fit
// beside this much of the title.
constexpr size_t kLongestTitle = 200;
}  // namespace

std::filesystem::path ProposedPrintFile(
    const std::wstring& title, const std::filesystem::path& folder,
    const std::function<bool(const std::filesystem::path&)>& taken) {
  std::wstring name = FileNameOfTitle(platform::WithoutControlCharacters(title));
  if (name.empty()) name = L"page";
  std::string base = platform::WideToUtf8(name);
  while (base.size() > kLongestTitle) {
    name.pop_back();
    base = platform::WideToUtf8(name);
  }
  std::filesystem::path path = folder / (base + ".pdf");
  for (int n = 1; taken(path); ++n) {
    path = folder / (base + " (" + std::to_string(n) + ").pdf");
  }
  return path;
}

std::filesystem::path ProposedPrintFile(const std::wstring& title,
                                        const std::filesystem::path& folder) {
  return ProposedPrintFile(title, folder, [](const std::filesystem::path& path) {
    // A folder that cannot be read tells of no file: the print says why it
    // could not be written there.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return !error && status.type() != std::filesystem::file_type::not_found;
  });
}
