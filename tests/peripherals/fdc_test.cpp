// The floppy controller through its ports, as the TVC firmware drives it: drive select, commands,
// sector transfers from a fixture image, status bits and the log lines of every access.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "disk_fixture.h"
#include "machine/ports.h"
#include "peripherals/fdc_log.h"
#include "peripherals/fdc_show.h"

using namespace tvc_test;
using z80::PortIn;
using z80::PortOut;

namespace {

// Each test starts after power-on with the fixture image in drive A and an empty log, so log
// checks see only the test's own accesses.
class Controller : public DiskFixture {
 protected:
  void SetUp() override {
    DiskFixture::SetUp();
    PowerOn();
    image_ = MakeDiskImage();
    ASSERT_TRUE(FDC::LoadDSK(WriteImage("test.dsk", image_)));
    Log().clear();
  }

  // Selects drive A on the side, puts the head over the track and starts reading the sector.
  void StartRead(int track, int side, int sector) {
    // Bit 0 picks drive A and 0x40 turns the motor on; side 1 adds 0x80, giving 0xC1.
    PortOut(0x14, static_cast<uint8_t>(0x41 | side << 7));
    PortOut(0x11, static_cast<uint8_t>(track));
    // 0x18 is Seek with bit 3 set, which loads the head; the head moves to the value just written
    // to the track register.
    PortOut(0x10, 0x18);
    PortOut(0x12, static_cast<uint8_t>(sector));
    PortOut(0x10, 0x88);
  }

  std::vector<uint8_t> ReadBytes(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.push_back(PortIn(0x13));
    return bytes;
  }

  std::vector<uint8_t> SectorOfImage(int track, int side, int sector) const {
    // Sectors count from 1 and both sides of a track sit together: track 3, side 1, sector 5
    // starts at ((3*2+1)*9+4)*512 = 34304.
    const size_t start = static_cast<size_t>(((track * 2 + side) * 9 + sector - 1) * 512);
    return {image_.begin() + static_cast<long>(start), image_.begin() + static_cast<long>(start) + 512};
  }

  std::vector<uint8_t> image_;
};

}  // namespace

TEST_F(Controller, InterfaceLatchSelectsTheHighestDriveAndSetsItsBits) {
  // The rows read the latch as: the highest of bits 0 to 3 picks the drive, 0x10 head, 0x20
  // density, 0x40 motor, 0x80 side; so 0x2C gives drive 3 with density, and 0x94 drive 2 with head
  // and side.
  struct Case { uint8_t value; int drive; uint8_t head, density, motor, side; };
  const Case cases[] = {
      {0x43, 1, 0, 0, 1, 0},   // bits 0 and 1: drive B wins, motor on
      {0x01, 0, 0, 0, 0, 0},
      {0xF1, 0, 1, 1, 1, 1},
      {0x2C, 3, 0, 1, 0, 0},
      {0x94, 2, 1, 0, 0, 1},
      {0x50, 4, 1, 0, 1, 0},   // no drive bit: slot 4 takes the latch bits
  };
  for (const auto& c : cases) {
    PortOut(0x14, c.value);
    EXPECT_EQ(FDC::FDCDrive, c.drive) << int(c.value);
    EXPECT_EQ(FDC::FDCParamReg, c.value);
    EXPECT_EQ(FDC::DriveHead[c.drive], c.head) << int(c.value);
    EXPECT_EQ(FDC::DriveDensity[c.drive], c.density) << int(c.value);
    EXPECT_EQ(FDC::DriveMotor[c.drive], c.motor) << int(c.value);
    EXPECT_EQ(FDC::DriveSide[c.drive], c.side) << int(c.value);
  }
  EXPECT_EQ(z80::Ports[0x14], 0);   // the latch goes to the card only
}

