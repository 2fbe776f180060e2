// The "record.wav" recordings of the mixed and the TVC sound, their failed writes, and the silent WavImage.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_size_limit.h"
#include "machine/file_io.h"
#include "ordinary_user.h"
#include "sound/recording_file.h"
#include "sound/saa1099/saa_controls.h"
#include "sound/saa1099/saa_editor.h"
#include "sound/sound_frame.h"
#include "sound/sound_recording.h"
#include "sound/tvc_sound.h"
#include "sound_fixture.h"

namespace tvc_test {
namespace {

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

struct Format { uint16_t channels; uint32_t rate; uint16_t bits; };

// A PCM header of the given format whose sizes match the file's length.
void ExpectWaveFile(const std::vector<uint8_t>& f, Format format) {
  ASSERT_GE(f.size(), 44u);
  EXPECT_EQ(std::memcmp(f.data(), "RIFF", 4), 0);
  EXPECT_EQ(Le32(f, 4), f.size() - 8);
  EXPECT_EQ(std::memcmp(&f[8], "WAVEfmt ", 8), 0);
  EXPECT_EQ(Le16(f, 20), 1);
  EXPECT_EQ(Le16(f, 22), format.channels);
  EXPECT_EQ(Le32(f, 24), format.rate);
  EXPECT_EQ(Le32(f, 28), format.rate * format.channels * format.bits / 8);
  EXPECT_EQ(Le16(f, 34), format.bits);
  EXPECT_EQ(std::memcmp(&f[36], "data", 4), 0);
  EXPECT_EQ(Le32(f, 40), f.size() - 44);
}

class RecordingTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string&, hooks::MessageIcon) {
      messages_.push_back(text);
    };
  }

  void TearDown() override {
    SoundFX::MixRecording::Stop();
    SoundFX::TvcRecording::Stop();
    Controls::Fsaa::Command1BackColor = Controls::Fsaa::kLightRed;
    SoundFixture::TearDown();
  }

  // The SAA1099 window's "Record" button from its first colour: white, then red.
  static void StartMixedRecordingByButton() {
    Controls::Fsaa::Command1BackColor = Controls::Fsaa::kWhite;
    saa::RecordClick();
  }

  std::vector<std::string> messages_;

  // One block through the pacing, its TVC frames at the given DAC level.
  static void Block(int level) {
    SoundFX::SndFrame = 0;
    SoundFX::DacBuf[0] = static_cast<uint8_t>(16 + level);
    for (int f = 0; f < 5; ++f) SoundFX::SoundFrame();
    SFX::NeedData = 1;
    SoundFX::SoundSync();
  }
};

TEST_F(RecordingTest, MixedBlocksFollowAStandardHeaderWhenTheTemplateIsMissing) {
  Block(1);   // before the recording: not written
  SoundFX::MixRecording::Start();
  EXPECT_TRUE(std::filesystem::exists("saa.dat"));
  Block(2);
  Block(4);
  SoundFX::MixRecording::Stop();
  Block(6);   // after it: not written
  const auto f = file_io::ReadWhole("record.wav").value();
  ASSERT_EQ(f.size(), 44u + 2 * 4410);
  ExpectWaveFile(f, {2, 22050, 8});
  EXPECT_EQ(f[44], 128 + 5);                 // level 2: 10, mixed as 5
  EXPECT_EQ(f[44 + 4409], 128 + 5);
  EXPECT_EQ(f[44 + 4410], 128 + 10);
  EXPECT_EQ(f.back(), 128 + 10);
  EXPECT_EQ(std::filesystem::file_size("saa.dat"), 0u);
}

TEST_F(RecordingTest, MixedRecordingKeepsTheTemplateHeaderWithItsSizesFilledIn) {
  std::vector<uint8_t> techno(44 + 1000, 0xAB);
  const auto header = std::vector<uint8_t>{'R', 'I', 'F', 'F', 1, 2, 3, 4, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                           16, 0, 0, 0, 1, 0, 2, 0, 0x22, 0x56, 0, 0, 0x44, 0xAC, 0, 0,
                                           2, 0, 8, 0, 'd', 'a', 't', 'a', 9, 9, 9, 9};
  std::copy(header.begin(), header.end(), techno.begin());
  std::ofstream("techno.wav", std::ios::binary).write(reinterpret_cast<const char*>(techno.data()), 1044);
  std::ofstream("record.wav", std::ios::binary) << "an older recording that is longer than one block ...";
  SoundFX::MixRecording::Start();
  Block(3);
  SoundFX::MixRecording::Stop();
  const auto f = file_io::ReadWhole("record.wav").value();
  ASSERT_EQ(f.size(), 44u + 4410);
  ExpectWaveFile(f, {2, 22050, 8});
  EXPECT_EQ(f[44], 128 + 8);   // 7.5 rounds to 8
}

