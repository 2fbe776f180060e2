// The demo firmware: its images load as the ROM loader expects and it runs on a reference Z80.
#include <gtest/gtest.h>
#include <z80ex/z80ex.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "machine/machine_fixture.h"
#include "machine/paging.h"
#include "machine/ports.h"

using namespace tvc_test;
using z80::Mem;
using z80::Ports;

namespace {

constexpr int kFrame = 62500;
constexpr int kRow = 64;
constexpr int kStartUpFrames = 16;  // clearing the video page and drawing take about 13 frames
constexpr int kBeepFrames = 9;      // a beep lasts about 7.5 frames

// Runs the firmware on the reference processor library, through the machine's own memory and
// port routines, with the sound-timer interrupt source driven as the run loop drives it.
class ReferenceCpu {
 public:
  ReferenceCpu() {
    cpu_ = z80ex_create(Read, this, Write, this, In, this, Out, this, Vector, this);
    z80ex_reset(cpu_);
  }
  ~ReferenceCpu() { z80ex_destroy(cpu_); }
  ReferenceCpu(const ReferenceCpu&) = delete;
  ReferenceCpu& operator=(const ReferenceCpu&) = delete;

  void RunFrames(int frames) {
    for (int64_t left = static_cast<int64_t>(frames) * kFrame; left > 0;) {
      int dt = z80ex_step(cpu_);
      if (z80::IntReq && z80ex_int_possible(cpu_)) {
        dt += z80ex_int(cpu_);
        ++interrupts;
      }
      left -= dt;
      HW::SoundCounter -= dt;
      if (HW::SoundCounter <= 0) {
        HW::SoundCounter = (4096 - (Ports[5] & 15) * 256 - Ports[4]) * 16;
        if (Controls::TVCmon::Check3 && (Ports[5] & 0x20)) Ports[0x59] &= ~0x10;
      }
      z80::FrameT = (z80::FrameT + dt) % kFrame;
      if ((Ports[0x59] & 0x1F) != 0x1F && z80ex_get_reg(cpu_, regIFF1)) z80::IntReq = 1;
    }
  }

  int InterruptMode() { return z80ex_get_reg(cpu_, regIM); }

  std::vector<std::pair<uint8_t, uint8_t>> outs;   // every OUT: port, value
  int interrupts = 0;

 private:
  static Z80EX_BYTE Read(Z80EX_CONTEXT*, Z80EX_WORD address, int, void*) { return z80::MemRead(address); }
  static void Write(Z80EX_CONTEXT*, Z80EX_WORD address, Z80EX_BYTE value, void*) { z80::MemWrite(address, value); }
  static Z80EX_BYTE In(Z80EX_CONTEXT*, Z80EX_WORD port, void*) { return z80::PortIn(port & 0xFF); }
  static void Out(Z80EX_CONTEXT*, Z80EX_WORD port, Z80EX_BYTE value, void* self) {
    static_cast<ReferenceCpu*>(self)->outs.emplace_back(port & 0xFF, value);
    z80::PortOut(port & 0xFF, value);
  }
  static Z80EX_BYTE Vector(Z80EX_CONTEXT*, void*) { return 0xFF; }

  Z80EX_CONTEXT* cpu_;
};

// The colour index of the left and the right pixel of a 16-colour video byte.
std::pair<int, int> PixelColours(uint8_t b) {
  auto bit = [b](int n) { return (b >> n) & 1; };
  int left = bit(1) + 2 * bit(5) + 4 * bit(3);
  int right = bit(0) + 2 * bit(4) + 4 * bit(2);
  if (left && bit(7)) left += 8;
  if (right && bit(6)) right += 8;
  return {left, right};
}

uint8_t Screen(int y, int x) { return Mem[0x10000 + y * kRow + x]; }

constexpr uint8_t kKeyLit = 0xFC;     // yellow
constexpr uint8_t kKeyUnlit = 0x3F;   // light grey
uint8_t KeySquare(int row, int bit) { return Screen(160 + 8 * row + 2, 8 * bit + 3); }

// The firmware in the program folder, as either ROM set.
class DemoFirmware : public MachineFixture, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    for (const auto& file : std::filesystem::directory_iterator(TVC_DEMO_FIRMWARE))
      if (file.path().extension() == ".rom")
        std::filesystem::copy_file(file.path(), folder_ / file.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    Controls::TScreen::xBasic = GetParam();
    PowerOn();
  }
  void TearDown() override {
    Controls::TScreen::xBasic = false;
    MachineFixture::TearDown();
  }
};