TEST_F(Controller, CommandsByTheirHighBits) {
  struct Case { uint8_t port, command; uint8_t status, hwStatus; const char* log; };
  const Case cases[] = {
      {0x10, 0x08, 0x80, 0x80, "CMD Restore: 0"},
      {0x10, 0x1C, 0x00, 0x80, "CMD Seek: 5"},
      {0x10, 0x2F, 0x55, 0x44, "CMD Step"},
      {0x10, 0x40, 0x55, 0x44, "CMD Step-in"},
      {0x10, 0x7B, 0x55, 0x44, "CMD Step-out"},
      {0x10, 0x88, 0x02, 0x80, "CMD Read Sector"},
      {0x10, 0xA0, 0x40, 0x01, "CMD Write Sector"},
      {0x10, 0xC4, 0x00, 0x81, "CMD Read Address"},
      {0x10, 0xD0, 0x55, 0x44, "CMD Force Interrupt"},
      {0x10, 0xE4, 0x55, 0x44, "CMD Read Track"},
      {0x10, 0xF4, 0x40, 0x01, "CMD Write Track"},
      {0x0C, 0x10, 0x00, 0x80, "CMD Seek: 5"},   // 0x0C to 0x0E reach the command register too
      {0x0E, 0xD8, 0x55, 0x44, "CMD Force Interrupt"},
  };
  // Track 5, sector 1 and the 0x55 and 0x44 status values are set before every command, so each
  // row shows which commands change the statuses and which leave them; Restore logs track 0 and
  // Seek logs the track register's 5.
  for (const auto& c : cases) {
    FDC::FDCTrackReg = 5;
    FDC::FDCSectorReg = 1;
    FDC::FDCStatus = 0x55;
    FDC::FDCHWStatus = 0x44;
    Log().clear();
    PortOut(c.port, c.command);
    EXPECT_EQ(FDC::FDCStatus, c.status) << c.log;
    EXPECT_EQ(FDC::FDCHWStatus, c.hwStatus) << c.log;
    EXPECT_EQ(FDC::FDCCommandReg, c.command);
    EXPECT_EQ(Log(), std::vector<std::string>{c.log});
  }
}

// Every command byte against the controller's table of high-bit ranges.
TEST_F(Controller, EveryCommandByteFollowsTheCommandTable) {
  struct Range {
    int first, last;
    const char* log;
    int status, hwStatus;   // -1: left as it was
  };
  // The ranges run from 0x00 to 0xFF without gap or overlap, so the count of 256 at the end fails
  // if a row is dropped, cut short or widened.
  const Range table[] = {
      {0x00, 0x0F, "CMD Restore: 0", 0x80, 0x80}, {0x10, 0x1F, "CMD Seek: 5", 0x00, 0x80},
      {0x20, 0x3F, "CMD Step", -1, -1},           {0x40, 0x5F, "CMD Step-in", -1, -1},
      {0x60, 0x7F, "CMD Step-out", -1, -1},       {0x80, 0x9F, "CMD Read Sector", 0x02, 0x80},
      {0xA0, 0xBF, "CMD Write Sector", 0x40, 0x01}, {0xC0, 0xCF, "CMD Read Address", 0x00, 0x81},
      {0xD0, 0xDF, "CMD Force Interrupt", -1, -1}, {0xE0, 0xEF, "CMD Read Track", -1, -1},
      {0xF0, 0xFF, "CMD Write Track", 0x40, 0x01},
  };
  PortOut(0x14, 0x01);   // drive A
  int checked = 0;
  for (const Range& range : table) {
    for (int command = range.first; command <= range.last; ++command, ++checked) {
      SCOPED_TRACE(command);
      FDC::FDCTrackReg = 5;
      FDC::FDCSectorReg = 1;
      FDC::FDCStatus = 0x55;
      FDC::FDCHWStatus = 0x44;
      // Drive A starts at track 2 with head value 3, so any command that moves or loads the head
      // shows a change.
      FDC::DriveTrack[0] = 2;
      FDC::DriveHead[0] = 3;
      Log().clear();
      PortOut(0x10, static_cast<uint8_t>(command));
      // Only Restore (below 0x10) and Seek (0x10 to 0x1F) move the head: Restore to track 0 and
      // Seek to the track register's 5, with the head value taken from bit 3 of the command, so
      // 0x1C gives track 5 and head 8.
      const bool moves = command < 0x20;
      EXPECT_EQ(Log(), std::vector<std::string>{range.log});
      EXPECT_EQ(FDC::FDCCommandReg, command);
      EXPECT_EQ(FDC::FDCStatus, range.status < 0 ? 0x55 : range.status);
      EXPECT_EQ(FDC::FDCHWStatus, range.hwStatus < 0 ? 0x44 : range.hwStatus);
      EXPECT_EQ(FDC::FDCTrackReg, command < 0x10 ? 0 : 5);
      EXPECT_EQ(FDC::DriveTrack[0], moves ? (command < 0x10 ? 0 : 5) : 2);
      EXPECT_EQ(FDC::DriveHead[0], moves ? (command & 8) : 3);
    }
  }
  EXPECT_EQ(checked, 256);
}

