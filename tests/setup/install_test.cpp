// The install procedure without a window: what lands where, in what order,
// what stops it, and what a copy that fails leaves behind.
#include "setup/Install.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "platform/ansi.h"
#include "platform/errors.h"
#include "setup_files.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace setup_files;
using Lines = std::vector<std::string>;

// The installed file set in the order of the copies: the file each data file
// becomes and the progress line after it.
const struct {
  // Relative to the install folder. The row's index is also the number of the data file it comes
  // from: row 13, imgs/gauge.bmp, must hold PakBytes(13). Moving a row therefore changes which
  // bytes are expected as well as the order of the lines.
  const char* file;
  // Mostly the bare file name, but the last row reports "adding bookmark", so the line cannot be
  // derived from the path.
  const char* line;
} kInstalled[] = {
    {"Kelvorant b16", "Kelvorant b16"},
    {"Readme!.txt", "Readme!.txt"},
    {"config/history.cfg", "history.cfg"},
    {"config/stat.cfg", "stat.cfg"},
    {"imgs/rew-but.bmp", "rew-but.bmp"},
    {"imgs/rew-but-active.bmp", "rew-but-active.bmp"},
    {"imgs/f-but.bmp", "f-but.bmp"},
    {"imgs/f-but-active.bmp", "f-but-active.bmp"},
    {"imgs/s-but.bmp", "s-but.bmp"},
    {"imgs/s-but-active.bmp", "s-but-active.bmp"},
    {"imgs/go-but.bmp", "go-but.bmp"},
    {"imgs/go-but-active.bmp", "go-but-active.bmp"},
    {"imgs/bgimg.bmp", "bgimg.bmp"},
    {"imgs/gauge.bmp", "gauge.bmp"},
    {"imgs/meter.bmp", "meter.bmp"},
    {"config/Kelvorant.cfg", "Kelvorant.cfg"},
    {"config/template.cfg", "template.cfg"},
    {"imgs/big-bgimg.bmp", "big-bgimg.bmp"},
    {"imgs/r-but.bmp", "r-but.bmp"},
    {"imgs/r-but-active.bmp", "r-but-active.bmp"},
    {"Bookmarks/Kelvorant homepage.bkm", "adding bookmark"},
};

// One line for the folders, then one for each row: 1 + 21 = 22 lines. The line of row n is thus at
// index n + 1.
Lines AllProgressLines() {
  Lines lines = {"creating folders"};
  for (const auto& installed : kInstalled) lines.push_back(installed.line);
  return lines;
}

// Runs inside a fresh folder that plays the folder holding setup.
class InstallTest : public testing::Test {
 protected:
  // The tests mix relative names such as "Kelvorant/old.txt" with paths built on Here(), so they
  // rely on the fresh folder being the current directory until TearDown.
  void SetUp() override { folder_.emplace("setup"); }
  void TearDown() override { folder_.reset(); }

  fs::path Here() const { return folder_->Path(); }
  // Only names the folder. The install must create it itself, since a target that exists already
  // is an error.
  std::string Target() const { return (Here() / "Kelvorant").string(); }

  // Runs the install; the message text of an error it raises, "" when none.
  std::string Install(const std::string& path) {
    // Only EInOutError becomes a text; another exception fails the test. When one is raised the
    // assignment does not happen, so not_installed_ keeps its earlier value, while lines_ keeps
    // the lines that came before the error.
    try {
      not_installed_ =
          RunInstall(path, [this](const std::string& line) { lines_.push_back(line); });
    } catch (const platform::EInOutError& e) {
      return e.Message();
    }
    return "";
  }

  std::optional<TempFolder> folder_;
  // Grows over successive installs; a test that compares the lines of one run in a loop clears it
  // first.
  Lines lines_;
  std::vector<std::string> not_installed_;
};

