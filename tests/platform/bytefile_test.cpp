/*
 * Checks the file layer against real files: opening, reading, writing, whole-file reads and atomic
 * replacement, each with the error code or message a failure must carry. The fixture's helpers
 * prepare and inspect files with the standard library, so the layer is compared with something
 * other than itself. Names handed to the layer often differ from the disk in letter case and use
 * backslashes, which exercises the name lookup along the way. Folder listings at the end of many
 * tests show that no temporary and no misnamed second file was left. A few tests change
 * process-wide state such as the umask, a size limit or a signal's handling, and put it back
 * before they end.
 */
#include "platform/bytefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/winpath.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Runs each test inside a fresh folder under /tmp, as the program runs inside
// its installation folder.
class ByteFileTest : public testing::Test {
 protected:
  // The tests use relative names and compare complete listings of ".", so each one needs an empty
  // current folder of its own.
  void SetUp() override { folder_.emplace("bytefile"); }
  void TearDown() override { folder_.reset(); }

  // Names here go straight to the file system, so they need forward slashes and the exact letter
  // case. Missing parent folders are made first. The stream is a temporary, closed at the end of
  // its statement, so the bytes are in the file when the next line of a test opens it.
  static void WriteFile(const fs::path& path, const Bytes& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
  }
  // A missing file yields the same empty result as an empty one, so a test that expects no bytes
  // also needs Entries to show that the file exists.
  static Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Everything in a folder, hidden temporaries included.
  static std::set<std::string> Entries(const fs::path& folder) {
    // A directory is iterated in no fixed order; the set makes the listing comparable. Subfolders
    // appear by name, their contents do not.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::optional<TempFolder> folder_;
};

// Runs `action`, which must raise EInOutError with `code` and its text.
void ExpectInOutError(const std::function<void()>& action, int code, const std::string& text) {
  // ADD_FAILURE records the failure and goes on, so the caller's later checks still run. Only
  // EInOutError is caught: an exception of another type leaves this helper and fails the test.
  try {
    action();
    ADD_FAILURE() << "no EInOutError, expected " << code;
  } catch (const EInOutError& e) {
    EXPECT_EQ(e.ErrorCode(), code);
    EXPECT_EQ(e.Message(), text);
  }
}

TEST(InOutErrorTest, MessagesFollowTheRunTime) {
  // A code without a text of its own falls back to "I/O error" and its number, and 0 is no
  // exception.
  const struct {
    int code;
    const char* text;
  } cases[] = {
      {2, "File not found"},
      {3, "Invalid filename"},
      {4, "Too many open files"},
      {5, "File access denied"},
      {100, "Read beyond end of file"},
      {101, "Disk full"},
      {106, "Invalid numeric input"},
      {103, "I/O error 103"},
      {1117, "I/O error 1117"},
      {0, "I/O error 0"},
  };
  for (const auto& c : cases) {
    const EInOutError error(c.code);
    EXPECT_EQ(error.ErrorCode(), c.code);
    EXPECT_STREQ(error.what(), c.text);
  }
  EXPECT_STREQ(EFOpenError("config\\x.cfg").what(), "Cannot open file config\\x.cfg");
  EXPECT_STREQ(EFCreateError("imgs\\a.bmp").what(), "Cannot create file imgs\\a.bmp");
}

TEST(InOutErrorTest, ErrnoMapsToRunTimeCodes) {
  // ENOENT alone cannot tell a missing file from a missing folder, so the second argument decides:
  // 2 when the parent exists, 3 when it does not. EBADF and EFBIG both end at 31, the code a write
  // beyond the file size limit reports further down.
  const struct {
    int err;
    bool parent_exists;
    int code;
  } cases[] = {
      {ENOENT, true, 2}, {ENOENT, false, 3},  {ENOTDIR, true, 3},  {ENAMETOOLONG, true, 3},
      {EMFILE, true, 4}, {ENFILE, true, 4},   {EACCES, true, 5},   {EPERM, true, 5},
      {EROFS, true, 5},  {EISDIR, true, 5},   {ENOSPC, true, 101}, {EDQUOT, true, 101},
      {EIO, true, 1117}, {EEXIST, true, 183}, {EBADF, true, 31},   {EFBIG, false, 31},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InOutCodeFromErrno(c.err, c.parent_exists), c.code) << "errno " << c.err;
  }
  // Left out, the second argument counts as an existing parent.
  EXPECT_EQ(InOutCodeFromErrno(ENOENT), 2);
}