// Drive B is moved alone; drive A's track and head must stay at their start-up zeros.
TEST_F(Controller, RestoreAndSeekMoveTheSelectedHead) {
  PortOut(0x14, 0x02);            // drive B
  PortOut(0x11, 5);
  PortOut(0x10, 0x10);            // Seek without head load
  EXPECT_EQ(FDC::DriveTrack[1], 5);
  EXPECT_EQ(FDC::DriveHead[1], 0);
  EXPECT_EQ(FDC::FDCTrackReg, 5);
  // Seek leaves the status at 0, while Restore below reports 0x80 on both port 0x10 and port 0x14.
  EXPECT_EQ(PortIn(0x10), 0);

  PortOut(0x10, 0x08);            // Restore with head load
  EXPECT_EQ(FDC::DriveTrack[1], 0);
  EXPECT_EQ(FDC::DriveHead[1], 8);
  EXPECT_EQ(PortIn(0x11), 0);
  EXPECT_EQ(PortIn(0x10), 0x80);
  EXPECT_EQ(PortIn(0x14), 0x80);
  EXPECT_EQ(FDC::DriveTrack[0], 0);   // drive A did not move
  EXPECT_EQ(FDC::DriveHead[0], 0);

  PortOut(0x13, 9);               // the data register plays no part in Seek
  PortOut(0x11, 7);
  PortOut(0x10, 0x18);
  EXPECT_EQ(FDC::DriveTrack[1], 7);
  EXPECT_EQ(FDC::FDCDataReg, 9);
}

// The cases cover the first and second sectors, the second side, and the last sector of track 39.
TEST_F(Controller, ReadSectorDeliversTheSectorOnTheTrackAndSide) {
  struct Case { int track, side, sector; };
  const Case cases[] = {{0, 0, 1}, {0, 0, 2}, {0, 1, 1}, {3, 1, 5}, {20, 0, 9}, {39, 1, 9}};
  for (const auto& c : cases) {
    StartRead(c.track, c.side, c.sector);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 512; ++i) {
      // While bytes remain, the status reads 0x02 and the hardware status 0x80 before every byte.
      EXPECT_EQ(PortIn(0x10), 0x02);
      EXPECT_EQ(PortIn(0x14), 0x80);
      bytes.push_back(PortIn(0x13));
    }
    EXPECT_EQ(bytes, SectorOfImage(c.track, c.side, c.sector)) << c.track << "/" << c.side << "/" << c.sector;
    EXPECT_EQ(PortIn(0x10), 0);
    // After the 512th byte the status is 0 and port 0x14 reads 1, the command-done value.
    EXPECT_EQ(PortIn(0x14), 1);
    EXPECT_EQ(FDC::DriveSector[0], c.sector);
    EXPECT_EQ(PortIn(0x13), bytes[0]);   // the count starts again at the first byte
  }
}

// Stopping after 100 bytes and starting a new read must not leave the count at 100, or the new
// sector would come out shifted.
TEST_F(Controller, ANewReadSectorStartsAtTheFirstByteAfterAnAbandonedOne) {
  StartRead(2, 0, 3);
  ReadBytes(100);
  StartRead(2, 0, 4);
  EXPECT_EQ(ReadBytes(512), SectorOfImage(2, 0, 4));
}

