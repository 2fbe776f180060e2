// Whole-file reads: a file that cannot be read gives nothing rather than a throw or a partial read.
#include "machine/file_io.h"

#include <gtest/gtest.h>

#include "machine_fixture.h"

using namespace tvc_test;

class FileIo : public MachineFixture {};

TEST_F(FileIo, UnreadablePathsGiveNothing) {
  std::filesystem::create_directory(folder_ / "a_folder");
  for (const char* name : {"a_folder", "missing"}) {
    EXPECT_FALSE(file_io::ReadWhole(folder_ / name)) << name;
    EXPECT_FALSE(file_io::ReadPadded(folder_ / name, 16)) << name;
  }
}

TEST_F(FileIo, ReadPaddedFillsBeyondTheEndWithZero) {
  WriteFile("three", {1, 2, 3});
  EXPECT_EQ(file_io::ReadWhole(folder_ / "three"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(file_io::ReadPadded(folder_ / "three", 5), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
  EXPECT_EQ(file_io::ReadPadded(folder_ / "three", 2), (std::vector<uint8_t>{1, 2}));
}