TEST_F(ByteFileTest, OpenFailuresTellMissingFileFromBadName) {
  WriteFile("plain.txt", {1});
  // The cases spell this folder "FOLDER" and "Folder" too. Were the lookup to miss it, Rewrite
  // would create a file of that spelling beside it, and the listing at the end would show it.
  fs::create_directory("folder");
  enum Mode { kReset, kRewrite, kAppend };
  const struct {
    Mode mode;
    const char* name;
    int code;
    const char* text;
  } cases[] = {
      {kReset, "missing.cfg", 2, "File not found"},
      {kReset, "nodir\\missing.cfg", 3, "Invalid filename"},
      {kReset, "plain.txt\\x", 3, "Invalid filename"},
      {kReset, "FOLDER", 5, "File access denied"},
      {kAppend, "missing.cfg", 2, "File not found"},
      {kAppend, "nodir\\missing.cfg", 3, "Invalid filename"},
      {kAppend, "folder", 5, "File access denied"},
      {kRewrite, "nodir\\new.cfg", 3, "Invalid filename"},
      {kRewrite, "plain.txt\\new.cfg", 3, "Invalid filename"},
      {kRewrite, "Folder", 5, "File access denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " " << c.name);
    ByteFile file;
    ExpectInOutError(
        [&] {
          if (c.mode == kReset) file.Reset(c.name);
          if (c.mode == kRewrite) file.Rewrite(c.name);
          if (c.mode == kAppend) file.Append(c.name);
        },
        c.code, c.text);
    // A failed open leaves the variable closed, so a caller has nothing to close after the
    // exception.
    EXPECT_FALSE(file.IsOpen());
  }
  // Neither a failed Append nor a failed Rewrite leaves anything behind.
  EXPECT_EQ(Entries("."), (std::set<std::string>{"folder", "plain.txt"}));
  EXPECT_TRUE(Entries("folder").empty());
}

TEST_F(ByteFileTest, ReadsEachByteThenReportsEndOfFile) {
  WriteFile("data/bytes.bin", {0x00, 0x80, 0xFF});
  ByteFile file;
  file.Reset("DATA\\Bytes.BIN");
  // 0x00 must not end the data and 0xFF must not be taken for an end-of-file mark. Eof is asked
  // before each read and may turn true only after the third byte.
  for (uint8_t expected : {0x00, 0x80, 0xFF}) {
    EXPECT_FALSE(file.Eof());
    EXPECT_EQ(file.Read(), expected);
  }
  EXPECT_TRUE(file.Eof());
  ExpectInOutError([&] { file.Read(); }, 100, "Read beyond end of file");
  file.Close();

  WriteFile("empty.bin", {});
  // The same variable is opened again after a failed read and a Close, so neither may leave an old
  // end-of-file state behind.
  file.Reset("empty.bin");
  EXPECT_TRUE(file.Eof());
}

TEST_F(ByteFileTest, RewriteTruncatesAndAppendAddsAtTheEnd) {
  // Five old bytes against two new ones: without truncation the file would end as 1, 2, 9, 9, 9.
  WriteFile("Config/out.bin", {9, 9, 9, 9, 9});
  ByteFile file;
  file.Rewrite("config\\OUT.bin");
  file.Write(1);
  file.Write(2);
  file.Close();
  EXPECT_EQ(ReadFile("Config/out.bin"), (Bytes{1, 2}));

  file.Append("CONFIG/Out.Bin");
  file.Write(3);
  file.Close();
  EXPECT_EQ(ReadFile("Config/out.bin"), (Bytes{1, 2, 3}));

  file.Rewrite("config\\new.bin");
  file.Close();
  // An opened and closed file exists even though nothing was written to it. The listing also
  // proves that the differently spelled names above reached the one out.bin instead of making more
  // files.
  EXPECT_EQ(Entries("Config"), (std::set<std::string>{"new.bin", "out.bin"}));
}

TEST_F(ByteFileTest, MisusedFileVariablesRaise) {
  WriteFile("data.bin", {1});
  ByteFile never_opened;
  ByteFile closed;
  closed.Reset("data.bin");
  closed.Close();
  // A variable that was closed behaves like one that was never opened: every operation, a second
  // Close included, raises 103.
  for (ByteFile* file : {&never_opened, &closed}) {
    ExpectInOutError([&] { file->Read(); }, 103, "I/O error 103");
    ExpectInOutError([&] { file->Write(1); }, 103, "I/O error 103");
    ExpectInOutError([&] { file->Eof(); }, 103, "I/O error 103");
    ExpectInOutError([&] { file->Flush(); }, 103, "I/O error 103");
    ExpectInOutError([&] { file->Close(); }, 103, "I/O error 103");
  }

  // Reading a file opened for writing and the reverse.
  ByteFile reading;
  // These files are open, only in the other direction, so the codes differ from 103: 105 for
  // writing to a file opened for reading, 104 for the reverse.
  reading.Reset("data.bin");
  ExpectInOutError([&] { reading.Write(1); }, 105, "I/O error 105");
  ByteFile writing;
  writing.Rewrite("other.bin");
  ExpectInOutError([&] { writing.Read(); }, 104, "I/O error 104");
}

TEST_F(ByteFileTest, DestructorClosesWithoutLosingOrThrowing) {
  {
    // There is no Close here; the destructor alone has to bring the buffered byte to the file.
    ByteFile file;
    file.Rewrite("kept.bin");
    file.Write(7);
  }
  EXPECT_EQ(ReadFile("kept.bin"), (Bytes{7}));
  {
    // The buffered byte cannot be written; leaving the scope must not throw.
    ByteFile file;
    file.Rewrite("/dev/full");
    file.Write(7);
  }
}

TEST_F(ByteFileTest, WriteFailuresReportTheDiskFull) {
  ByteFile file;
  // /dev/full can be opened, but a write to it fails with ENOSPC, which maps to 101. Write only
  // fills the buffer and raises nothing, so the error appears at Flush or at Close.
  file.Rewrite("/dev/full");
  file.Write(1);
  ExpectInOutError([&] { file.Flush(); }, 101, "Disk full");

  // No Close comes between: Rewrite has to take over a variable whose Flush has just failed.
  file.Rewrite("/dev/full");
  file.Write(1);
  ExpectInOutError([&] { file.Close(); }, 101, "Disk full");
  // A Close that raises still closes, so the caller need not, and must not, call it again.
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(ByteFileTest, ReadOnlyFolderDeniesAccess) {
  if (geteuid() == 0) GTEST_SKIP() << "root bypasses folder permissions";
  fs::create_directory("locked");
  // 0555 leaves the folder readable and searchable but lets no entry be created in it, neither the
  // file itself nor a temporary for the replacement.
  ASSERT_EQ(chmod("locked", 0555), 0);
  ByteFile file;
  ExpectInOutError([&] { file.Rewrite("locked\\new.cfg"); }, 5, "File access denied");
  ExpectInOutError([&] { ReplaceFileAtomically("LOCKED\\new.cfg", {1}); }, 5, "File access denied");
  chmod("locked", 0755);
  EXPECT_TRUE(Entries("locked").empty());
}

TEST_F(ByteFileTest, Int32RecordsAreLittleEndian) {
  // The lowest byte comes first, so this is 5; read the other way round it would be 83886080.
  WriteFile("five.dat", {5, 0, 0, 0});
  Int32File records;
  records.Reset("FIVE.dat");
  EXPECT_EQ(records.Read(), 5);
  ExpectInOutError([&] { records.Read(); }, 100, "Read beyond end of file");
  records.Close();

  // Three of the four bytes are there. A partial record raises the same error as none at all
  // instead of giving a number made of what was found.
  WriteFile("short.dat", {1, 2, 3});
  records.Reset("short.dat");
  ExpectInOutError([&] { records.Read(); }, 100, "Read beyond end of file");
  records.Close();

  records.Rewrite("out.dat");
  records.Write(-1);
  records.Write(0x01020304);
  records.Write(INT32_MIN);
  records.Close();
  // The records lie back to back without a header: -1 is four times FF, 0x01020304 is stored as 04
  // 03 02 01, and INT32_MIN, 0x80000000, as 00 00 00 80.
  EXPECT_EQ(ReadFile("out.dat"),
            (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x80}));
  records.Reset("out.dat");
  EXPECT_EQ(records.Read(), -1);
  EXPECT_EQ(records.Read(), 0x01020304);
  EXPECT_EQ(records.Read(), INT32_MIN);
}

TEST_F(ByteFileTest, ReadStreamReadsWholeFilesAndNamesTheOneItCannotOpen) {
  Bytes big(200000);
  // Cut to a byte, i * 7 runs through all 256 values before it repeats (i = 37 gives 259, stored
  // as 3), so bytes that land in the wrong place show up in the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  WriteFile("config/big.bin", big);
  WriteFile("config/empty.bin", {});
  EXPECT_EQ(ReadStream("CONFIG\\Big.bin"), big);
  EXPECT_TRUE(ReadStream("config/empty.bin").empty());

  // ReadStream raises EFOpenError for a missing folder, a missing file and a folder alike, without
  // a code to tell them apart. The message repeats the name as the caller spelled it, not the path
  // it was resolved to.
  for (const char* name : {"nodir\\Missing.cfg", "config\\Missing.cfg", "CONFIG"}) {
    try {
      ReadStream(name);
      ADD_FAILURE() << name << " was read";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), std::string("Cannot open file ") + name);
    }
  }
}

