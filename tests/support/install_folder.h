// A fresh temporary installation folder made from assets/, made the current
// directory for the life of the object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

// As after a run as root in the installation: the notice that pages are not
// confined was shown, so a first start shows no box.
void MarkRootNoticeShownIn(const std::filesystem::path& installation);

class TempInstallFolder {
 public:
  TempInstallFolder();
  const std::filesystem::path& Path() const { return folder_.Path(); }

  // Test helpers for the folder's files, by path relative to the folder.
  void WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes) const;
  std::vector<unsigned char> ReadBytes(const std::string& relative) const;
  void MarkRootNoticeShown() const { MarkRootNoticeShownIn(Path()); }

 private:
  TempFolder folder_{"install"};
};
