// Shared-memory blocks: two processes share one block, it outlives each holder but the last, a crashed
// holder leaves nothing stale, every refused call raises its number and description, and a block
// that does not fit is refused when it is made.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <array>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ipc/mmapper.h"
#include "ipc/peer_process.h"
#include "ipc/shared_names.h"

using tvc_test::PeerProcess;

namespace {

// Each test uses block names of its own, so tests and a running emulator never meet.
std::string Name(const std::string& what = "MMRS232") {
  return "test-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + what;
}

uint8_t ByteAt(const MMapper& map, int32_t offset) {
  uint8_t value = 0xEE;
  map.ReadMap(&value, 1, offset);
  return value;
}

bool AllZero(const MMapper& map, int32_t size) {
  std::vector<uint8_t> bytes(static_cast<size_t>(size), 0xEE);
  map.ReadMap(bytes.data(), size);
  for (const uint8_t b : bytes)
    if (b != 0) return false;
  return true;
}

// Runs the call and gives back the error it raised; number 0 when it raised none.
MMapperError Raised(const std::function<void()>& call) {
  try {
    call();
  } catch (const MMapperError& error) {
    return error;
  }
  return MMapperError(0, "");
}

}  // namespace

TEST(SharedBlock, FirstProgramCreatesSecondAttachesAndEachSeesTheOthersWrites) {
  const std::string name = Name();
  PeerProcess peer([&](PeerProcess& self) {
    MMapper map;
    if (map.CreateMap(name, 535)) return 1;   // the first program creates the block
    const uint8_t first[] = {0x41, 0x42};
    map.WriteMap(first, 2);
    const uint8_t last = 0x5A;
    map.WriteMap(&last, 1, 534);
    self.Signal();
    if (!self.Wait()) return 2;
    if (ByteAt(map, 300) != 0x77) return 3;
    if (ByteAt(map, 0) != 0x41) return 4;      // the other side wrote only its own byte
    return 0;
  });
  ASSERT_TRUE(peer.Wait());

  MMapper map;
  EXPECT_TRUE(map.CreateMap(name, 535));    // the second attaches to the existing block
  EXPECT_EQ(ByteAt(map, 0), 0x41);
  EXPECT_EQ(ByteAt(map, 1), 0x42);
  EXPECT_EQ(ByteAt(map, 534), 0x5A);
  EXPECT_EQ(ByteAt(map, 300), 0);
  const uint8_t value = 0x77;
  map.WriteMap(&value, 1, 300);
  peer.Signal();
  EXPECT_EQ(peer.Join(), 0);
}

TEST(SharedBlock, OutlivesEachHolderButTheLastAndThenStartsZeroed) {
  const std::string name = Name();
  MMapper mine;
  ASSERT_FALSE(mine.CreateMap(name, 16));
  const uint8_t value = 0x99;
  mine.WriteMap(&value, 1, 5);

  PeerProcess peer([&](PeerProcess& self) {
    MMapper map;
    if (!map.CreateMap(name, 16)) return 1;
    self.Signal();
    if (!self.Wait()) return 2;               // the first holder has closed by now
    if (ByteAt(map, 5) != 0x99) return 3;     // the contents stayed for the remaining holder
    const uint8_t more = 0x55;
    map.WriteMap(&more, 1, 6);
    self.Signal();
    if (!self.Wait()) return 4;
    if (ByteAt(map, 7) != 0x66) return 5;
    return 0;
  });
  ASSERT_TRUE(peer.Wait());
  mine.CloseMap();
  peer.Signal();
  ASSERT_TRUE(peer.Wait());

  MMapper again;
  EXPECT_TRUE(again.CreateMap(name, 16));   // the peer still holds it
  EXPECT_EQ(ByteAt(again, 6), 0x55);
  const uint8_t reply = 0x66;
  again.WriteMap(&reply, 1, 7);
  peer.Signal();
  EXPECT_EQ(peer.Join(), 0);

  again.CloseMap();                          // the last holder: the contents are gone
  MMapper fresh;
  EXPECT_FALSE(fresh.CreateMap(name, 16));
  EXPECT_TRUE(AllZero(fresh, 16));
}

namespace {

// A peer that fills the block and dies without closing anything.
void HolderDiesAfterFilling(const std::string& name) {
  PeerProcess peer([&](PeerProcess& self) {
    MMapper map;
    map.CreateMap(name, 64);
    const std::vector<uint8_t> garbage(64, 0xAB);
    map.WriteMap(garbage.data(), 64);
    self.Signal();
    ::raise(SIGKILL);
    return 1;
  });
  ASSERT_TRUE(peer.Wait());
  ASSERT_EQ(peer.Join(), 128 + SIGKILL);
}

}  // namespace

