// A fresh temporary installation folder made from assets/, made the current
// directory for the life of the object.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class TempInstallFolder {
 public:
  TempInstallFolder();
  ~TempInstallFolder();
  const std::filesystem::path& Path() const { return path_; }

  // Test helpers for the folder's files, by path relative to the folder.
  void WriteBytes(const std::string& relative, const std::vector<unsigned char>& bytes) const;
  std::vector<unsigned char> ReadBytes(const std::string& relative) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;
};
