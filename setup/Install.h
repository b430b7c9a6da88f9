// The install procedure and the installed file set, without a window.
//
// The window first makes the typed path absolute (AbsoluteInstallPath); from
// then on the path is used exactly as given: not trimmed, not checked, no
// separator added or removed. Every other name is the path with a fixed text
// appended that begins with a backslash, and a backslash separates folders
// like "/" (so path + "\imgs" is the folder imgs inside path).
//
// An install, in this order:
//   1. the progress line "creating folders";
//   2. the folders path, path\imgs, path\config, path\Bookmarks, one level at
//      a time; the folder above the first one must exist already;
//   3. copies 0 to 16 of the table below, each followed by its progress line;
//   4. the install-path file path\config\intallpath.cfg: the path's 1252
//      bytes, one per character, and nothing else (no line end, no length);
//   5. copies 17 to 20, each followed by its progress line.
// Copy n reads "data\pak<n>.pak" relative to the current directory, the folder
// that holds setup and its data folder, and writes the file's bytes unchanged.
//
// Folders are made rwxr-xr-x, files rw-r--r--, the program rwxr-xr-x, less
// what the umask takes away (a user's own folder, below, rwx------). Nothing is written through a
// symbolic link found in a folder the install has just made: a link at a copy's target fails that
// copy, one at the install-path file's name fails the install with
// "I/O error 183".
//
// Failures:
//   - A folder, or the install-path file (create, each byte, close), that
//     fails raises EInOutError with the run-time's text and ends the install:
//     "Invalid filename" when the folder above is missing, "I/O error 183"
//     when the name exists already, "File access denied", "Disk full", ...
//   - A copy that fails raises nothing: its progress line is added all the
//     same, and its target is named in the result so the final message can
//     say the install is incomplete. A missing data folder fails every copy.
//   - Nothing made before a failure is removed. Running again starts over from
//     step 1, and then stops at once with "I/O error 183" if the first run
//     created the install folder.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "shared/Maker.h"

inline constexpr char kProgramTarget[] = "\\Kelvorant b16";
inline constexpr char kProgramLine[] = "Kelvorant b16";

// One copy of the installed file set; copy n reads data file n.
struct CopyStep {
  const char* target;  // appended to the install path
  const char* line;    // progress line added after the copy, whether it worked or not
  bool program;        // installed as a program the user can run
};

inline constexpr std::array<CopyStep, 21> kCopySteps = {{
    {kProgramTarget, kProgramLine, true},
    {"\\Readme!.txt", "Readme!.txt", false},
    {"\\config\\history.cfg", "history.cfg", false},
    {"\\config\\stat.cfg", "stat.cfg", false},
    {"\\imgs\\rew-but.bmp", "rew-but.bmp", false},
    {"\\imgs\\rew-but-active.bmp", "rew-but-active.bmp", false},
    {"\\imgs\\f-but.bmp", "f-but.bmp", false},
    {"\\imgs\\f-but-active.bmp", "f-but-active.bmp", false},
    {"\\imgs\\s-but.bmp", "s-but.bmp", false},
    {"\\imgs\\s-but-active.bmp", "s-but-active.bmp", false},
    {"\\imgs\\go-but.bmp", "go-but.bmp", false},
    {"\\imgs\\go-but-active.bmp", "go-but-active.bmp", false},
    {"\\imgs\\bgimg.bmp", "bgimg.bmp", false},
    {"\\imgs\\gauge.bmp", "gauge.bmp", false},
    {"\\imgs\\meter.bmp", "meter.bmp", false},
    {"\\config\\Kelvorant.cfg", "Kelvorant.cfg", false},
    {"\\config\\template.cfg", "template.cfg", false},
    // The install-path file is written here, between copies 16 and 17.
    {"\\imgs\\big-bgimg.bmp", "big-bgimg.bmp", false},
    {"\\imgs\\r-but.bmp", "r-but.bmp", false},
    {"\\imgs\\r-but-active.bmp", "r-but-active.bmp", false},
    {"\\Bookmarks\\Kelvorant homepage.bkm", "adding bookmark", false},
}};
inline constexpr size_t kCopiesBeforeInstallPathFile = 17;

inline constexpr std::array<const char*, 4> kFolders = {"", "\\imgs", "\\config", "\\Bookmarks"};
inline constexpr char kInstallPathFile[] = "\\config\\intallpath.cfg";

// "data\pak<n>.pak".
std::string DataFileName(size_t copy);

// The user's home folder, as 1252 text.
std::string HomeFolder();

// Where the first page proposes to install: the user's home folder followed
// by "/Kelvorant".
std::string DefaultInstallPath();

// The install path the user means by the typed text. A "~" alone or before a
// separator stands for the home folder, and a relative path lies inside the
// home folder, never inside the folder setup happens to run from (the browser
// reads the path back from the install-path file wherever it runs). An
// absolute path, and the empty text, stay as typed; nothing else is changed.
std::string AbsoluteInstallPath(const std::string& typed, const std::string& home);

// What an install lays out. setup makes a new installation. The package's
// launcher keeps a user's own folder complete with the same procedure: there
// the program stays in the package, and what the folder holds already (a
// folder, a file, the install-path file) is the user's and stays untouched;
// only what is missing is made. The user's folder itself is made for the
// user alone, as browsers keep their profiles.
enum class InstallKind { NewInstallation, UserFolder };

// Runs the install for the path; add_line receives each progress line when it
// is due. Returns the targets (as in kCopySteps) that were not installed.
using ProgressLine = std::function<void(const std::string& line)>;
std::vector<std::string> RunInstall(const std::string& install_path, const ProgressLine& add_line,
                                    InstallKind kind = InstallKind::NewInstallation);

// The box shown at the end: "Setup complete! ..." when every file was
// installed, else a text that says setup is incomplete and names each missing
// file.
std::string FinalMessage(const std::string& install_path,
                         const std::vector<std::string>& not_installed);

// What setup's error handler shows for an error's message text, told apart
// by comparing the whole text exactly; the last box names the maker's mail
// address.
std::string ErrorBoxText(const std::string& error_text);
