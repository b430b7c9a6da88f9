#include "setup/Install.h"

#include <wx/utils.h>

#include <filesystem>
#include <system_error>

#include "platform/ansi.h"
#include "platform/fileops.h"
#include "platform/winpath.h"

namespace {

// Made as a new file, never through a link: in a new installation the config
// folder was made a moment ago, so anything at the name was put there by
// someone else; in a user's folder it is the user's own and is kept.
void WriteInstallPathFile(const std::string& install_path) {
  platform::WriteNewFile(install_path + kInstallPathFile, install_path);
}

// A target as the user finds it in the install folder: "imgs/gauge.bmp".
std::string ShownName(const std::string& target) {
  std::string name = target.substr(target.find_first_not_of('\\'));
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return name;
}

}  // namespace

std::string DataFileName(size_t copy) { return "data\\pak" + std::to_string(copy) + ".pak"; }

std::string HomeFolder() { return platform::FromWx(wxGetHomeDir()); }

std::string DefaultInstallPath() { return HomeFolder() + "/Kelvorant"; }

std::string AbsoluteInstallPath(const std::string& typed, const std::string& home) {
  auto separator = [](char c) { return c == '/' || c == '\\'; };
  if (typed.empty() || separator(typed[0])) return typed;
  std::string rest = typed;
  if (typed[0] == '~' && (typed.size() == 1 || separator(typed[1]))) {
    if (typed.size() == 1) return home;
    rest = typed.substr(2);
  }
  if (!home.empty() && separator(home.back())) return home + rest;
  return home + "/" + rest;
}

std::vector<std::string> RunInstall(const std::string& install_path, const ProgressLine& add_line,
                                    InstallKind kind) {
  const bool user_folder = kind == InstallKind::UserFolder;
  // In a user's folder, what is there stays: a name that exists in any form
  // (a link too, even one that leads nowhere) is the user's.
  auto kept = [&](const std::string& name) {
    if (!user_folder) return false;
    std::error_code ec;
    return std::filesystem::symlink_status(platform::ResolveFileName(install_path + name), ec)
               .type() != std::filesystem::file_type::not_found;
  };
  std::vector<std::string> not_installed;
  auto copy = [&](size_t n) {
    const CopyStep& step = kCopySteps[n];
    const bool skipped = (user_folder && step.program) || kept(step.target);
    if (!skipped && !platform::CopyFileBytes(DataFileName(n), install_path + step.target,
                                             /*fail_if_exists=*/true, step.program)) {
      not_installed.push_back(step.target);
    }
    add_line(step.line);
  };

  add_line("creating folders");
  for (const char* folder : kFolders) {
    std::error_code ec;
    if (user_folder &&
        std::filesystem::is_directory(platform::ResolveFileName(install_path + folder), ec)) {
      continue;
    }
    platform::CreateOneFolder(install_path + folder, user_folder && *folder == '\0');
  }
  for (size_t n = 0; n < kCopiesBeforeInstallPathFile; ++n) copy(n);
  if (!kept(kInstallPathFile)) WriteInstallPathFile(install_path);
  for (size_t n = kCopiesBeforeInstallPathFile; n < kCopySteps.size(); ++n) copy(n);
  return not_installed;
}

std::string FinalMessage(const std::string& install_path,
                         const std::vector<std::string>& not_installed) {
  if (not_installed.empty()) {
    return "Setup complete! Press OK to exit setup! The program is located in " + install_path;
  }
  // Saying "complete" here would send the user to a program that cannot run.
  std::string text = "Setup is incomplete! These files were not installed:\r";
  for (const std::string& target : not_installed) text += ShownName(target) + "\r";
  return text + "\rStart setup from the folder that holds its data folder, or check the disk. " +
         "Press OK to exit setup! The files that were installed are in " + install_path;
}

std::string ErrorBoxText(const std::string& error_text) {
  if (error_text == "Invalid filename") {
    return "S\xf6kv\xe4gen f\xe5r inte innh\xe5lla kataloger djupare \xe4n en niv\xe5!";
  }
  if (error_text == "I/O error 183") {
    return "S\xf6kv\xe4gen tycks redan existera! Ta bort mappen d\xe4r du \xf6nskar installera";
  }
  std::string text =
      "Det uppstod ett fel under programk\xf6rningen! om felet kvarst\xe5r "
      "raportera det till mig p\xe5: ";
  text += kMakerMailAddress;
  text += "\r\rException = ";
  text += error_text;
  return text;
}
