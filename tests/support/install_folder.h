// A fresh temporary installation folder made from assets/, made the current
// directory for the life of the object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

class TempInstallFolder {
 public:
  TempInstallFolder();
  const std::filesystem::path& Path() const { return folder_.Path(); }

  // Test helpers for the folder's files, by path relative to the folder.
  void WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes) const;
  std::vector<unsigned char> ReadBytes(const std::string& relative) const;
  // As after a run as root: the notice that pages are not confined was shown.
  void MarkRootNoticeShown() const;

 private:
  TempFolder folder_{"install"};
};