uint16_t WordAt(uint16_t address) { return z80::MemRead(address) | z80::MemRead(address + 1) << 8; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothRomSets, DemoFirmware, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Basic22" : "Basic12"; });

TEST_P(DemoFirmware, ImagesHaveTheRomSizesAndVectors) {
  const std::filesystem::path dir = TVC_DEMO_FIRMWARE;
  for (const char* name : {"TVC12_D4.rom", "TVC12_D3.rom", "TVC12_D7.rom", "TVC22_D6.rom", "TVC22_D4.rom",
                           "TVC22_D7.rom"})
    EXPECT_EQ(std::filesystem::file_size(dir / name), 0x2000u) << name;
  EXPECT_EQ(std::filesystem::file_size(dir / "varsk.rom"), 0x8000u);
  EXPECT_TRUE(messages_.empty());

  // Reset vector: DI, LD SP,nn, JP into the first half. IM 1 entry: JP into the first half.
  EXPECT_EQ(z80::MemRead(0x0000), 0xF3);
  EXPECT_EQ(z80::MemRead(0x0001), 0x31);
  EXPECT_EQ(z80::MemRead(0x0004), 0xC3);
  EXPECT_LT(WordAt(0x0005), 0x2000);
  EXPECT_GT(WordAt(0x0005), 0x0068 - 1);
  EXPECT_EQ(z80::MemRead(0x0038), 0xC3);
  EXPECT_GT(WordAt(0x0039), 0x0068 - 1);
  EXPECT_LT(WordAt(0x0039), 0x2000);
  EXPECT_EQ(z80::MemRead(0x0066), 0xED);   // RETN
  EXPECT_EQ(z80::MemRead(0x0067), 0x45);

  // The sound card's page 3 is empty, and the extension ROM names its set.
  for (int i = 0x30000; i < 0x32000; ++i) ASSERT_EQ(Mem[i], 0) << i;
  const std::string banner = GetParam() ? "ROM SET 2.2" : "ROM SET 1.2";
  const std::string ext(reinterpret_cast<const char*>(&Mem[0x1E000]), 0x2000);
  EXPECT_NE(ext.find(banner), std::string::npos);
}

TEST_P(DemoFirmware, DrawsBarsBannerAndKeySquaresAndAnimates) {
  ReferenceCpu cpu;
  cpu.RunFrames(kStartUpFrames);
  EXPECT_EQ(Ports[2], 0xC0);
  EXPECT_EQ(Ports[6], 0xBE);   // 16-colour mode
  EXPECT_EQ(HW::CRTCReg[1], 64);
  EXPECT_EQ(HW::CRTCReg[6], 60);
  EXPECT_EQ(cpu.InterruptMode(), 1);

  const int bright[8] = {15, 14, 11, 10, 13, 12, 9, 0};
  const int dim[8] = {7, 6, 3, 2, 5, 4, 1, 0};
  for (int bar = 0; bar < 8; ++bar) {
    for (int x = 8 * bar; x < 8 * bar + 8; ++x) {
      EXPECT_EQ(PixelColours(Screen(8, x)), std::make_pair(bright[bar], bright[bar])) << x;
      EXPECT_EQ(PixelColours(Screen(71, x)), std::make_pair(bright[bar], bright[bar])) << x;
      EXPECT_EQ(PixelColours(Screen(72, x)), std::make_pair(dim[bar], dim[bar])) << x;
      EXPECT_EQ(PixelColours(Screen(103, x)), std::make_pair(dim[bar], dim[bar])) << x;
    }
  }

  // Banner lines: white on row 112 on, cyan on row 136 on; each glyph row covers two video rows.
  auto lit = [](int top, uint8_t colour) {
    int count = 0;
    for (int y = top; y < top + 16; ++y)
      for (int x = 0; x < kRow; ++x) {
        const uint8_t b = Screen(y, x);
        EXPECT_EQ(b & ~colour, 0) << y << "," << x;
        EXPECT_EQ(b, Screen(y - (y - top) % 2, x)) << y << "," << x;
        count += b != 0;
      }
    return count;
  };
  EXPECT_GT(lit(112, 0xFF), 100);
  EXPECT_GT(lit(136, 0xF3), 80);

  for (int row = 0; row < 9; ++row)
    for (int bit = 0; bit < 8; ++bit) EXPECT_EQ(KeySquare(row, bit), kKeyUnlit) << row << "," << bit;

  // The sound-timer interrupt is acknowledged (OUT 7) and moves the block along the top strip.
  auto block = [] {
    for (int x = 0; x < kRow; ++x)
      if (Screen(0, x) == 0xFF) return x;
    return -1;
  };
  const int before = block();
  ASSERT_GE(before, 0);
  cpu.RunFrames(2);
  EXPECT_NE(block(), before);
  EXPECT_GE(cpu.interrupts, 3);
  EXPECT_EQ(z80::IntReq, 0);
}

TEST_P(DemoFirmware, EveryPortSixWriteKeepsStrobeHighAndVolumeOn) {
  ReferenceCpu cpu;
  HW::KeyMatrix[5] = 0x10;   // a key press adds a beep
  cpu.RunFrames(4);
  int writes = 0;
  for (auto [port, value] : cpu.outs) {
    if (port != 6) continue;
    ++writes;
    EXPECT_TRUE(value & 0x80) << int(value);
    EXPECT_NE((value >> 2) & 15, 0) << int(value);
  }
  EXPECT_GE(writes, 1);
  EXPECT_EQ(Ports[0x59] & 0x80, 0x80);   // no printer strobe
}

TEST_P(DemoFirmware, HeldKeyLightsItsSquareAndBeeps) {
  ReferenceCpu cpu;
  cpu.RunFrames(kStartUpFrames + kBeepFrames);   // the start-up beep is over
  EXPECT_EQ(Ports[5] & 0x10, 0);

  struct Key { int row, bit; };
  for (Key key : {Key{0, 0}, Key{2, 4}, Key{8, 6}}) {
    HW::KeyMatrix[key.row] = static_cast<uint8_t>(1 << key.bit);
    cpu.RunFrames(1);
    for (int row = 0; row < 9; ++row)
      for (int bit = 0; bit < 8; ++bit)
        EXPECT_EQ(KeySquare(row, bit), row == key.row && bit == key.bit ? kKeyLit : kKeyUnlit)
            << key.row << "," << key.bit << ": " << row << "," << bit;
    EXPECT_EQ(Ports[5] & 0x10, 0x10) << "beeping";
    HW::KeyMatrix[key.row] = 0;
    cpu.RunFrames(kBeepFrames);
    EXPECT_EQ(KeySquare(key.row, key.bit), kKeyUnlit);
    EXPECT_EQ(Ports[5] & 0x10, 0) << "beep ended";
  }
}
