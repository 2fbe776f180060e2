// Safe saves: whatever stands at the target or beside it, only the target's file changes, and only once
// the new content is on the disk; a failure at any step keeps the old file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <set>

#include "machine/file_io.h"
#include "ordinary_user.h"

namespace {

namespace fs = std::filesystem;

const std::vector<uint8_t> kNew = {'n', 'e', 'w'};
const std::vector<uint8_t> kOld = {'o', 'l', 'd', '!'};

class FileSave : public ::testing::Test {
 public:   // the cases' set-ups reach the folder
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("tvc_save_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  void Write(const std::string& name, const std::vector<uint8_t>& bytes, mode_t mode = 0644) {
    std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    fs::permissions(folder_ / name, static_cast<fs::perms>(mode));
  }
  std::vector<uint8_t> Read(const std::string& name) const { return file_io::ReadWhole(folder_ / name).value_or(std::vector<uint8_t>{}); }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.insert(entry.path().filename().string());
    return names;
  }
  bool Save(const std::string& name, std::string& error, const file_io::WriteCalls& calls = file_io::kSystemWriteCalls) {
    return file_io::WriteSafely(folder_ / name, kNew, error, calls);
  }

  fs::path folder_;
};

mode_t ModeOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(FileSave, OnlyTheTargetsFileChangesWhateverStandsAtItOrBesideIt) {
  const mode_t umask_bits = ::umask(022);
  struct Case {
    const char* what;
    std::function<void(FileSave&)> make;
    std::set<std::string> entries;   // the folder afterwards
    const char* written;             // the entry that holds the new bytes
    mode_t mode;
  };
  const Case cases[] = {
      {"nothing", [](FileSave&) {}, {"x.asm"}, "x.asm", 0644},
      {"a user's file of the old temporary name",
       [](FileSave& t) { t.Write("x.asm.new", kOld); }, {"x.asm", "x.asm.new"}, "x.asm", 0644},
      {"a link of the old temporary name",
       [](FileSave& t) {
         t.Write("victim", kOld);
         fs::create_symlink("victim", t.folder_ / "x.asm.new");
       },
       {"x.asm", "x.asm.new", "victim"}, "x.asm", 0644},
      {"a 0600 file", [](FileSave& t) { t.Write("x.asm", kOld, 0600); }, {"x.asm"}, "x.asm", 0600},
      {"a link to a 0640 file",
       [](FileSave& t) {
         t.Write("real", kOld, 0640);
         fs::create_symlink("real", t.folder_ / "x.asm");
       },
       {"x.asm", "real"}, "real", 0640},
      {"a link to a link to a file named by its full path",
       [](FileSave& t) {
         t.Write("real", kOld);
         fs::create_symlink(t.folder_ / "real", t.folder_ / "middle");
         fs::create_symlink("middle", t.folder_ / "x.asm");
       },
       {"x.asm", "middle", "real"}, "real", 0644},
      {"a link to a file not made yet",
       [](FileSave& t) { fs::create_symlink("later", t.folder_ / "x.asm"); }, {"x.asm", "later"}, "later", 0644},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c.make(*this);
    std::string error;
    EXPECT_TRUE(Save("x.asm", error)) << c.what << ": " << error;
    EXPECT_EQ(Entries(), c.entries) << c.what;
    EXPECT_EQ(Read(c.written), kNew) << c.what;
    EXPECT_EQ(ModeOf(folder_ / c.written), c.mode) << c.what;
    for (const char* kept : {"victim", "x.asm.new"}) {
      if (c.entries.contains(kept)) {
        EXPECT_EQ(Read(kept), kOld) << c.what << ": " << kept;
      }
    }
    EXPECT_EQ(fs::is_symlink(folder_ / "x.asm"), std::string(c.written) != "x.asm") << c.what;
  }
  ::umask(umask_bits);
}