TEST_F(InstallTest, ACompleteInstallCopiesEveryFileInOrderAndWritesTheInstallPath) {
  WriteDataFolder(Here());
  const fs::path target = Target();
  // What exists when each line arrives shows the order of the steps.
  std::vector<std::pair<std::string, bool>> seen;  // line, install-path file present
  // Calls RunInstall directly because the callback has to look at the disk while the install is
  // between two steps.
  ASSERT_EQ(RunInstall(Target(),
                       [&](const std::string& line) {
                         lines_.push_back(line);
                         seen.emplace_back(line, fs::exists(target / "config/intallpath.cfg"));
                       }),
            std::vector<std::string>{});
  EXPECT_EQ(lines_, AllProgressLines());
  // Must stop the test on a mismatch, as the fixed indexes below would otherwise read past the
  // end.
  ASSERT_EQ(seen.size(), 22u);
  // Index 0 is "creating folders", so seen[17] is row 16, template.cfg, and seen[18] is row 17,
  // big-bgimg.bmp. The install-path file has to appear between these two lines.
  EXPECT_FALSE(seen[17].second) << "not yet after " << seen[17].first;
  EXPECT_TRUE(seen[18].second) << "written before " << seen[18].first;

  // Tree marks folders with a trailing slash. These entries have no row in kInstalled: the three
  // subfolders and the file the install writes itself.
  std::set<std::string> expected = {"imgs/", "config/", "Bookmarks/", "config/intallpath.cfg"};
  for (size_t n = 0; n < std::size(kInstalled); ++n) {
    SCOPED_TRACE(kInstalled[n].file);
    expected.insert(kInstalled[n].file);
    EXPECT_EQ(ReadBytes(target / kInstalled[n].file), PakBytes(n));
    const bool executable = (fs::status(target / kInstalled[n].file).permissions() &
                             fs::perms::owner_exec) != fs::perms::none;
    EXPECT_EQ(executable, n == 0) << "only the program is executable";
  }
  EXPECT_EQ(Tree(target), expected);
  const std::string path = Target();
  EXPECT_EQ(ReadBytes(target / "config/intallpath.cfg"), Bytes(path.begin(), path.end()));
  EXPECT_EQ(FinalMessage(path, {}),
            "Setup complete! Press OK to exit setup! The program is located in " + path);
}

TEST_F(InstallTest, AFolderThatCannotBeMadeStopsTheInstallBeforeAnythingIsCreated) {
  // With a complete data folder in place, the path is the only thing that can stop the install.
  WriteDataFolder(Here());
  fs::create_directory("Kelvorant");
  WriteBytes("Kelvorant/old.txt", {'o', 'l', 'd'});
  WriteBytes("plain.txt", {'x'});
  const struct {
    const char* name;
    std::string path;
    const char* error;
  } cases[] = {
      {"existing folder", Target(), "I/O error 183"},
      {"existing file", (Here() / "plain.txt").string(), "I/O error 183"},
      {"missing parent", (Here() / "missing" / "Kelvorant").string(), "Invalid filename"},
      {"parent is a file", (Here() / "plain.txt" / "Kelvorant").string(), "Invalid filename"},
      {"empty path", "", "Invalid filename"},
  };
  // Taken once for all cases, since none of them may add or remove an entry. It holds names only,
  // which is why the content of old.txt is compared separately at the end.
  const std::set<std::string> before = Tree(Here());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    lines_.clear();
    EXPECT_EQ(Install(c.path), c.error);
    // The line is reported before the folder is made, so it arrives even when that step fails.
    EXPECT_EQ(lines_, Lines{"creating folders"});
    EXPECT_EQ(Tree(Here()), before);
  }
  EXPECT_EQ(ReadBytes("Kelvorant/old.txt"), (Bytes{'o', 'l', 'd'}));
}

