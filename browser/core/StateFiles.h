// The browser's state files in the installation folder: settings (with the
// template copied behind the three state bytes), history and page count.
// Every failure raises the run-time's error (EInOutError and friends); nothing
// here catches. Files are replaced atomically, so a failed write leaves the
// old file whole. Each operation works on the files of the folder the program
// was started in (platform::StartFolder), wherever the current directory has
// moved since (the bookmarks window moves it). A file in place of the folder
// config fails every operation before it touches a file, with the error
// "config is a file, not a folder: <its full path>".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// File names as the program spells them; resolved without regard to case.
inline constexpr const char kSettingsFileAtStart[] = "config/Kelvorant.cfg";
inline constexpr const char kSettingsFile[] = "config\\Kelvorant.cfg";
inline constexpr const char kTemplateFile[] = "config\\template.cfg";
inline constexpr const char kHistoryFile[] = "config\\history.cfg";
inline constexpr const char kHistoryFileAtClose[] = "config\\History.cfg";
inline constexpr const char kPageCountFile[] = "config\\stat.cfg";
// The folder of the state files; runs on one installation lock it in turn.
inline constexpr const char kStateFolder[] = "config";

inline constexpr uint8_t kHistorySeparator = 228;   // ä
inline constexpr uint8_t kHistoryTerminator = 246;  // ö
inline constexpr uint8_t kEndOfTextFile = 26;

// ---- settings ----
struct SettingsBytes {
  char menu_state;    // byte 0: "1" hides the menu bar
  char level_digit;   // byte 1
  char show_browser;  // byte 2
};
// Reads bytes 0 to 2 of "config/Kelvorant.cfg" (a shorter file raises "Read
// beyond end of file").
SettingsBytes ReadSettings();
// The level from the one-character text of byte 1: '0'..'9' give 0..9;
// anything else raises EConvertError "'<c>' is not a valid integer value".
int32_t LevelFromDigit(char digit);
// The first character of the decimal text of the level ('-' for negatives).
char LevelDigit(int32_t level);
// Reads the whole template: the first byte is read unconditionally, so an
// empty template raises "Read beyond end of file"; a missing one "File not found".
std::vector<uint8_t> ReadTemplate();
// The close sequence's rewrite: byte 0 as stored on disk now, the level digit,
// show_browser, then the template. The template is read before the settings
// file is replaced, so a template failure leaves the settings file untouched.
void RewriteSettings(int32_t level, char show_browser);
// The file side of the menu-state toggle. Returns what byte 0 was. On "0" the
// file becomes "1", digit, show + template; on "1" it becomes "0", digit,
// show + template; on any other byte the template is appended to the file as
// it stands. before_write runs once byte 0 and the template have been read,
// just before writing (the toggle shows its first message there), so a
// template that cannot be read stops the toggle before anything is announced.
char ToggleSettingsMenuState(int32_t level, char show_browser,
                             const std::function<void(char old_state)>& before_write);

// ---- history ----
// Appends the history file's entries to history (which already holds the
// current, empty entry): bytes go to the current entry; 228 and 246 open a
// new empty entry; 246 ends the list. The end of the file or byte 26 before
// the terminator ends the reading there, keeping what was read.
void ReadHistory(std::vector<std::string>& history);
// The file image of a list: each entry, then 228 between entries and 246
// after the last. An entry holding 228, 246 or 26 is stored with those bytes as UTF-8 percent
// escapes ("%C3%A4", "%C3%B6",
// "%1A"), so it cannot break the list and still opens the same page; every
// other entry is stored byte for byte.
std::vector<uint8_t> HistoryFileBytes(const std::vector<std::string>& history);
void WriteHistory(const std::vector<std::string>& history);
// The close sequence's write: the history as it is on disk now (read as a new
// run would read it) followed by this run's own entries, history[run_start..],
// so that entries another run on the same installation saved meanwhile are
// kept; when the file cannot be read now, the run's whole list. Runs take
// turns through a lock on the config folder.
void WriteHistoryAtClose(const std::vector<std::string>& history, size_t run_start);
// MainWindow.clear's reset: the file holds the terminator alone.
void ResetHistoryFile();

// ---- page count ----
int32_t ReadPageCount();  // first 4-byte record; a shorter file raises 100
void WritePageCount(int32_t total);
// The close sequence's write: the count on disk now plus this run's pages (so
// another run's pages are kept), or `total` when the file cannot be read now
// (it may be missing or cut short: it is then made from what this run knows).
// Under the same lock as WriteHistoryAtClose.
void WritePageCountAtClose(int32_t total, int32_t pages_this_run);