TEST_F(ByteFileTest, ReplaceFileAtomicallyWritesAndKeepsAccess) {
  fs::create_directory("Config");
  ReplaceFileAtomically("config\\new.cfg", {1, 2, 3});
  EXPECT_EQ(ReadFile("Config/new.cfg"), (Bytes{1, 2, 3}));
  EXPECT_EQ(fs::status("Config/new.cfg").permissions() & fs::perms::mask, fs::perms(0644));

  // The old contents are longer than the new, and the rights are narrower than those of a new
  // file, so both leftover bytes and lost rights would be noticed.
  WriteFile("Config/history.cfg", {9, 9, 9, 9, 9, 9});
  ASSERT_EQ(chmod("Config/history.cfg", 0600), 0);
  ReplaceFileAtomically("CONFIG\\History.CFG", {4, 5});
  EXPECT_EQ(ReadFile("Config/history.cfg"), (Bytes{4, 5}));
  // The replacement is a different file under the old name, so the rights must be carried over;
  // otherwise a private history would become readable to others.
  EXPECT_EQ(fs::status("Config/history.cfg").permissions() & fs::perms::mask, fs::perms(0600));

  // Empty contents leave an empty file and do not remove it; the listing below confirms that it is
  // still there.
  ReplaceFileAtomically("config/history.cfg", {});
  EXPECT_TRUE(ReadFile("Config/history.cfg").empty());
  EXPECT_EQ(Entries("Config"), (std::set<std::string>{"history.cfg", "new.cfg"}));
}