TEST_F(RecordingTest, TvcFramesAreSigned16BitMonoWithTheirSizes) {
  ASSERT_TRUE(SoundFX::TvcRecording::Start());
  SetTone(2048, 15);
  for (int f = 0; f < 3; ++f) SoundFX::TVCSound();
  const int16_t last = SoundFX::TVCsndBuf[440];
  SoundFX::TvcRecording::Stop();
  SoundFX::TVCSound();   // not recorded
  const auto f = file_io::ReadWhole("record.wav").value();
  ASSERT_EQ(f.size(), 44u + 3 * 882);
  ExpectWaveFile(f, {1, 22050, 16});
  EXPECT_EQ(static_cast<int16_t>(Le16(f, f.size() - 2)), last);
  EXPECT_EQ(std::abs(static_cast<int16_t>(Le16(f, 44))), 105);
}

TEST_F(RecordingTest, TvcRecordingReportsAFileItCannotCreate) {
  std::filesystem::create_directories("record.wav/in_the_way");
  EXPECT_FALSE(SoundFX::TvcRecording::Start());
  EXPECT_FALSE(SoundFX::TvcRecording::Active());
  SoundFX::TVCSound();   // nothing to write to, nothing fails
}

// The first block that does not fit on the disk ends the recording behind the last whole block: its sizes
// filled in, the reason told once, the button white; the machine's blocks go on unrecorded.
TEST_F(RecordingTest, MixedRecordingStopsAtItsLastWholeBlockWhenAWriteFails) {
  {
    FileSizeLimit disk(44 + 2 * 4410 + 1000);
    StartMixedRecordingByButton();
    for (int level = 1; level <= 4; ++level) Block(level);
  }
  EXPECT_EQ(messages_, std::vector<std::string>{"record.wav: File too large. The recording has stopped."});
  EXPECT_EQ(Controls::Fsaa::Command1BackColor, Controls::Fsaa::kWhite);
  EXPECT_FALSE(SoundFX::MixRecording::Active());
  const auto f = file_io::ReadWhole("record.wav").value();
  ASSERT_EQ(f.size(), 44u + 2 * 4410);
  ExpectWaveFile(f, {2, 22050, 8});
  EXPECT_EQ(f.back(), 128 + 5);   // the second block's level

  saa::RecordClick();   // white: a new recording
  EXPECT_TRUE(SoundFX::MixRecording::Active());
  EXPECT_EQ(Controls::Fsaa::Command1BackColor, Controls::Fsaa::kRed);
}