// A program that ends at once, skipping its destructors, closes its blocks first: the last holder's
// close removes them, whatever attachment moves they had seen. exit() and quick_exit() close them by
// themselves (Qt ends a program by exit() when its X server goes).
TEST(SharedBlock, ClosingAllAttachmentsLeavesNoBlockOfAnEndedProgram) {
  enum class End { CloseAllThenExit, Exit, QuickExit };
  for (const End end : {End::CloseAllThenExit, End::Exit, End::QuickExit}) {
    const std::string first = Name("first"), second = Name("second");
    auto object_path = [](const std::string& name) { return "/dev/shm/" + shared_names::Prefix() + ".block." + name; };
    PeerProcess peer([&](PeerProcess&) {
      MMapper a, b;
      a.CreateMap(first, 8);
      b.CreateMap(second, 8);
      b.CreateMap(second, 8);   // attached again: the earlier attachment goes
      if (::access(object_path(first).c_str(), F_OK) != 0) ::_exit(1);
      if (end == End::Exit) std::exit(0);
      if (end == End::QuickExit) std::quick_exit(0);
      MMapper::CloseAll();
      ::_exit(a.IsOpen() || b.IsOpen() ? 2 : 0);
      return 3;
    });
    const int code = static_cast<int>(end);
    EXPECT_EQ(peer.Join(), 0) << code;
    EXPECT_NE(::access(object_path(first).c_str(), F_OK), 0) << code;
    EXPECT_NE(::access(object_path(second).c_str(), F_OK), 0) << code;
  }
}

TEST(SharedBlock, HolderThatDiedLeavesNothingStale) {
  const std::string name = Name();
  HolderDiesAfterFilling(name);
  MMapper created;   // no live process holds it: it starts from zeros
  EXPECT_FALSE(created.CreateMap(name, 64));
  EXPECT_TRUE(AllZero(created, 64));
  created.CloseMap();

  HolderDiesAfterFilling(name);
  MMapper opened;    // and there is nothing to attach to
  const MMapperError error = Raised([&] { opened.OpenMap(name, 64); });
  EXPECT_EQ(error.number, MMapperErrors::kOpen);
  EXPECT_STREQ(error.what(), "OpenFileMapping system error 2");
  EXPECT_FALSE(opened.IsOpen());
}

TEST(SharedBlock, OpenMapAttachesOnlyToALiveBlockAndMapsNoMoreThanItHas) {
  const std::string name = Name();
  MMapper opened;
  MMapperError error = Raised([&] { opened.OpenMap(name, 8); });
  EXPECT_EQ(error.number, MMapperErrors::kOpen);
  EXPECT_STREQ(error.what(), "OpenFileMapping system error 2");

  MMapper creator;
  creator.CreateMap(name, 8);
  const uint8_t value = 0x31;
  creator.WriteMap(&value, 1, 7);
  opened.OpenMap(name, 8);
  EXPECT_EQ(ByteAt(opened, 7), 0x31);

  MMapper too_long;
  error = Raised([&] { too_long.OpenMap(name, 9); });
  EXPECT_EQ(error.number, MMapperErrors::kOpenView);
  EXPECT_STREQ(error.what(), "MapViewOfFile system error 22");
  EXPECT_FALSE(too_long.IsOpen());
}

TEST(SharedBlock, LargerAttacherGrowsTheBlockSoNoViewEndsShort) {
  const std::string name = Name();
  MMapper small;
  small.CreateMap(name, 4);
  MMapper large;
  EXPECT_TRUE(large.CreateMap(name, 8192));
  std::vector<uint8_t> bytes(8192);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  large.WriteMap(bytes.data(), 8192);
  std::vector<uint8_t> back(8192);
  large.ReadMap(back.data(), 8192);
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(ByteAt(small, 3), bytes[3]);
}

TEST(SharedBlock, OffsetTransfersTouchOnlyTheirRange) {
  MMapper map;
  map.CreateMap(Name(), 535);
  const std::array<uint8_t, 3> field = {1, 2, 3};
  map.WriteMap(field.data(), 3, 256);
  map.WriteMap(field.data(), 0, 100);   // a size of 0 copies nothing
  std::array<uint8_t, 5> around{};
  map.ReadMap(around.data(), 5, 255);
  EXPECT_EQ(around, (std::array<uint8_t, 5>{0, 1, 2, 3, 0}));
  EXPECT_EQ(ByteAt(map, 100), 0);
}

TEST(SharedBlock, AttachingAgainKeepsTheBlockAndAFailedAttachKeepsTheEarlierOne) {
  const std::string name = Name();
  MMapper map;
  map.CreateMap(name, 8);
  const uint8_t value = 0x42;
  map.WriteMap(&value, 1, 3);
  EXPECT_TRUE(map.CreateMap(name, 8));   // its own earlier attachment still held it
  EXPECT_EQ(ByteAt(map, 3), 0x42);

  EXPECT_EQ(Raised([&] { map.OpenMap(Name("absent"), 8); }).number, MMapperErrors::kOpen);
  EXPECT_TRUE(map.IsOpen());
  EXPECT_EQ(ByteAt(map, 3), 0x42);

  map.OpenMap(name, 8);
  EXPECT_EQ(ByteAt(map, 3), 0x42);
}