// A new file is never more open than the user's umask allows, nor than
// 0644 with a umask that allows everything.
TEST_F(ByteFileTest, ANewFileFollowsTheUmask) {
  fs::create_directory("config");
  // The umask can only be read by setting it, so this call sets a value just to obtain the old one
  // for the end of the test.
  const mode_t saved = umask(022);
  // The expected rights are 0644 without the bits of the mask: 077 leaves 0600, 027 leaves 0640,
  // and 000 leaves 0644 and not 0666.
  for (const auto& [mask, rights] : {std::pair{mode_t(077), 0600}, {022, 0644}, {027, 0640},
                                     {000, 0644}}) {
    SCOPED_TRACE(mask);
    // An existing file would keep its rights and hide the effect of the mask. In the first round
    // there is nothing to remove, which is no error.
    fs::remove("config/new.cfg");
    umask(mask);
    ReplaceFileAtomically("config\\new.cfg", {1});
    EXPECT_EQ(fs::status("config/new.cfg").permissions() & fs::perms::mask, fs::perms(rights));
  }
  umask(saved);
}

TEST_F(ByteFileTest, ReplaceFileAtomicallyFailsCleanly) {
  WriteFile("plain.txt", {1});
  WriteFile("folder/inside.txt", {2});
  const struct {
    const char* name;
    int code;
  } cases[] = {
      {"nodir\\x.cfg", 3},
      {"plain.txt\\x.cfg", 3},
      {"FOLDER", 5},  // the rename over a folder fails after the write
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectInOutError(
        [&] {
          ReplaceFileAtomically(c.name, {7, 7});
        },
        c.code, InOutErrorText(c.code));
  }
  // In the last case the new bytes had already been written when the rename failed, so the
  // temporary has to be removed on that path as well.
  EXPECT_EQ(Entries("."), (std::set<std::string>{"folder", "plain.txt"}));
  EXPECT_EQ(Entries("folder"), (std::set<std::string>{"inside.txt"}));
  EXPECT_EQ(ReadFile("plain.txt"), (Bytes{1}));
}

