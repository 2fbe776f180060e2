// The cassette recorder: playback bits and their sound events, refused files, output runs and the
// "save.wav" recording read back by sox and by the tape itself.
#include <cstdio>

#include "machine/file_io.h"
#include "machine/ports.h"
#include "sound/tvc_sound.h"
#include "tape_fixture.h"

namespace tvc_test {
namespace {

using Tape::TapeIn;
using Tape::TapeOpen;
using Tape::TapeOut;
using Tape::TapeRewind;

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

using TapePlayback = TapeFixture;

TEST_F(TapePlayback, SampleBytesBecomeBitsFromTheHeaderOnAndFromTheFirstSampleAfterARewind) {
  struct Case { uint8_t sample; int bit; };
  const Case cases[] = {{0, 0}, {89, 0}, {90, 0}, {91, 1}, {135, 1}, {180, 1}, {255, 1}, {30, 0}, {220, 1}};
  std::vector<uint8_t> samples;
  for (const Case& c : cases) samples.push_back(c.sample);
  WriteFile("bits.wav", Wav(samples));
  ASSERT_TRUE(TapeOpen("bits.wav"));

  // Straight after opening, the first 44 reads are the header: "RIFF" reads 0 0 0 0.
  EXPECT_EQ(ReadBits(4), (std::vector<int>{0, 0, 0, 0}));
  ReadBits(40);
  for (const Case& c : cases) EXPECT_EQ(TapeIn(), c.bit) << "sample " << int(c.sample);

  TapeRewind();
  for (const Case& c : cases) EXPECT_EQ(TapeIn(), c.bit) << "after rewind, sample " << int(c.sample);
  EXPECT_EQ(ReadBits(3), (std::vector<int>{0, 0, 0})) << "the end of the tape reads 0";
  EXPECT_TRUE(messages_.empty());
}

TEST_F(TapePlayback, EachReadMarksItsLevelInTheSlotOfItsFramePosition) {
  WriteFile("hl.wav", Wav({255, 0, 255, 200}));
  ASSERT_TRUE(TapeOpen("hl.wav"));
  TapeRewind();
  struct Case { int32_t tstates; int slot; uint8_t mark; };
  const Case cases[] = {{0, 0, 17}, {1000, 7, 16}, {62499, 440, 17}, {62510, 440, 17}, {62400, 439, 16}};
  for (const Case& c : cases) {
    z80::Tstates = c.tstates;
    TapeIn();
    EXPECT_EQ(SoundFX::DacBuf[c.slot], c.mark) << "at " << c.tstates;
  }
}

TEST_F(TapePlayback, ChunksBeforeAndAfterTheSamplesAreSkippedByTheRewindAndTheEnd) {
  // fmt, an odd-sized LIST chunk with its pad byte, 3 samples, then a trailing chunk of high bytes.
  std::vector<uint8_t> file = Wav({});
  file.resize(36);
  const uint8_t list[] = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 255, 255, 255, 0};
  file.insert(file.end(), std::begin(list), std::end(list));
  const uint8_t data[] = {'d', 'a', 't', 'a', 3, 0, 0, 0, 255, 0, 255, 0};
  file.insert(file.end(), std::begin(data), std::end(data));
  const uint8_t tail[] = {'j', 'u', 'n', 'k', 4, 0, 0, 0, 255, 255, 255, 255};
  file.insert(file.end(), std::begin(tail), std::end(tail));
  WriteFile("chunks.wav", file);
  ASSERT_TRUE(TapeOpen("chunks.wav"));
  TapeRewind();
  EXPECT_EQ(ReadBits(6), (std::vector<int>{1, 0, 1, 0, 0, 0}));
}

TEST_F(TapePlayback, SamplesWrittenBySoxPlayAsTheyStand) {
  const std::vector<uint8_t> raw = {0, 90, 91, 255, 16, 200, 128, 1};
  WriteFile("in.raw", raw);
  ASSERT_TRUE(Shell("sox -t raw -r 22050 -b 8 -e unsigned -c 1 in.raw --comment TVC sox.wav"));
  ASSERT_TRUE(TapeOpen("sox.wav"));
  TapeRewind();
  EXPECT_EQ(ReadBits(raw.size() + 1), (std::vector<int>{0, 0, 1, 1, 0, 1, 1, 0, 0}));
}

TEST_F(TapePlayback, AMissingFileIsCreatedAsABlankTape) {
  ASSERT_TRUE(TapeOpen(Tape::kLoadFile));
  EXPECT_TRUE(std::filesystem::exists(Tape::kLoadFile));
  EXPECT_EQ(std::filesystem::file_size(Tape::kLoadFile), 0u);
  TapeRewind();
  EXPECT_EQ(ReadBits(50), std::vector<int>(50, 0));
  EXPECT_TRUE(messages_.empty());
}

// A refused file leaves the tape that was playing in the deck, at its position.
TEST_F(TapePlayback, WavFilesOfOtherThan8BitMonoPcmAndNonFilesAreRefusedAndTheOldTapePlaysOn) {
  WriteFile("good.wav", Wav(std::vector<uint8_t>(20, 255)));
  ASSERT_TRUE(TapeOpen("good.wav"));
  TapeRewind();
  TapeIn();

  const std::vector<uint8_t> pcm8 = Wav({255, 255});
  auto with = [&](size_t at, std::vector<uint8_t> bytes) {
    auto f = pcm8;
    std::copy(bytes.begin(), bytes.end(), f.begin() + static_cast<long>(at));
    return f;
  };
  std::filesystem::create_directory("folder.wav");
  std::filesystem::create_symlink("/dev/zero", "zero.wav");
  struct Case { const char* name; std::vector<uint8_t> bytes; const char* says; };
  const Case cases[] = {
      {"s16.wav", Wav({0, 0, 0, 0}, 1, 16), "16-bit samples in 1 channels"},
      {"stereo.wav", Wav({0, 0}, 2, 8), "8-bit samples in 2 channels"},
      {"float.wav", with(20, {3, 0}), "is not plain PCM"},
      {"mulaw.wav", with(20, {7, 0}), "is not plain PCM"},
      {"xfloat.wav", Extensible(3, {255}), "is not plain PCM"},
      {"fmtcut.wav", std::vector<uint8_t>(pcm8.begin(), pcm8.begin() + 30), "is cut short in its format chunk"},
      {"nodata.wav", std::vector<uint8_t>(pcm8.begin(), pcm8.begin() + 36), "data chunk is missing"},
      {"nofmt.wav", with(12, {'f', 'a', 'c', 't'}), "has its samples before its format chunk"},
      {"folder.wav", {}, "folder.wav is not a file"},
      {"zero.wav", {}, "zero.wav is not a file"},
  };
  for (const Case& c : cases) {
    messages_.clear();
    if (!c.bytes.empty()) WriteFile(c.name, c.bytes);
    EXPECT_FALSE(TapeOpen(c.name)) << c.name;
    ASSERT_EQ(messages_.size(), 1u) << c.name;
    EXPECT_EQ(messages_[0].rfind("Tape Eror!\n", 0), 0u) << messages_[0];
    EXPECT_NE(messages_[0].find(std::string(c.name) + " "), std::string::npos) << messages_[0];
    EXPECT_NE(messages_[0].find(c.says), std::string::npos) << messages_[0];
  }
  EXPECT_EQ(ReadBits(19), std::vector<int>(19, 1)) << "the old tape goes on from where it was";
  EXPECT_EQ(TapeIn(), 0);
}

// Where the samples of a file lie: a WAV file's data chunk, to its size or the end of the file,
// whichever comes first; any other file from byte 44 on.
TEST_F(TapePlayback, TheSamplesRunFromTheDataChunkOrFromByte44ToWhereTheFileEnds) {
  const std::vector<uint8_t> samples = {255, 0, 255, 255};
  auto sized = [&](uint32_t size) {
    auto f = Wav(samples);
    for (int i = 0; i < 4; ++i) f[40 + i] = static_cast<uint8_t>(size >> (8 * i));
    return f;
  };
  std::vector<uint8_t> text(44, 'x');
  text.insert(text.end(), samples.begin(), samples.end());
  std::vector<uint8_t> avi = Wav(samples);
  std::copy_n("AVI ", 4, avi.begin() + 8);
  struct Case { const char* name; std::vector<uint8_t> bytes; std::vector<int> bits; };
  const Case cases[] = {
      {"longer.wav", sized(200), {1, 0, 1, 1, 0}},     // a header larger than the file
      {"zero.wav", sized(0), {1, 0, 1, 1, 0}},         // a recording cut short
      {"stream.wav", sized(0xFFFFFFFF), {1, 0, 1, 1, 0}},
      {"shorter.wav", sized(2), {1, 0, 0, 0, 0}},
      {"extensible.wav", Extensible(1, samples), {1, 0, 1, 1, 0}},
      {"text.wav", text, {1, 0, 1, 1, 0}},
      {"avi.wav", avi, {1, 0, 1, 1, 0}},
      {"riff.wav", {'R', 'I', 'F', 'F'}, {0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    WriteFile(c.name, c.bytes);
    ASSERT_TRUE(TapeOpen(c.name)) << c.name;
    TapeRewind();
    EXPECT_EQ(ReadBits(5), c.bits) << c.name;
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_F(TapePlayback, ATapeFarLargerThanAnyRecordingIsRefusedUnread) {
  WriteFile("good.wav", Wav({255}));
  ASSERT_TRUE(TapeOpen("good.wav"));
  std::ofstream("huge.wav").close();
  std::filesystem::resize_file("huge.wav", uint64_t{1} << 30);   // sparse: nothing is written
  EXPECT_FALSE(TapeOpen("huge.wav"));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].find("huge.wav is too large: 1073741824 bytes"), std::string::npos) << messages_[0];
  TapeRewind();
  EXPECT_EQ(TapeIn(), 1);
}

class TapeOutput : public TapeFixture {
 protected:
  struct Edge {
    int32_t tstates;          // Tstates at the edge
    int32_t samples;          // samples it appends
    uint8_t level;            // the level after it
  };

  // Plays the edges and checks each one's run, the position and its sound event; returns the
  // samples the edges should have written.
  static std::vector<uint8_t> Play(const std::vector<Edge>& edges) {
    std::vector<uint8_t> expected;
    for (const Edge& e : edges) {
      const int32_t position = Tape::TapeOutPos;
      const uint8_t level = Tape::TapeLevel;
      SoundFX::DacBuf.fill(0);
      z80::Tstates = e.tstates;
      TapeOut();
      EXPECT_EQ(Tape::TapeOutPos - position, e.samples) << "edge at " << e.tstates;
      EXPECT_EQ(Tape::TapeLastCycle, e.tstates);
      if (e.samples == 0) {
        EXPECT_EQ(Tape::TapeLevel, level) << "a long gap keeps the level, edge at " << e.tstates;
        EXPECT_EQ(SoundFX::DacBuf, decltype(SoundFX::DacBuf){}) << "and marks nothing";
      } else {
        EXPECT_EQ(Tape::TapeLevel, e.level) << "edge at " << e.tstates;
        EXPECT_EQ(SoundFX::DacBuf[SoundFX::DacSlot(e.tstates)], e.level == Tape::kHighLevel ? 17 : 16);
      }
      expected.insert(expected.end(), static_cast<size_t>(e.samples), e.level);
    }
    return expected;
  }

  static constexpr uint8_t kLo = Tape::kLowLevel;
  static constexpr uint8_t kHi = Tape::kHighLevel;

  // Intervals rounded to 80 T-states per sample, halves to even, plus one; across a frame end the
  // interval counts on past 62500; from 62001 T-states on an edge is only a new start.
  const std::vector<Edge> edges_ = {
      {1000, 13, kLo},    // the first edge: 1000 / 80 = 12.5 -> 12, from Tstates 0
      {1200, 3, kHi},     // 200 / 80 = 2.5 -> 2
      {1240, 1, kLo},     // 40 / 80 = 0.5 -> 0
      {1360, 3, kHi},     // 120 / 80 = 1.5 -> 2
      {1361, 1, kLo},
      {62450, 765, kHi},  // 61089 / 80 = 763.6 -> 764
      {150, 3, kLo},      // across the frame end: 62500 - 62450 + 150 = 200
      {62150, 776, kHi},  // 62000 / 80 = 775
      {62151, 1, kLo},
      {62151, 1, kHi},    // two edges in the same T-state
      {62150, 0, kHi},    // one T-state back: 62499 across a frame end, too long
      {62150, 1, kLo},    // measured from the refused edge
  };
};

TEST_F(TapeOutput, EdgesAppendRunsOfTheNewLevelWhileNoFileIsOpen) {
  Play(edges_);
  EXPECT_FALSE(std::filesystem::exists(Tape::kSaveFile));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(TapeOutput, ARecordingHoldsTheRunsBehindAHeaderThatSoxReads) {
  ASSERT_TRUE(Tape::TapeRecordOpen());
  EXPECT_TRUE(Tape::TapeRecording());
  EXPECT_EQ(Tape::TapeOutPos, 44);
  const std::vector<uint8_t> samples = Play(edges_);
  Tape::TapeRecordClose();
  EXPECT_FALSE(Tape::TapeRecording());

  const auto file = file_io::ReadWhole(Tape::kSaveFile).value();
  ASSERT_EQ(file.size(), 44 + samples.size());
  EXPECT_EQ(Le32(file, 4), file.size() - 8);
  EXPECT_EQ(Le32(file, 40), samples.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), file.begin() + 44));

  EXPECT_EQ(Output("soxi -c save.wav"), "1\n");
  EXPECT_EQ(Output("soxi -r save.wav"), "39062\n");
  EXPECT_EQ(Output("soxi -b save.wav"), "8\n");
  EXPECT_EQ(Output("soxi -s save.wav"), std::to_string(samples.size()) + "\n");
  ASSERT_TRUE(Shell("sox save.wav -t raw -e unsigned -b 8 back.raw"));
  EXPECT_EQ(file_io::ReadWhole("back.raw").value(), samples);

  // Played back, the recording gives the level of every run: 220 high, 30 low.
  ASSERT_TRUE(TapeOpen(Tape::kSaveFile));
  TapeRewind();
  std::vector<int> expected_bits;
  for (uint8_t s : samples) expected_bits.push_back(s == kHi ? 1 : 0);
  EXPECT_EQ(ReadBits(samples.size()), expected_bits);
}

TEST_F(TapeOutput, ANewRecordingReplacesTheOldFileAndRestartsBehindTheHeader) {
  ASSERT_TRUE(Tape::TapeRecordOpen());
  Play({{8000, 101, kLo}});
  Tape::TapeRecordClose();
  ASSERT_TRUE(Tape::TapeRecordOpen());
  Play({{8160, 3, kHi}});
  Tape::TapeRecordClose();
  EXPECT_EQ(file_io::ReadWhole(Tape::kSaveFile).value().size(), 47u);
}

TEST_F(TapeOutput, ARecordingThatCannotBeCreatedIsReported) {
  std::filesystem::create_directories(std::filesystem::path(Tape::kSaveFile) / "in-the-way");
  EXPECT_FALSE(Tape::TapeRecordOpen());
  EXPECT_FALSE(Tape::TapeRecording());
  Play({{800, 11, kLo}});   // the edges go on without a file
}

}  // namespace
}  // namespace tvc_test

