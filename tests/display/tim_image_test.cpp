// ".tim" screen images: the mode bits, the palette through the ports, and video page 0.
#include "display/tim_image.h"

#include <gtest/gtest.h>

#include "media_fixture.h"

using namespace tvc_test;
using z80::Mem;
using z80::Ports;

namespace {

class TimImage : public MediaFixture {
 protected:
  // Image returns a file of size bytes filled with fill, with its first 16 bytes zeroed as a
  // header; when the file has room, byte 3 holds mode and bytes 4 to 7 hold the palette values
  // 0x11 to 0x44.
  static std::vector<uint8_t> Image(uint8_t mode, size_t size, uint8_t fill) {
    std::vector<uint8_t> f(size, fill);
    for (size_t i = 0; i < 16 && i < size; ++i) f[i] = 0;
    if (size > 7) {
      f[3] = mode;
      f[4] = 0x11; f[5] = 0x22; f[6] = 0x33; f[7] = 0x44;
    }
    return f;
  }
};

}  // namespace

TEST_F(TimImage, ModeByteSetsOnlyTheModeBitsOfPort6) {
  // Each pair is a mode byte and the port 6 value expected from a start of 0x73: modes 0 to 2 give
  // 0x70 plus the mode, while 3 and 0xFF both give 0x70.
  const std::pair<uint8_t, uint8_t> cases[] = {{0, 0x70}, {1, 0x71}, {2, 0x72}, {3, 0x70}, {0xFF, 0x70}};
  for (auto [mode, port6] : cases) {
    Ports[6] = 0x73;   // bit 7 clear: a write through the dispatch would strobe the printer
    Ports[0x59] = 0xBF;
    WriteMedia("m.tim", Image(mode, 16400, 0));
    ASSERT_TRUE(Media::LoadTIM("m.tim"));
    EXPECT_EQ(Ports[6], port6) << int(mode);
    EXPECT_EQ(Ports[0x59], 0xBF) << "port 6 is set as a latch, without the dispatch";
  }
}

TEST_F(TimImage, PaletteGoesOutThroughThePalettePorts) {
  WriteMedia("p.tim", Image(2, 16400, 0));
  ASSERT_TRUE(Media::LoadTIM("p.tim"));
  EXPECT_EQ(Ports[0x60], 0x11);
  EXPECT_EQ(Ports[0x61], 0x22);
  EXPECT_EQ(Ports[0x62], 0x33);
  EXPECT_EQ(Ports[0x63], 0x44);
}

TEST_F(TimImage, PageDataFillsAsMuchOfVideoPage0AsTheFileHolds) {
  struct Case {
    size_t size;
    size_t filled;
  };
  // Each case is a file size and the page bytes expected filled: 16400 is the 16-byte header plus
  // 16384 page bytes, 1040 fills 1024, 16 fills none, and 20000 still stops at 0x4000.
  const Case cases[] = {{16400, 16384}, {1040, 1024}, {16, 0}, {20000, 16384}};
  for (const Case& c : cases) {
    // Presetting page 0 to 0xEE and the byte past it to 0x5A makes any unwritten byte or overrun
    // show.
    std::fill_n(Mem.begin() + 0x10000, 0x4000, 0xEE);
    Mem[0x14000] = 0x5A;
    WriteMedia("v.tim", Image(0, c.size, 0x3C));
    ASSERT_TRUE(Media::LoadTIM("v.tim")) << c.size;
    for (size_t i = 0; i < 0x4000; ++i) ASSERT_EQ(Mem[0x10000 + i], i < c.filled ? 0x3C : 0xEE) << c.size << " at " << i;
    EXPECT_EQ(Mem[0x14000], 0x5A) << "beyond video page 0";
  }
}

TEST_F(TimImage, ShortOrMissingFileChangesNothing) {
  WriteMedia("short.tim", Image(1, 15, 0));
  Ports[6] = 0x03;
  const Machine before = Capture();
  // The 15-byte file is one byte short of the header, and the empty name is tried too; each must
  // fail with one message and leave the captured machine state unchanged.
  for (const char* name : {"short.tim", "missing.tim", ""}) {
    messages_.clear();
    EXPECT_FALSE(Media::LoadTIM(name)) << name;
    EXPECT_TRUE(Capture() == before) << name;
    EXPECT_EQ(messages_.size(), 1u) << name;
  }
}