// A page title becomes a bookmark's file name. Bytes below 32 make no file
// name on the system the program was written for, and a NUL byte would cut
// the name short at this one and reach another file.
TEST_F(ByteFileTest, NamesHoldingBytesBelow32ReachNoFile) {
  WriteFile("plain.txt", {1});
  // The first name needs its length given: 9 characters, the NUL and 4 more make 14. Built from
  // the literal alone, the string would stop at the NUL and name plain.txt itself, an ordinary
  // valid name.
  const struct {
    std::string name;
    bool valid;
  } rows[] = {
      {std::string("plain.txt\0.bkm", 14), false},
      {"A\001\002\a\033[31mB\033[0m.bkm", false},
      {"tab\tbefore.bkm", false},
      {"line\nend.bkm", false},
      {"last\x1f.bkm", false},
      {"\r", false},
      // Space, DEL and the letters above 127 are ordinary name bytes.
      {"a space.bkm", true},
      {"del\x7f.bkm", true},
      {"caf\xe9 \xa0.bkm", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.name));
    ByteFile file;
    if (row.valid) {
      ReplaceFileAtomically(row.name, {7});
      file.Reset(row.name);
      EXPECT_EQ(file.Read(), 7);
      file.Close();
      file.Rewrite(row.name);
      file.Close();
      EXPECT_TRUE(ReadStream(row.name).empty());
      // The path on disk is asked of ResolveFileName instead of being taken from the row. Removing
      // the file lets the final listing expect plain.txt alone.
      fs::remove(ResolveFileName(row.name));
      continue;
    }
    // Each way of opening must refuse the name by itself, before any file is touched; one that let
    // it through could read, empty or replace plain.txt.
    ExpectInOutError([&] { file.Reset(row.name); }, 3, "Invalid filename");
    ExpectInOutError([&] { file.Rewrite(row.name); }, 3, "Invalid filename");
    ExpectInOutError([&] { file.Append(row.name); }, 3, "Invalid filename");
    ExpectInOutError([&] { ReplaceFileAtomically(row.name, {7}); }, 3, "Invalid filename");
    try {
      ReadStream(row.name);
      ADD_FAILURE() << "read";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file " + row.name);
    }
  }
  // Together with the listing this shows that the name with the NUL reached no file, neither by
  // its shortened form nor by creating one.
  EXPECT_EQ(ReadFile("plain.txt"), (Bytes{1}));
  EXPECT_EQ(Entries("."), (std::set<std::string>{"plain.txt"}));
}