TEST(SharedBlock, BlockNamesAreKeptApartWhateverTheyHoldAndTheirSizeIsChecked) {
  MMapper slash, plain;
  EXPECT_FALSE(slash.CreateMap(Name("Local\\a/b"), 4));
  EXPECT_FALSE(plain.CreateMap(Name("Local\\a%2Fb"), 4));   // the escaped form is a name of its own
  const uint8_t value = 7;
  slash.WriteMap(&value, 1);
  EXPECT_EQ(ByteAt(plain, 0), 0);

  const MMapperError error = Raised([&] { MMapper().CreateMap(std::string(300, 'x'), 4); });
  EXPECT_EQ(error.number, MMapperErrors::kCreate);
  EXPECT_EQ(std::string(error.what()).rfind("CreateFileMapping system error ", 0), 0u);
}

TEST(SharedBlock, RefusedCallsRaiseTheirNumberAndDescription) {
  const std::string name = Name();
  uint8_t buffer[600] = {};
  struct Case {
    const char* what;
    std::function<void(MMapper&)> call;
    uint32_t number;
    const char* description;
  };
  const Case cases[] = {
      {"create size 0", [&](MMapper& m) { m.CreateMap(name, 0); }, 5, "Size must be at least 1 byte"},
      {"create size -1", [&](MMapper& m) { m.CreateMap(name, -1); }, 5, "Size must be at least 1 byte"},
      {"open size 0", [&](MMapper& m) { m.OpenMap(name, 0); }, 5, "Size must be at least 1 byte"},
      {"never opened read", [&](MMapper& m) { m.ReadMap(buffer, 1); }, 5, "Size must not exceed mapped size"},
      {"never opened write", [&](MMapper& m) { m.WriteMap(buffer, 1); }, 5, "Size must not exceed mapped size"},
  };
  for (const Case& c : cases) {
    MMapper map;
    const MMapperError error = Raised([&] { c.call(map); });
    EXPECT_EQ(error.number, c.number) << c.what;
    EXPECT_STREQ(error.what(), c.description) << c.what;
    EXPECT_EQ(error.source, "MMapper") << c.what;
    EXPECT_FALSE(map.IsOpen()) << c.what;
  }

  // Open, then closed: the size check comes first, the open check after it.
  MMapper map;
  map.CreateMap(name, 535);
  const Case transfers[] = {
      {"read 536", [&](MMapper& m) { m.ReadMap(buffer, 536); }, 5, "Size must not exceed mapped size"},
      {"write past end", [&](MMapper& m) { m.WriteMap(buffer, 2, 534); }, 5, "Size must not exceed mapped size"},
      {"negative offset", [&](MMapper& m) { m.ReadMap(buffer, 1, -1); }, 5, "Size must not exceed mapped size"},
      {"negative size", [&](MMapper& m) { m.WriteMap(buffer, -1); }, 5, "Size must not exceed mapped size"},
  };
  for (const bool closed : {false, true}) {
    if (closed) map.CloseMap();
    for (const Case& c : transfers) {
      const MMapperError error = Raised([&] { c.call(map); });
      EXPECT_EQ(error.number, c.number) << c.what << (closed ? " closed" : " open");
      EXPECT_STREQ(error.what(), c.description) << c.what;
    }
  }
  MMapperError error = Raised([&] { map.ReadMap(buffer, 535); });
  EXPECT_EQ(error.number, MMapperErrors::kReadNotOpen);
  EXPECT_STREQ(error.what(), "ReadMap: Map not open");
  error = Raised([&] { map.WriteMap(buffer, 1, 534); });
  EXPECT_EQ(error.number, MMapperErrors::kWriteNotOpen);
  EXPECT_STREQ(error.what(), "WriteMap: Map not open");
  map.CloseMap();   // closing twice does nothing
  EXPECT_FALSE(map.IsOpen());
}

// A block that a full /dev/shm cannot hold is refused when it is made, not by a SIGBUS at its first
// write. The child process sees a 64 KB /dev/shm of its own (a mount namespace needs privilege).
TEST(SharedBlock, ABlockThatDoesNotFitIsRefusedWhenItIsMade) {
  const std::string name = Name();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/dev/shm", "tmpfs", 0, "size=64k") != 0)
      ::_exit(77);
    MMapper map;
    const MMapperError error = Raised([&] { map.CreateMap(name, 1 << 20); });
    if (error.number == 0) {
      std::vector<uint8_t> bytes(1 << 20, 1);
      map.WriteMap(bytes.data(), 1 << 20);
      ::_exit(2);
    }
    const bool as_made = error.number == MMapperErrors::kCreate &&
                         std::string(error.what()) == "CreateFileMapping system error " + std::to_string(ENOSPC);
    ::_exit(as_made && !map.IsOpen() ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace for a small /dev/shm";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: the block was made; 1: another error";
}