// A file the user may not write is refused, as opening it for writing would be, though the folder would
// take the rename; a file the user may write is replaced as before.
TEST_F(FileSave, AFileTheUserMayNotWriteIsRefusedAndStaysAsItWas) {
  if (!tvc_test::CanRunAsOrdinaryUser()) GTEST_SKIP() << tvc_test::kNeedsRoot;
  using tvc_test::kOrdinaryUser;
  struct Case {
    const char* what;
    uid_t owner;
    mode_t mode;
    const char* saved_as;   // the name the save is given: the file, or a link to it
    bool saved;
  };
  const Case cases[] = {
      {"its own file made read-only", kOrdinaryUser, 0444, "x.ram", false},
      {"a link to its own read-only file", kOrdinaryUser, 0444, "link.ram", false},
      {"another user's file it may only read", 0, 0644, "x.ram", false},
      {"another user's file it may write", 0, 0666, "x.ram", true},
      {"its own writable file", kOrdinaryUser, 0644, "x.ram", true},
  };
  ASSERT_EQ(::chown(folder_.c_str(), kOrdinaryUser, tvc_test::kOrdinaryGroup), 0);
  for (const Case& c : cases) {
    Write("x.ram", kOld, c.mode);
    ASSERT_EQ(::chown((folder_ / "x.ram").c_str(), c.owner, c.owner), 0);
    std::set<std::string> entries = {"x.ram"};
    if (std::string(c.saved_as) != "x.ram") {
      fs::create_symlink("x.ram", folder_ / c.saved_as);
      entries.insert(c.saved_as);
    }
    const std::string found = tvc_test::RunAsOrdinaryUser([&]() -> std::string {
      std::string error;
      const bool saved = Save(c.saved_as, error);
      if (saved != c.saved) return saved ? "saved" : "refused: " + error;
      const std::string refusal = "Cannot write " + (folder_ / c.saved_as).string() + ": Permission denied";
      return saved || error == refusal ? "" : "the message: " + error;
    });
    EXPECT_EQ(found, "") << c.what;
    EXPECT_EQ(Read("x.ram"), c.saved ? kNew : kOld) << c.what;
    EXPECT_EQ(ModeOf(folder_ / "x.ram"), c.mode) << c.what;
    EXPECT_EQ(Entries(), entries) << c.what;
    for (const std::string& name : entries) fs::remove(folder_ / name);
  }

  // Root may write a file whatever its mode, as opening it would.
  Write("x.ram", kOld, 0444);
  std::string error;
  EXPECT_TRUE(Save("x.ram", error)) << error;
  EXPECT_EQ(Read("x.ram"), kNew);
  EXPECT_EQ(ModeOf(folder_ / "x.ram"), 0444u);
}

// A drop folder lets its user enter and write but not read: the folder cannot be opened for its sync,
// and the file is saved all the same.
TEST_F(FileSave, AFolderTheUserMayNotReadStillTakesTheSave) {
  if (!tvc_test::CanRunAsOrdinaryUser()) GTEST_SKIP() << tvc_test::kNeedsRoot;
  const fs::path drop = folder_ / "drop";
  fs::create_directory(drop);
  ASSERT_EQ(::chown(drop.c_str(), tvc_test::kOrdinaryUser, tvc_test::kOrdinaryGroup), 0);
  fs::permissions(drop, static_cast<fs::perms>(0300));
  const std::string found = tvc_test::RunAsOrdinaryUser([&]() -> std::string {
    std::string error;
    for (const char* save : {"a new file", "its replacement"})
      if (!Save("drop/x.tim", error)) return std::string(save) + ": " + error;
    return "";
  });
  EXPECT_EQ(found, "");
  EXPECT_EQ(Read("drop/x.tim"), kNew);
  EXPECT_EQ(fs::directory_iterator(drop)->path().filename(), "x.tim");
}

// The new file is made only where nothing stands: a file or a link found at a name it was given is left
// as it is, and the save takes another name.
TEST_F(FileSave, WhatStandsAtATemporaryNameIsNeitherOpenedNorChanged) {
  Write("x.asm", kOld);
  Write("victim", kOld);
  Write("taken-file", kOld);
  fs::create_symlink("victim", folder_ / "taken-link");
  static constexpr const char* kNamesGiven[] = {"taken-file", "taken-link", "free"};
  static int next;
  next = 0;
  file_io::WriteCalls calls = file_io::kSystemWriteCalls;
  calls.temporary_name = [] { return std::string(kNamesGiven[std::min(next++, 2)]); };
  std::string error;
  EXPECT_TRUE(Save("x.asm", error, calls)) << error;
  EXPECT_EQ(next, 3);
  EXPECT_EQ(Read("x.asm"), kNew);
  EXPECT_EQ(Read("taken-file"), kOld);
  EXPECT_EQ(Read("victim"), kOld);
  EXPECT_TRUE(fs::is_symlink(folder_ / "taken-link"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"x.asm", "victim", "taken-file", "taken-link"}));
}

