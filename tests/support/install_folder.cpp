/*
 * Builds an installation folder for a test by copying the configuration and readme from the source
 * assets, adding generated images when the build made them. The byte helpers then write and read
 * files under it, and the root notice can be marked as already shown.
 */
#include "support/install_folder.h"

#include <fstream>
#include <iterator>

#include "browser/engine/EngineFolders.h"
#include "platform/userfolders.h"

namespace fs = std::filesystem;

TempInstallFolder::TempInstallFolder() {
  const fs::path assets = KELVORANT_ASSETS_DIR;
  fs::copy(assets / "config", Path() / "config", fs::copy_options::recursive);
  fs::copy(assets / "Readme!.txt", Path() / "Readme!.txt");
  // Made before the check below, so the folder exists, though empty, when no images were
  // generated.
  fs::create_directory(Path() / "imgs");
  const fs::path generated_imgs = fs::path(KELVORANT_GENERATED_ASSETS_DIR) / "imgs";
  if (fs::exists(generated_imgs)) {
    fs::copy(generated_imgs, Path() / "imgs", fs::copy_options::recursive);
  }
  fs::create_directory(Path() / "Bookmarks");
}

void TempInstallFolder::WriteBytes(const std::string& relative,
                                   const std::vector<unsigned char>& bytes) const {
  std::ofstream out(Path() / relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::vector<unsigned char> TempInstallFolder::ReadBytes(const std::string& relative) const {
  std::ifstream in(Path() / relative, std::ios::binary);
  // A file that cannot be opened reads as an empty vector, the same as an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void MarkRootNoticeShownIn(const fs::path& installation) {
  const fs::path data = EngineDataFolderIn(installation);
  // The folder must exist first, as opening a stream creates the file but not its parent.
  platform::MakePrivateFolder(data);
  std::ofstream{RootNoticeMarkIn(data)};
}
