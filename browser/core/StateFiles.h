// The browser's state files in the installation folder: settings (with the
// template copied behind the three state bytes), history and page count.
// Every failure raises the run-time's error (EInOutError and friends); nothing
// here catches. Files are replaced atomically, so a failed write leaves the
// old file whole.
#pragma once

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
// it stands. before_write runs between reading byte 0 and writing (the toggle
// shows its first message there).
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
// MainWindow.clear's reset: the file holds the terminator alone.
void ResetHistoryFile();

// ---- page count ----
int32_t ReadPageCount();  // first 4-byte record; a shorter file raises 100
void WritePageCount(int32_t total);
