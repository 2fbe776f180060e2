// Cassette images: the header of each range, loading into RAM with the BASIC pointers, refusals.
#include "display/cassette_image.h"

#include <gtest/gtest.h>

#include "machine/paging.h"
#include "media_fixture.h"

using namespace tvc_test;
using z80::Mem;

namespace {

class CassetteImage : public MediaFixture {
 protected:
  // BASIC runs with RAM in pages 0 to 2 (port 2 = 0x70).
  void SetUp() override {
    MediaFixture::SetUp();
    z80::Ports[2] = 0x70;
    z80::RebuildPageTable();
  }

  static uint16_t RamWord(uint16_t at) { return static_cast<uint16_t>(Mem[at] | Mem[at + 1] << 8); }

  static void FillProgram(uint16_t from, uint16_t to) {
    for (uint32_t a = from; a < to; ++a) Mem[a] = static_cast<uint8_t>(a * 7 + 1);
  }
};

}  // namespace

TEST_F(CassetteImage, WorkedExampleSavesAndLoadsBack) {
  FillProgram(0x19EF, 0x1A00);
  ASSERT_TRUE(Media::SaveCAS("prog", {0x19EF, 0x1A00}));
  const auto f = ReadMedia("prog.cas");
  ASSERT_EQ(f.size(), 161u);
  EXPECT_EQ(f[0], 0x11);
  EXPECT_EQ(f[1], 0);
  EXPECT_EQ(f[2] | f[3] << 8, 1);
  EXPECT_EQ(f[4], 33);
  EXPECT_EQ(f[129], 1);
  EXPECT_EQ(f[130] | f[131] << 8, 17);
  for (size_t i = 5; i < 129; ++i) ASSERT_EQ(f[i], 0) << i;
  for (size_t i = 132; i < 144; ++i) ASSERT_EQ(f[i], 0) << i;
  for (size_t i = 0; i < 17; ++i) ASSERT_EQ(f[144 + i], Mem[0x19EF + i]) << i;

  const std::vector<uint8_t> program(Mem.begin() + 0x19EF, Mem.begin() + 0x1A00);
  PowerOn();
  ASSERT_TRUE(Media::LoadCAS("prog.cas"));
  EXPECT_EQ(std::vector<uint8_t>(Mem.begin() + 0x19EF, Mem.begin() + 0x1A00), program);
  EXPECT_EQ(RamWord(0x1722), 0x19EF);
  EXPECT_EQ(RamWord(0x1726), 0x1A00);
  EXPECT_EQ(Mem[0x1A00], 0);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(CassetteImage, HeaderFieldsOfEachRange) {
  struct Case {
    int64_t start, end;
    size_t size;
    uint8_t blocksLow, blocksHigh, lastBlock, bodyLow, bodyHigh;
  };
  const Case cases[] = {
      {0x2000, 0x2000, 144, 1, 0, 16, 0, 0},           // start equal to end
      {0x2000, 0x2000 - 10, 144, 1, 0, 6, 0xF6, 0},    // end below start: quotient 0 in the high byte
      {0x2000, 0x2000 - 300, 144, 0xFF, 0, 0xE4, 0xD4, 0xFF},  // a negative file length too
      {0x19EF, 0xFFFF, 144 + 0xE610, 0xCD, 0x01, 32, 0x10, 0xE6},   // the largest range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end - c.start);
    ASSERT_TRUE(Media::SaveCAS("range", {c.start, c.end}));
    const auto f = ReadMedia("range.cas");
    ASSERT_EQ(f.size(), c.size);
    EXPECT_EQ(f[2], c.blocksLow);
    EXPECT_EQ(f[3], c.blocksHigh);
    EXPECT_EQ(f[4], c.lastBlock);
    EXPECT_EQ(f[130], c.bodyLow);
    EXPECT_EQ(f[131], c.bodyHigh);
  }
}

TEST_F(CassetteImage, BodyIsReadThroughTheCurrentPaging) {
  // With port 2 bit 5 clear, page 2 shows video page 0: the image takes what the processor sees.
  Mem[0x10000] = 0xAB;
  Mem[0x8000] = 0x01;
  z80::Ports[2] = 0x00;
  z80::RebuildPageTable();
  ASSERT_TRUE(Media::SaveCAS("paged", {0x8000, 0x8001}));
  EXPECT_EQ(ReadMedia("paged.cas").at(144), 0xAB);
}

TEST_F(CassetteImage, AddressBoxesAreReadAsNumbersAndBounded) {
  struct Case {
    const char* start;
    const char* end;
    int64_t wantStart, wantEnd;
  };
  const Case cases[] = {
      {"6639", "6656", 6639, 6656},
      {"100", "7000", 6639, 7000},           // a start below the program area is raised
      {"70000", "99999", 0xFFFF, 0xFFFF},    // both lowered to the top of RAM
      {"  8000abc", "8000.5", 8000, 8000},   // numeric prefix; halves round to even
      {"8001.5", "-5", 8002, -5},            // the end is never raised
      {"", "x12", 6639, 0},                  // no number reads as 0
      {"1e400", "-1e400", 0xFFFF, INT32_MIN},  // beyond 32 bits: kept to the signed range
      {"inf", "1e-400", 6639, 0},
  };
  for (const Case& c : cases) {
    const Media::CasRange range = Media::ReadCasRange(c.start, c.end);
    EXPECT_EQ(range.start, c.wantStart) << c.start;
    EXPECT_EQ(range.end, c.wantEnd) << c.end;
  }
}

TEST_F(CassetteImage, HugeReversedRangeWritesOnlyTheHeader) {
  ASSERT_TRUE(Media::SaveCAS("neg", Media::ReadCasRange("0", "-99999999999")));
  EXPECT_EQ(ReadMedia("neg.cas").size(), 144u);
}

TEST_F(CassetteImage, SaveFrameShowsThePointerWords) {
  Mem[0x1722] = 0xEF; Mem[0x1723] = 0x19;
  Mem[0x1726] = 0x34; Mem[0x1727] = 0x12;
  Mem[0x1720] = 0x00; Mem[0x1721] = 0x80;
  const Media::CasPointers p = Media::ReadCasPointers();
  EXPECT_EQ(p.start, 0x19EF);
  EXPECT_EQ(p.end, 0x1234);
  EXPECT_EQ(p.word1720, 0x8000);
}

TEST_F(CassetteImage, HeaderOnlyFileSetsBothPointersToTheStart) {
  Mem[0x19EF] = 0x77;
  WriteMedia("empty.cas", std::vector<uint8_t>(144, 0));
  ASSERT_TRUE(Media::LoadCAS("empty.cas"));
  EXPECT_EQ(RamWord(0x1722), 0x19EF);
  EXPECT_EQ(RamWord(0x1726), 0x19EF);
  EXPECT_EQ(Mem[0x19EF], 0x77);
}

TEST_F(CassetteImage, LargestBodyFillsRamToItsTop) {
  std::vector<uint8_t> file(144 + 0xE611, 0x5C);
  WriteMedia("full.cas", file);
  ASSERT_TRUE(Media::LoadCAS("full.cas"));
  EXPECT_EQ(Mem[0xFFFF], 0x5C);
  EXPECT_EQ(Mem[0x10000], 0);   // video page 0 is not touched
  EXPECT_EQ(RamWord(0x1726), 0x0000);   // the end 0x10000 keeps its low 16 bits
}

TEST_F(CassetteImage, RefusedFilesChangeNothing) {
  WriteMedia("short.cas", std::vector<uint8_t>(143, 1));
  WriteMedia("huge.cas", std::vector<uint8_t>(144 + 0xE612, 2));
  FillProgram(0x1700, 0x2000);
  const Machine before = Capture();
  for (const char* name : {"short.cas", "huge.cas", "missing.cas", ""}) {
    messages_.clear();
    EXPECT_FALSE(Media::LoadCAS(name)) << name;
    EXPECT_TRUE(Capture() == before) << name;
    EXPECT_EQ(messages_.size(), 1u) << name;
  }
}

TEST_F(CassetteImage, LoaderYieldsFirstUnlessPagingIs70) {
  int yields = 0;
  hooks::installed.Yield = [&yields] { ++yields; };
  WriteMedia("y.cas", std::vector<uint8_t>(150, 3));
  z80::Ports[2] = 0x73;
  z80::RebuildPageTable();
  Media::LoadCAS("y.cas");
  EXPECT_EQ(yields, 0);
  z80::Ports[2] = 0x20;
  z80::RebuildPageTable();
  Media::LoadCAS("y.cas");
  EXPECT_EQ(yields, 1);
}
