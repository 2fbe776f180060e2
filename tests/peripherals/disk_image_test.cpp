// Loading disk images into drive A: the "Disk info" fields, the status, and images that are
// missing, empty, short, long or unreadable.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "disk_fixture.h"
#include "machine/ports.h"

using namespace tvc_test;

namespace {

// Drive A is filled with 0x5A and the status set to 0x11 before each test, so a load that fails
// can be told apart from one that wrote zeros or reset the status.
class DiskImages : public DiskFixture {
 protected:
  // Drive A's disk before each load: every byte 0x5A, and a status the load must leave or set.
  void SetUp() override {
    DiskFixture::SetUp();
    FDC::Disk[0].fill(0x5A);
    FDC::FDCStatus = 0x11;
  }

  bool DriveAKeptItsDisk() const {
    return std::all_of(FDC::Disk[0].begin(), FDC::Disk[0].end(), [](uint8_t b) { return b == 0x5A; });
  }

  static std::vector<std::string> DiskInfoLabels() {
    namespace M = Controls::TVCmon;
    // The six "Disk info" fields, in the order the tests compare them.
    return {M::Label116, M::Label118, M::Label120, M::Label122, M::Label124, M::Label126};
  }
};

}  // namespace

TEST_F(DiskImages, LoadFillsDriveAAndDiskInfo) {
  const auto image = MakeDiskImage();
  ASSERT_TRUE(FDC::LoadDSK(WriteImage("good.dsk", image)));
  EXPECT_TRUE(std::equal(image.begin(), image.end(), FDC::Disk[0].begin()));
  EXPECT_EQ(FDC::FDCStatus, 0x80);
  // The OEM name's byte 0xE9 appears in its two-byte UTF-8 form; 720 is the total at offset 19,
  // 253 is the media byte 0xFD, and 9 and 2 are the per-track and head fields.
  EXPECT_EQ(DiskInfoLabels(), (std::vector<std::string>{"TVC-DOS\xC3\xA9", "512", "720", "253", "9", "2"}));
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(Log().empty());   // loading is not a register access
}

TEST_F(DiskImages, TotalSectorsFromTheLongFieldWhenTheShortOneIsZero) {
  auto image = MakeDiskImage();
  // With the 16-bit total at offsets 19 and 20 zeroed, the count is read little-endian from offset
  // 32 onward.
  image[19] = image[20] = 0;
  image[32] = 0x40;
  image[33] = 0x0B;
  image[34] = 0x01;   // 0x010B40 = 68416
  ASSERT_TRUE(FDC::LoadDSK(WriteImage("big.dsk", image)));
  EXPECT_EQ(Controls::TVCmon::Label120, "68416");
}

TEST_F(DiskImages, LongerFileGivesItsFirst360KB) {
  auto image = MakeDiskImage();
  // The 1000 extra bytes of 0xEE lie past the disk and must not reach drive A.
  image.resize(FDC::kDiskSize + 1000, 0xEE);
  ASSERT_TRUE(FDC::LoadDSK(WriteImage("long.dsk", image)));
  EXPECT_TRUE(std::equal(FDC::Disk[0].begin(), FDC::Disk[0].end(), image.begin()));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DiskImages, MissingOrEmptyFileChangesNothingSilently) {
  WriteFile("empty.dsk", {});
  for (const auto& path : {folder_ / "missing.dsk", folder_ / "empty.dsk"}) {
    // Both paths return false without a message and leave the 0x5A fill, status 0x11 and empty
    // labels as SetUp made them.
    EXPECT_FALSE(FDC::LoadDSK(path.string()));
    EXPECT_TRUE(DriveAKeptItsDisk());
    EXPECT_EQ(FDC::FDCStatus, 0x11);
    EXPECT_EQ(Controls::TVCmon::Label118, "");
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DiskImages, NonFilesAreReportedAndDriveAKeepsItsDisk) {
  std::filesystem::create_directory(folder_ / "folder.dsk");
  // A folder and a symlink to the endless /dev/zero must be refused by name rather than read.
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.dsk");
  for (const char* name : {"folder.dsk", "zero.dsk"}) {
    messages_.clear();
    EXPECT_FALSE(FDC::LoadDSK((folder_ / name).string()));
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text, std::string(name) + " is not a file");
    EXPECT_EQ(messages_[0].title, "Error");
    EXPECT_TRUE(DriveAKeptItsDisk());
    EXPECT_EQ(FDC::FDCStatus, 0x11);
    EXPECT_EQ(Controls::TVCmon::Label118, "");
  }
}

TEST_F(DiskImages, AShortImageLoadsWhatItHoldsAndTheRestOfTheDiskIsZero) {
  auto image = MakeDiskImage();
  image.resize(FDC::kDiskSize / 2);   // a single-sided disk
  FDC::Disk[0].fill(0x5A);
  // Half an image is a single-sided disk; the bytes it lacks come out as zeros rather than the
  // 0x5A fill, while the sector total still shows the boot sector's 720.
  EXPECT_TRUE(FDC::LoadDSK(WriteImage("single.dsk", image)));
  EXPECT_TRUE(std::equal(image.begin(), image.end(), FDC::Disk[0].begin()));
  EXPECT_TRUE(std::all_of(FDC::Disk[0].begin() + FDC::kDiskSize / 2, FDC::Disk[0].end(), [](uint8_t b) { return b == 0; }));
  EXPECT_EQ(Controls::TVCmon::Label120, "720");
  EXPECT_TRUE(messages_.empty());
}

TEST_F(DiskImages, AnImageFarLargerThanADiskIsReadNoFurtherThanTheDisk) {
  const std::string path = WriteImage("huge.dsk", MakeDiskImage());
  // The file grows to 1 GiB past the image's bytes; the load still succeeds and drive A holds
  // exactly the image, so reading stops at the disk's size.
  std::filesystem::resize_file(path, uint64_t{1} << 30);   // sparse beyond the disk
  EXPECT_TRUE(FDC::LoadDSK(path));
  const auto image = MakeDiskImage();
  EXPECT_TRUE(std::equal(FDC::Disk[0].begin(), FDC::Disk[0].end(), image.begin()));
}

// Start-up loads "default.dsk" from the current directory after the machine is built.
TEST_F(DiskImages, StartUpWithDefaultImage) {
  const auto previous = std::filesystem::current_path();
  // The relative name "default.dsk" then resolves in the test folder; the old directory is
  // restored before any check runs.
  std::filesystem::current_path(folder_);
  WriteImage("default.dsk", MakeDiskImage());
  // Zeroing the status first means the 0x80 read through port 0x10 can only come from the load.
  FDC::FDCStatus = 0;
  PowerOn();
  FDC::LoadDSK("default.dsk");
  std::filesystem::current_path(previous);

  EXPECT_EQ(z80::PortIn(0x10), 0x80);
  EXPECT_EQ(z80::PortIn(0x14), 0);
  EXPECT_EQ(Controls::TVCmon::Label120, "720");
  EXPECT_EQ(Controls::TVCmon::Label116, "TVC-DOS\xC3\xA9");
}