namespace tvc_test {
namespace {

// The machine's side: the status port carries the input bit in bit 5, the cassette ports make edges,
// and the TVC generator plays both as levels 0 and 5.
TEST_F(TapePlayback, ThePortsCarryTheTapeAndTheGeneratorPlaysItsEvents) {
  WriteFile("port.wav", Wav({255, 0}));
  ASSERT_TRUE(TapeOpen("port.wav"));
  TapeRewind();
  z80::Ports[5] = 0x0F;   // tone off: the generator plays the events
  z80::Tstates = 142 * 100;
  EXPECT_EQ(z80::PortIn(0x59) & 0x20, 0x20);
  EXPECT_EQ(z80::Ports[0x59] & 0x20, 0x20);
  z80::Tstates = 142 * 200;
  EXPECT_EQ(z80::PortIn(0x5D) & 0x20, 0);
  EXPECT_EQ(z80::Ports[0x59] & 0x20, 0);
  z80::Tstates = 142 * 300;
  z80::PortOut(0x57, 0x00);   // the first edge: low
  z80::Tstates = 142 * 400;
  z80::PortOut(0x50, 0xFF);   // high
  EXPECT_EQ(Tape::TapeLevel, Tape::kHighLevel);

  SoundFX::TVCSound();
  EXPECT_EQ(SoundFX::TVCsndBuf[100], 5);
  EXPECT_EQ(SoundFX::TVCsndBuf[199], 5);
  EXPECT_EQ(SoundFX::TVCsndBuf[200], 0);
  EXPECT_EQ(SoundFX::TVCsndBuf[300], 0);
  EXPECT_EQ(SoundFX::TVCsndBuf[400], 5);
  EXPECT_EQ(SoundFX::TVCsndBuf[440], 5);
}

}  // namespace
}  // namespace tvc_test