TEST_F(Controller, ASectorNotOnTheDiskIsNotFoundAndReadsZeros) {
  struct Case { int track, side, sector; };
  // Sector 0, sector 10, track 40 and above, and sector 255 all lie outside the 9-sector, 40-track
  // layout.
  const Case cases[] = {{0, 0, 0}, {0, 0, 10}, {40, 0, 1}, {255, 1, 9}, {1, 0, 255}};
  for (const auto& c : cases) {
    StartRead(c.track, c.side, c.sector);
    EXPECT_EQ(PortIn(0x10), FDC::kStatusRecordNotFound) << c.track << "/" << c.sector;
    EXPECT_EQ(PortIn(0x14), FDC::kHWCommandDone);
    // More than a sector's worth is read to show that the zeros go on past 512 bytes.
    const auto bytes = ReadBytes(600);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
  }
}

TEST_F(Controller, DrivesWithoutAnImageReadZeros) {
  // 0x02, 0x04 and 0x08 select drives B, C and D, and 0x00 selects slot 4; none holds an image,
  // yet Read Sector still reports data waiting and hands out zeros.
  for (uint8_t latch : {0x02, 0x04, 0x08, 0x00}) {
    PortOut(0x14, latch);
    PortOut(0x12, 1);
    PortOut(0x10, 0x80);
    EXPECT_EQ(PortIn(0x10), 0x02);
    const auto bytes = ReadBytes(512);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) << int(latch);
  }
}

// The image is never written: a write command ends at once as on a write-protected disk, whatever
// the command before it left standing, and the data written meanwhile goes nowhere.
TEST_F(Controller, WritesEndAtOnceWriteProtected) {
  // The seek or read before each write leaves a data request standing, which the ASSERT checks, so
  // the write is seen to clear it.
  struct Case { const char* before; uint8_t before_command, write_command; const char* log; };
  const Case cases[] = {
      {"after a seek", 0x18, 0xA0, "CMD Write Sector"},
      {"after a read", 0x88, 0xB8, "CMD Write Sector"},
      {"after a seek", 0x18, 0xF0, "CMD Write Track"},
      {"after a read", 0x88, 0xF4, "CMD Write Track"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.log) + " " + c.before);
    PortOut(0x14, 0x41);
    PortOut(0x11, 2);
    PortOut(0x12, 3);
    PortOut(0x10, c.before_command);
    ASSERT_EQ(PortIn(0x14), FDC::kHWDataRequest);
    Log().clear();
    PortOut(0x10, c.write_command);
    EXPECT_EQ(Log(), std::vector<std::string>{c.log});
    // The 512 data bytes arrive after the command has already ended; the image comparison shows
    // that none reached drive A.
    for (int i = 0; i < 512; ++i) PortOut(0x13, 0xA5);
    EXPECT_EQ(PortIn(0x10), 0x40);
    EXPECT_EQ(PortIn(0x14), 0x01);
    EXPECT_TRUE(std::equal(image_.begin(), image_.end(), FDC::Disk[0].begin()));
  }
}

TEST_F(Controller, SingleSidedImageIsLaidOutByItsBootSector) {
  // With one head there is no second side, so track 1 starts at sector index 9, whose first bytes
  // record track 1, side 0, sector 1.
  const auto single = MakeDiskImage({9, 1});
  ASSERT_TRUE(FDC::LoadDSK(WriteImage("single.dsk", single)));
  StartRead(1, 0, 1);
  const auto bytes = ReadBytes(3);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 0, 1}));
  StartRead(1, 1, 1);                         // no second side
  EXPECT_EQ(PortIn(0x10), FDC::kStatusRecordNotFound);
}

TEST_F(Controller, UnusableBootSectorLeavesTheStandardLayout) {
  auto image = MakeDiskImage({9, 2});
  // A zero sector size makes the boot sector unusable, so reads fall back to nine sectors and two
  // sides, and track 4, side 1, sector 7 still reads its own marker bytes.
  image[11] = image[12] = 0;                  // no sector size
  ASSERT_TRUE(FDC::LoadDSK(WriteImage("blank.dsk", image)));
  StartRead(4, 1, 7);
  EXPECT_EQ(ReadBytes(3), (std::vector<uint8_t>{4, 1, 7}));
}