// Opens the FIFO's other end every few seconds, so a reader that waits there
// is let go (and reads an empty file) instead of holding the test for ever.
class FifoWatchdog {
 public:
  explicit FifoWatchdog(fs::path fifo)
      : thread_([this, fifo] {
          // Opening a FIFO for reading blocks until a writer opens it. Every three seconds without
          // done_, the loop opens the writing end: with a reader waiting this succeeds, and the
          // immediate close gives that reader an end of file. With none, O_NONBLOCK makes the open
          // fail at once and the loop goes on. Three seconds lie above the one second the test
          // allows, so a reader freed this way still counts as a failure.
          std::unique_lock<std::mutex> lock(mutex_);
          while (!done_changed_.wait_for(lock, std::chrono::seconds(3), [this] { return done_; })) {
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
          }
        }) {}
  ~FifoWatchdog() {
    {
      // done_ changes under the mutex, so the thread cannot check it, miss the notification and
      // then sleep for a full interval. The join has to follow, since destroying a running
      // std::thread ends the process.
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_changed_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_changed_;
  bool done_ = false;
  // Declared last because members are initialised in order of declaration: the thread uses the
  // mutex, the condition and done_ as soon as it starts.
  std::thread thread_;
};

TEST_F(ByteFileTest, OnlyRegularFilesOfASaneSizeAreRead) {
  fs::create_directories("config/folder.cfg");
  ASSERT_EQ(::mkfifo("config/pipe", 0644), 0);
  // The link's own name looks like an ordinary file, so the check has to judge what the link leads
  // to. The target is relative to the link's folder, hence no "config/" in it.
  fs::create_symlink("pipe", "config/Kelvorant.cfg");
  // /dev/zero never reaches an end, so reading it whole would not finish.
  fs::create_symlink("/dev/zero", "config/history.cfg");
  // Sparse: the size is only claimed.
  WriteFile("config/largest.cfg", {});
  fs::resize_file("config/largest.cfg", kLargestReadableFile);
  WriteFile("config/too-large.cfg", {});
  // The limit itself is still readable and one byte more is refused, which pins the comparison
  // down to the byte.
  fs::resize_file("config/too-large.cfg", kLargestReadableFile + 1);
  // It needs a name to live until the end of the test; an unnamed object would be destroyed at the
  // end of this statement.
  const FifoWatchdog watchdog("config/pipe");

  const struct {
    const char* name;
    bool readable;
  } rows[] = {
      {"config\\pipe", false},          {"config\\Kelvorant.cfg", false},
      {"config\\history.cfg", false},   {"config\\folder.cfg", false},
      {"config\\too-large.cfg", false}, {"config\\largest.cfg", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto start = std::chrono::steady_clock::now();
    ByteFile file;
    Int32File records;
    if (row.readable) {
      // The unwritten part of a sparse file reads as zeros, so the first byte and the first record
      // are both 0.
      file.Reset(row.name);
      EXPECT_EQ(file.Read(), 0);
      records.Reset(row.name);
      EXPECT_EQ(records.Read(), 0);
      continue;
    }
    ExpectInOutError([&] { file.Reset(row.name); }, 5, "File access denied");
    EXPECT_FALSE(file.IsOpen());
    ExpectInOutError([&] { records.Reset(row.name); }, 5, "File access denied");
    try {
      ReadStream(row.name);
      ADD_FAILURE() << "read";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), std::string("Cannot open file ") + row.name);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
        << "refused at once";
  }
}

TEST_F(ByteFileTest, ReplaceFileAtomicallyKeepsTheOldFileWhenWritingFails) {
  WriteFile("config/history.cfg", {1, 2, 3});
  // A file size limit makes the write fail part way, even for root.
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit limited = saved;
  // Of the 100000 bytes only 4096 fit. Only the soft limit is lowered, because a process may raise
  // that again up to the hard one without special rights.
  limited.rlim_cur = 4096;
  // By default SIGXFSZ ends the process. Ignored, it lets the write fail with EFBIG instead, which
  // becomes code 31.
  const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  ExpectInOutError([] { ReplaceFileAtomically("config\\history.cfg", Bytes(100000, 0xAB)); }, 31,
                   "I/O error 31");
  // The limit covers every file the process writes, so it is lifted before the checks and whatever
  // they may report.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous_handler);

  EXPECT_EQ(ReadFile("config/history.cfg"), (Bytes{1, 2, 3}));
  EXPECT_EQ(Entries("config"), (std::set<std::string>{"history.cfg"}));
}

TEST_F(ByteFileTest, ReplaceFileAtomicallyReplacesTheTargetOfALink) {
  WriteFile("real/history.cfg", {1, 2});
  fs::create_directory("config");
  fs::create_symlink("../real/history.cfg", "config/history.cfg");
  // A rename over the link itself would put a plain file in its place and leave real/history.cfg
  // at 1, 2. The link has to be followed first, so that its target is what gets replaced.
  ReplaceFileAtomically("config\\history.cfg", {3, 4, 5});
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status("config/history.cfg"))) << "the link stays a link";
  EXPECT_EQ(ReadFile("real/history.cfg"), (Bytes{3, 4, 5}));
  EXPECT_EQ(Entries("real"), (std::set<std::string>{"history.cfg"}));
  EXPECT_EQ(Entries("config"), (std::set<std::string>{"history.cfg"}));
}