// A recording that cannot make "record.wav" says why, leaves no file of that name and the button white.
TEST_F(RecordingTest, MixedRecordingThatCannotStartSaysSo) {
  struct Case {
    const char* what;
    bool folder_in_the_way;
    rlim_t disk;
    const char* message;
  };
  const Case cases[] = {
      {"a folder of that name", true, RLIM_INFINITY, "Cannot create record.wav: Is a directory"},
      {"no room for the header", false, 20, "Cannot create record.wav: File too large"},
  };
  for (const Case& c : cases) {
    messages_.clear();
    if (c.folder_in_the_way) std::filesystem::create_directories("record.wav/in_the_way");
    {
      FileSizeLimit disk(c.disk);
      StartMixedRecordingByButton();
    }
    EXPECT_EQ(messages_, std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(Controls::Fsaa::Command1BackColor, Controls::Fsaa::kWhite) << c.what;
    EXPECT_FALSE(SoundFX::MixRecording::Active()) << c.what;
    EXPECT_EQ(std::filesystem::is_regular_file("record.wav"), false) << c.what;
    Block(1);   // nothing to write to, nothing told
    EXPECT_EQ(messages_.size(), 1u) << c.what;
    std::filesystem::remove_all("record.wav");
  }
}

// The size fields' limit: the unit that reaches it goes in, the one that would pass it does not, and the
// file is finished and told once, as on a failed write.
TEST_F(RecordingTest, RecordingFileStopsBeforeTheUnitThatWouldPassItsLimit) {
  static int stops;
  stops = 0;
  SoundFX::RecordingFile file(44 + 2 * 10);
  ASSERT_EQ(file.Create("limit.wav", SoundFX::PcmWavHeader(1, 22050, 8, 0), [] { ++stops; }), "");
  const std::vector<uint8_t> unit(10, 7);
  EXPECT_TRUE(file.Append(unit));
  EXPECT_TRUE(file.Append(unit));
  EXPECT_FALSE(file.Append(unit));
  EXPECT_FALSE(file.IsOpen());
  EXPECT_FALSE(file.Append(unit));
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(messages_, std::vector<std::string>{"limit.wav: The file has reached the 4 GiB that a WAV file can hold. "
                                                "The recording has stopped."});
  const auto f = file_io::ReadWhole("limit.wav").value();
  ASSERT_EQ(f.size(), 44u + 20);
  ExpectWaveFile(f, {1, 22050, 8});
}

// A recording's file is made only where nothing stands, so what stood at its name is never opened: nothing
// goes into a pipe or through a link, and no open waits for a pipe's reader.
class RecordingFileName : public RecordingTest {
 protected:
  void SetUp() override {
    RecordingTest::SetUp();
    ASSERT_EQ(::mkfifo("pipe.wav", 0666), 0);
    ASSERT_EQ(::mkfifo("lone.wav", 0666), 0);   // a pipe with no reader at all
    std::ofstream("victim.wav") << "kept";
    std::filesystem::permissions("victim.wav", static_cast<std::filesystem::perms>(0666));
    std::filesystem::create_symlink("victim.wav", "link.wav");
    reader_ = ::open("pipe.wav", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader_, 0);
  }
  void TearDown() override {
    ::close(reader_);
    RecordingTest::TearDown();
  }

  static std::string Create(const char* name) {
    SoundFX::RecordingFile file;
    return file.Create(name, SoundFX::PcmWavHeader(1, 22050, 8, 0));
  }
  void ExpectNothingReachedThroughThem() {
    char byte;
    EXPECT_EQ(::read(reader_, &byte, 1), 0) << "nothing went into the pipe";
    EXPECT_EQ(file_io::ReadWhole("victim.wav"), std::vector<uint8_t>({'k', 'e', 'p', 't'}));
  }

  int reader_ = -1;
};

TEST_F(RecordingFileName, APipeOrALinkThatCanBeRemovedIsReplacedByTheFile) {
  for (const char* name : {"pipe.wav", "lone.wav", "link.wav"}) {
    EXPECT_EQ(Create(name), "") << name;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(name))) << name;
    EXPECT_EQ(std::filesystem::file_size(name), 44u) << name;
  }
  ExpectNothingReachedThroughThem();
}

// In a shared folder (sticky, as /tmp is) another user's pipe or link cannot be removed: it is refused.
TEST_F(RecordingFileName, APipeOrALinkThatCannotBeRemovedIsRefused) {
  if (!CanRunAsOrdinaryUser()) GTEST_SKIP() << kNeedsRoot;
  std::filesystem::permissions(".", static_cast<std::filesystem::perms>(01777));
  const std::string found = RunAsOrdinaryUser([]() -> std::string {
    std::string wrong;
    for (const char* name : {"pipe.wav", "lone.wav", "link.wav"}) {
      const std::string failure = Create(name);
      if (failure != "what stands at that name cannot be removed (Operation not permitted)")
        wrong += std::string(name) + ": \"" + failure + "\"\n";
    }
    return wrong;
  });
  EXPECT_EQ(found, "");
  EXPECT_TRUE(std::filesystem::is_fifo("pipe.wav"));
  EXPECT_TRUE(std::filesystem::is_fifo("lone.wav"));
  EXPECT_TRUE(std::filesystem::is_symlink("link.wav"));
  ExpectNothingReachedThroughThem();
}

TEST_F(RecordingTest, SoundInitBuildsOneSecondOfSilenceBehindItsHeader) {
  SoundFX::DacBuf[3] = 20;
  SoundFX::SoundInit();
  const auto& w = SoundFX::WavImage;
  ASSERT_EQ(w.size(), 22094u);
  ExpectWaveFile(w, {1, 22050, 8});
  EXPECT_EQ(Le32(w, 4), 22086u);
  EXPECT_TRUE(std::all_of(w.begin() + 44, w.end(), [](uint8_t v) { return v == 128; }));
  EXPECT_EQ(SoundFX::WavPos, 0);
  EXPECT_EQ(SoundFX::DacBuf[3], 0);
}

}  // namespace
}  // namespace tvc_test