// Each access logs one line: the track write shows 0x0A as an unpadded "A", and the data read
// shows the byte count after the read, then the byte in hex and as a character.
TEST_F(Controller, EveryAccessLogsItsLine) {
  StartRead(0, 0, 1);
  Log().clear();
  PortIn(0x10);
  PortIn(0x14);
  PortIn(0x11);
  PortIn(0x12);
  PortOut(0x13, 0xFF);
  PortOut(0x11, 0x0A);
  PortOut(0x12, 0x1B);
  PortOut(0x14, 0x43);
  PortOut(0x14, 0x41);
  PortIn(0x13);
  const std::vector<std::string> expected = {
      "Read Status REG: 2", "Read HW status REG:80", "Read Track:0", "Read Sector:1",
      "Write Data: FF", "Write Track REG A", "Write Sector REG: 1B", "Write Parameter REG: 43",
      "Write Parameter REG: 41", "Read Data: 1-E9 : \xC3\xA9"};   // the boot sector's jump byte, é
  EXPECT_EQ(Log(), expected);

  // After the first byte, 510 more bring the count to 511, so the next read is the 512th.
  ReadBytes(510);
  Log().clear();
  PortIn(0x13);
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].rfind("Read Data: 0-", 0), 0u) << Log()[0];   // the 512th byte ends the count
}

TEST_F(Controller, TheLogIsClearedOnlyAboveItsLimit) {
  // A log of exactly kLogLimit lines survives TrimLog; the line that one more access adds takes it
  // past the limit, and the whole log is emptied.
  Log().assign(FDC::kLogLimit, "line");
  FDC::TrimLog();
  EXPECT_EQ(Log().size(), FDC::kLogLimit);
  PortIn(0x10);   // its line is one too many
  EXPECT_TRUE(Log().empty());
}

TEST_F(Controller, FddFrameShowsRegistersAndLampsOfDrivesAAndB) {
  PortOut(0x14, 0x43);            // drive B, motor
  PortOut(0x11, 6);
  PortOut(0x10, 0x18);            // Seek with head load on B
  PortOut(0x12, 2);
  PortOut(0x10, 0x88);
  PortIn(0x13);
  // FDCShow gives the registers as decimal strings: hardware status 0x80 is "128", command 0x88 is
  // "136" and latch 0x43 is "67".
  const FDC::FddFrame frame = FDC::FDCShow();
  EXPECT_EQ(frame.status, "2");
  EXPECT_EQ(frame.hwStatus, "128");
  EXPECT_EQ(frame.command, "136");
  EXPECT_EQ(frame.parameter, "67");
  EXPECT_EQ(frame.track, "6");
  EXPECT_EQ(frame.sector, "2");
  EXPECT_EQ(frame.data, "0");     // drive B holds no image
  const auto& a = frame.drives[0];
  const auto& b = frame.drives[1];
  // The lamps follow latch 0x43: drive B is selected with its motor on and its head loaded by the
  // seek's bit 3, with density and side clear, while drive A stays dark at track 0.
  EXPECT_EQ(a.selected, FDC::kLampOff);
  EXPECT_EQ(b.selected, FDC::kLampOn);
  EXPECT_EQ(b.motor, FDC::kLampOn);
  EXPECT_EQ(b.head, FDC::kLampOn);
  EXPECT_EQ(b.density, FDC::kLampOff);
  EXPECT_EQ(b.side, FDC::kLampOff);
  EXPECT_EQ(a.motor, FDC::kLampOff);
  EXPECT_EQ(b.track, "6");
  EXPECT_EQ(b.sector, "2");
  EXPECT_EQ(a.track, "0");
}

// PowerOn leaves a read half done: the status stays 0x02, the count stays at 10, and the next 502
// bytes finish the sector from byte 10.
TEST_F(Controller, ResetAndPowerOnLeaveTheController) {
  StartRead(3, 1, 5);
  ReadBytes(10);
  PowerOn();
  EXPECT_EQ(FDC::FDCStatus, 0x02);
  EXPECT_EQ(FDC::FDCByteCount, 10);
  EXPECT_EQ(FDC::DriveTrack[0], 3);
  const auto sector = SectorOfImage(3, 1, 5);
  EXPECT_EQ(ReadBytes(502), std::vector<uint8_t>(sector.begin() + 10, sector.end()));
}