TEST_F(ByteFileTest, AReadOnlyFileIsRefusedAndKept) {
  WriteFile("config/stat.cfg", {1, 2, 3, 4});
  // A rename asks only for write access to the folder, not to the file it replaces, so the file's
  // own rights have to be checked separately or the replacement would succeed.
  ASSERT_EQ(chmod("config/stat.cfg", 0444), 0);
  // Refused for every writer, root too, as the read-only attribute is.
  ExpectInOutError([] { ReplaceFileAtomically("config\\stat.cfg", {9}); }, 5, "File access denied");
  ByteFile file;
  ExpectInOutError([&] { file.Rewrite("config\\stat.cfg"); }, 5, "File access denied");
  ExpectInOutError([&] { file.Append("config\\stat.cfg"); }, 5, "File access denied");
  EXPECT_EQ(ReadFile("config/stat.cfg"), (Bytes{1, 2, 3, 4}));
  EXPECT_EQ(Entries("config"), (std::set<std::string>{"stat.cfg"}));
  file.Reset("config\\stat.cfg");
  EXPECT_EQ(file.Read(), 1) << "reading needs no write access";
}

TEST_F(ByteFileTest, LeftoverTemporariesOfAFileAreRemovedAndNothingElse) {
  WriteFile("config/history.cfg", {1});
  // A leftover is a dot, the file's name, another dot and exactly six characters. Only the first
  // two names fit: the others have five or seven characters at the end, belong to stat.cfg, or
  // lack the leading dot.
  for (const char* name : {".history.cfg.a1B2c3", ".history.cfg.ZZZZZZ", ".history.cfg.short",
                           ".stat.cfg.a1B2c3", "history.cfg.a1B2c3", ".history.cfg.a1B2c3d"}) {
    WriteFile(fs::path("config") / name, {7});
  }
  RemoveLeftoverTemporaries("CONFIG\\History.cfg");
  EXPECT_EQ(Entries("config"),
            (std::set<std::string>{"history.cfg", ".history.cfg.short", ".stat.cfg.a1B2c3",
                                   "history.cfg.a1B2c3", ".history.cfg.a1B2c3d"}));
  RemoveLeftoverTemporaries("missing\\x.cfg");  // never raises
}

}  // namespace
}  // namespace platform