TEST(TemporaryName, IsRandomAndHiddenBesideTheTarget) {
  std::set<std::string> names;
  for (int i = 0; i < 64; ++i) {
    const std::string name = file_io::RandomTemporaryName();
    EXPECT_TRUE(name.starts_with(".kavritvc-") && name.ends_with(".tmp")) << name;
    EXPECT_EQ(name.size(), 26u) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 64u);
}

TEST_F(FileSave, PipesAreNeverOpenedNorPutInPlaceOfTheFile) {
  // A reader keeps a write open on the pipe from blocking, so a save that opened it would go on and show it.
  ASSERT_EQ(::mkfifo((folder_ / "x.bin.new").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((folder_ / "pipe.bin").c_str(), 0600), 0);
  const int beside = ::open((folder_ / "x.bin.new").c_str(), O_RDONLY | O_NONBLOCK);
  const int target = ::open((folder_ / "pipe.bin").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(beside, 0);
  ASSERT_GE(target, 0);
  Write("x.bin", kOld);

  std::string error;
  EXPECT_TRUE(Save("x.bin", error)) << error;
  EXPECT_EQ(Read("x.bin"), kNew);
  EXPECT_FALSE(Save("pipe.bin", error));
  EXPECT_EQ(error, "Cannot write " + (folder_ / "pipe.bin").string() + ": it is not a regular file");
  for (const int fd : {beside, target}) {
    char byte;
    EXPECT_EQ(::read(fd, &byte, 1), 0) << "nothing was written into a pipe";
    ::close(fd);
  }
  EXPECT_TRUE(fs::is_fifo(folder_ / "x.bin.new"));
  EXPECT_TRUE(fs::is_fifo(folder_ / "pipe.bin"));
  EXPECT_EQ(Entries(), (std::set<std::string>{"x.bin", "x.bin.new", "pipe.bin"}));
}

TEST_F(FileSave, AnyNameTheSystemTakesCanBeSaved) {
  const std::string longest(255, 'n');
  std::string error;
  EXPECT_TRUE(Save(longest, error)) << error;
  EXPECT_EQ(Read(longest), kNew);
  EXPECT_FALSE(Save(longest + "n", error));
  EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
  EXPECT_EQ(Entries(), std::set<std::string>{longest});
}

// Each step after the data is handed over can fail: where writes are checked late (network file systems,
// quotas) the sync or the close says so. The old file stays whole and nothing is left beside it.
TEST_F(FileSave, AFailingWriteSyncOrCloseKeepsTheOldFileAndSaysWhy) {
  static int fails_with = 0;
  struct Case {
    const char* step;
    file_io::WriteCalls calls;
    int error_number;
  };
  const Case cases[] = {
      {"write", {[](int, const void*, size_t, off_t) -> ssize_t { return errno = fails_with, -1; }, ::fsync, ::close}, ENOSPC},
      {"a write that takes nothing", {[](int, const void*, size_t, off_t) -> ssize_t { return 0; }, ::fsync, ::close}, ENOSPC},
      {"sync", {::pwrite, [](int) { return errno = fails_with, -1; }, ::close}, EIO},
      {"close", {::pwrite, ::fsync, [](int fd) { ::close(fd); return errno = fails_with, -1; }}, EDQUOT},
  };
  for (const Case& c : cases) {
    Write("x.tvs", kOld, 0600);
    fails_with = c.error_number;
    std::string error;
    EXPECT_FALSE(Save("x.tvs", error, c.calls)) << c.step;
    EXPECT_EQ(error, "Cannot write " + (folder_ / "x.tvs").string() + ": " + std::strerror(c.error_number)) << c.step;
    EXPECT_EQ(Read("x.tvs"), kOld) << c.step;
    EXPECT_EQ(Entries(), std::set<std::string>{"x.tvs"}) << c.step;
  }
}

TEST_F(FileSave, AFolderThatCannotTakeTheNewFileKeepsTheOldOne) {
  Write("x.cas", kOld);
  fs::create_directory(folder_ / "sub");
  std::string error;
  EXPECT_FALSE(Save("missing/x.cas", error));
  EXPECT_EQ(error, "Cannot write " + (folder_ / "missing/x.cas").string() + ": No such file or directory");
  EXPECT_FALSE(Save("x.cas/y", error));
  EXPECT_FALSE(Save("sub", error));
  EXPECT_EQ(error, "Cannot write " + (folder_ / "sub").string() + ": it is not a regular file");
  EXPECT_EQ(Read("x.cas"), kOld);
  EXPECT_EQ(Entries(), (std::set<std::string>{"x.cas", "sub"}));
  EXPECT_TRUE(fs::is_empty(folder_ / "sub"));
}

}  // namespace