TEST_F(InstallTest, ACopyThatFailsIsNamedInTheFinalMessageAndTheRestIsInstalled) {
  const struct {
    const char* name;
    bool data_folder;
    // Number of the data file that is not written; it has no effect when there is no data folder.
    int left_out;
    // Indexes into kInstalled of the files expected to be absent.
    std::vector<size_t> missing;
  } cases[] = {
      {"one data file missing", true, 7, {7}},
      {"no data folder", false, -1, {0,  1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                     11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both leftovers of the previous case must go: old data would satisfy the copies that should
    // fail, and an existing target would stop the install at its first step.
    fs::remove_all("data");
    fs::remove_all("Kelvorant");
    if (c.data_folder) WriteDataFolder(Here(), c.left_out);
    lines_.clear();
    ASSERT_EQ(Install(Target()), "");
    EXPECT_EQ(lines_, AllProgressLines()) << "a failed copy still adds its line";
    EXPECT_EQ(not_installed_.size(), c.missing.size());
    const std::string message = FinalMessage(Target(), not_installed_);
    EXPECT_EQ(message.find("Setup complete!"), std::string::npos) << message;
    EXPECT_EQ(message.rfind("Setup is incomplete!", 0), 0u) << message;
    for (size_t n = 0; n < std::size(kInstalled); ++n) {
      const bool missing = std::find(c.missing.begin(), c.missing.end(), n) != c.missing.end();
      EXPECT_EQ(fs::exists(Here() / "Kelvorant" / kInstalled[n].file), !missing)
          << kInstalled[n].file;
      // The "\r" on both sides makes a name count only as a whole line of the message. The message
      // spells it as the table does, with forward slashes, while the list RunInstall returns uses
      // the form \imgs\r-but-active.bmp.
      EXPECT_EQ(message.find(std::string("\r") + kInstalled[n].file + "\r") != std::string::npos,
                missing)
          << kInstalled[n].file << " in " << message;
    }
    // The install-path file does not come from the data folder, so it is written even when all 21
    // copies fail.
    EXPECT_EQ(ReadBytes("Kelvorant/config/intallpath.cfg").size(), Target().size());
  }
}

TEST_F(InstallTest, TheInstallPathFileHoldsThePathAsGivenByteForByte) {
  WriteDataFolder(Here());
  const struct {
    // Bytes in code page 1252, as the install takes them.
    std::string path;
    // The same name as the disk spells it, in UTF-8: \xe5 becomes \xc3\xa5. A backslash separates
    // folders and a trailing slash adds none, yet the install-path file must keep both as given.
    fs::path folder;  // where the install lands
  } cases[] = {
      {Here().string() + "/Kelvorant beta", Here() / "Kelvorant beta"},
      {Here().string() + "/Kelvor\xe5nt \xe4\xf6", Here() / "Kelvor\xc3\xa5nt \xc3\xa4\xc3\xb6"},
      {"relative", Here() / "relative"},
      {Here().string() + "/trailing/", Here() / "trailing"},
      {Here().string() + "\\backslashed", Here() / "backslashed"},
  };
  for (const auto& c : cases) {
    // Converted because the raw 1252 bytes would not be valid UTF-8 in the test output.
    SCOPED_TRACE(platform::AnsiToUtf8(c.path));
    ASSERT_EQ(Install(c.path), "");
    const Bytes written = ReadBytes(c.folder / "config" / "intallpath.cfg");
    // The three accented letters take one byte each here; written in UTF-8 the path would be three
    // bytes longer.
    EXPECT_EQ(written.size(), c.path.size());
    EXPECT_EQ(written, Bytes(c.path.begin(), c.path.end()));
    EXPECT_EQ(ReadBytes(c.folder / "imgs" / "gauge.bmp"), PakBytes(13));
  }
}

TEST_F(InstallTest, RunningAgainAfterAnErrorStartsOverAndStopsAtTheFolderItMade) {
  WriteDataFolder(Here());
  // A path at which the install folder itself can still be made but the next step fails.
  const std::string path = PathTooLongForSubfolders();
  EXPECT_EQ(Install(path), "Invalid filename");
  EXPECT_TRUE(fs::is_directory(path)) << "the install folder stays";
  EXPECT_TRUE(fs::is_empty(path));
  // The first run left its empty folder behind, so the same path now fails as an existing one,
  // with a different error.
  EXPECT_EQ(Install(path), "I/O error 183");
  // Two entries because lines_ is not cleared between the runs: each run got as far as its first
  // line.
  EXPECT_EQ(lines_, (Lines{"creating folders", "creating folders"}));
}

// Folders and the program get rwxr-xr-x, files rw-r--r--, less what the
// umask of the user who runs setup takes away: with 000 no other user may
// write into the installation, with 077 no other user may read the history.
TEST_F(InstallTest, FoldersAndFilesGetNoMoreRightsThanTheUmaskAllows) {
  WriteDataFolder(Here());
  // For example, 0027 turns 0755 into 0750 and 0644 into 0640.
  for (const mode_t mask : {0000, 0077, 0022, 0027}) {
    char trace[16];
    std::snprintf(trace, sizeof trace, "umask %03o", static_cast<unsigned>(mask));
    SCOPED_TRACE(trace);
    fs::remove_all("Kelvorant");
    // The umask belongs to the whole process, so it is changed around the install alone and put
    // back before the assertions, which may leave the test early.
    const mode_t before = ::umask(mask);
    const std::string error = Install(Target());
    ::umask(before);
    ASSERT_EQ(error, "");
    ASSERT_EQ(not_installed_, std::vector<std::string>{});
    for (const std::string& entry : Tree(Target())) {
      SCOPED_TRACE(entry);
      struct stat st;
      // Looks at the entry itself; stat would report the target's rights if it were a link.
      ASSERT_EQ(::lstat((fs::path(Target()) / entry).c_str(), &st), 0);
      const bool runs = entry.back() == '/' || entry == "Kelvorant b16";
      // The mask 07777 also covers the set-user-ID, set-group-ID and sticky bits, so none of those
      // may be set either.
      EXPECT_EQ(st.st_mode & 07777, (runs ? 0755u : 0644u) & ~mask);
    }
    // Tree lists only what lies below the install folder, so the folder's own rights need a
    // separate check.
    struct stat st;
    ASSERT_EQ(::stat(Target().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0755u & ~mask) << "the install folder";
  }
}

// Someone who can write into a folder the install has just made plants a link
// there, to a file of theirs or of root: the install never writes through it.
TEST_F(InstallTest, ALinkPlantedInAFolderTheInstallMadeIsNeverWrittenThrough) {
  WriteDataFolder(Here());
  const struct {
    // The callback runs between two steps, so this must be the last line before the linked file is
    // written: template.cfg comes just before the install-path file, and r-but.bmp just before
    // r-but-active.bmp.
    const char* planted_after;  // the progress line after which the link appears
    const char* link;
    const char* error;          // the install's error, "" when it goes on
    // A blocked copy is only recorded and the install goes on, whereas a blocked install-path file
    // ends it with an error.
    const char* not_installed;  // the copy that fails, if any
  } cases[] = {
      {"template.cfg", "config/intallpath.cfg", "I/O error 183", nullptr},
      {"r-but.bmp", "imgs/r-but-active.bmp", "", "\\imgs\\r-but-active.bmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    fs::remove_all("Kelvorant");
    WriteBytes("victim", {'r', 'o', 'o', 't'});
    const fs::path link = fs::path(Target()) / c.link;
    std::string error;
    try {
      not_installed_ = RunInstall(Target(), [&](const std::string& line) {
        if (line == c.planted_after) fs::create_symlink(Here() / "victim", link);
      });
    } catch (const platform::EInOutError& e) {
      error = e.Message();
    }
    EXPECT_EQ(error, c.error);
    // When the install raised an error it returned no list, so there is nothing to compare.
    if (c.not_installed) {
      EXPECT_EQ(not_installed_, std::vector<std::string>{c.not_installed});
    }
    EXPECT_EQ(ReadBytes("victim"), (Bytes{'r', 'o', 'o', 't'}));
    // The link must still be there: the install neither follows it nor replaces it with a file of
    // its own.
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

TEST(AbsoluteInstallPathTest, TildeAndRelativePathsLieInTheHomeFolder) {
  const struct {
    const char* typed;
    // A separator is added only where the home folder lacks one: "/" with "RelKel" gives
    // "/RelKel", not "//RelKel".
    const char* home;
    const char* path;
  } cases[] = {
      {"RelKel", "/home/ann", "/home/ann/RelKel"},
      {"Program files/Kelvorant", "/home/ann", "/home/ann/Program files/Kelvorant"},
      {"~/Kelvorant", "/home/ann", "/home/ann/Kelvorant"},
      {"~\\Kelvorant", "/home/ann", "/home/ann/Kelvorant"},
      {"~", "/home/ann", "/home/ann"},
      {"~/", "/home/ann", "/home/ann/"},  // the home folder exists: the already-exists box
      {"RelKel", "/", "/RelKel"},
      {"~/Kelvorant", "/home/ann/", "/home/ann/Kelvorant"},
      {" Kel ", "/home/ann", "/home/ann/ Kel "},  // not trimmed
      {"~Kel", "/home/ann", "/home/ann/~Kel"},    // a name that begins with "~"
      {"/opt/Kelvorant", "/home/ann", "/opt/Kelvorant"},
      {"\\opt\\Kelvorant", "/home/ann", "\\opt\\Kelvorant"},
      {"/opt/~/Kelvorant", "/home/ann", "/opt/~/Kelvorant"},
      {"", "/home/ann", ""},  // nothing typed: the folder check says so, as before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in " + c.home);
    // Compared as text, not as paths, so kept backslashes, spaces and a trailing slash all count.
    EXPECT_EQ(AbsoluteInstallPath(c.typed, c.home), c.path);
  }
}

TEST(ErrorBoxTest, TheBoxIsChosenByTheWholeMessageText) {
  // The general text ends in "Exception = " and the error follows it unchanged, so an empty error
  // gives exactly this string. "Invalid filename." and "I/O error 1830" differ from the special
  // messages only by a last character and must still get the general box.
  const std::wstring other =
      L"Det uppstod ett fel under programkörningen! om felet kvarstår raportera det till mig på: " +
      platform::AnsiToWide(kMakerMailAddress) + L"\r\rException = ";
  const struct {
    const char* error;
    std::wstring box;
  } cases[] = {
      {"Invalid filename", L"Sökvägen får inte innhålla kataloger djupare än en nivå!"},
      {"I/O error 183", L"Sökvägen tycks redan existera! Ta bort mappen där du önskar installera"},
      {"File access denied", other + L"File access denied"},
      {"Invalid filename.", other + L"Invalid filename."},
      {"I/O error 1830", other + L"I/O error 1830"},
      {"", other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    // The box shows the text through the 1252 conversion.
    EXPECT_EQ(platform::AnsiToWide(ErrorBoxText(c.error)), c.box);
  }
}

// The browser opens the maker's home page and writes to the maker's mail
// address; what setup installs and shows must be the same two addresses.
TEST(MakerAddressTest, TheInstalledBookmarkAndTheErrorBoxCarryTheMakersAddresses) {
  // The constant comes from shared/Maker.h, while the bookmark is read from the generated assets,
  // so a change to one without the other shows up here.
  const std::string home_page = kMakerHomePage;
  EXPECT_EQ(
      ReadBytes(fs::path(KELVORANT_GENERATED_ASSETS_DIR) / "Bookmarks/Kelvorant homepage.bkm"),
      Bytes(home_page.begin(), home_page.end()))
      << "the bookmark file holds the address alone, no line end";
  // An error without a box of its own is needed, as the special texts carry no address. The ": "
  // before and "\r\r" after make sure the address stands there whole, with nothing attached.
  EXPECT_NE(ErrorBoxText("File access denied").find(std::string(": ") + kMakerMailAddress + "\r\r"),
            std::string::npos);
}

}  // namespace
