// The hardware monitor's panel decoded from the cells, its two scopes and the "Record" box's files.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "display/timeline.h"
#include "file_size_limit.h"
#include "machine/paging.h"
#include "peripherals/tape.h"
#include "sound/saa1099/saa_editor.h"
#include "sound/sound_frame.h"
#include "tools/hardware_monitor.h"
#include "tools/monitor_recording.h"
#include "tools/hw_monitor_fixture.h"

using namespace tvc_test;
using HwMonitor::Decode;
using HwMonitor::kBlack;
using HwMonitor::kGreen;
using HwMonitor::kRed;
using z80::Mem;
using z80::Ports;

namespace {

class HardwareMonitor : public HwMonitorFixture {};

void Put(uint32_t index, const char* bytes) { std::memcpy(&Mem[index], bytes, std::strlen(bytes)); }

}  // namespace

// Lamp indexes follow the captions: page 0 SYS CART U0 U3**, page 1 U1 VID*, page 2 VID U2,
// page 3 CART SYS U3 EXT; IOM0..Port 3, HBF0..3, VID0..3.
TEST_F(HardwareMonitor, PagingLampsFollowTheirLatches) {
  struct Case {
    uint8_t p2, p3, p18, p0f;
    std::array<int, 4> pages;
    std::array<int, 3> selectors;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x00, 0x00, {0, 0, 0, 0}, {0, 0, 0}},
      {0xB0, 0x40, 0x10, 0x20, {2, 0, 1, 2}, {1, 1, 2}},   // U0, U1, U2 and U3 (0x80 of bits 6-7)
      {0x4C, 0x80, 0x20, 0x10, {1, 1, 0, 1}, {2, 2, 1}},   // CART, VID*, VID, SYS
      {0xFF, 0xFF, 0xFF, 0xFF, {3, 1, 1, 3}, {3, 3, 3}},
  };
  for (const Case& c : cases) {
    Ports[2] = c.p2;
    Ports[3] = c.p3;
    Ports[0x18] = c.p18;
    Ports[0x0F] = c.p0f;
    z80::RebuildPageTable();
    const HwMonitor::Panel panel = Decode();
    EXPECT_EQ(panel.page, c.pages) << "port 2 = " << int(c.p2);
    EXPECT_EQ(panel.selector, c.selectors) << "port 2 = " << int(c.p2);
  }
}

// The floppy ROM's first characters always; the extension ROM's only while page 3 holds EXT.
TEST_F(HardwareMonitor, RomNamesOfTheCards) {
  EXPECT_EQ(Decode().label54, "");   // no floppy ROM: its text ends at the first 0 byte
  Put(HwMonitor::kFloppyRomIndex, "HB");
  EXPECT_EQ(Decode().label54, "HB");
  Put(HwMonitor::kFloppyRomIndex, "HBF\xE9");
  Put(0x2E000, "IO1!");   // the card 1 window at 0xC000, selected by port 3 = 0x40
  Ports[3] = 0x40;
  Ports[2] = 0x80;
  z80::RebuildPageTable();
  HwMonitor::Panel panel = Decode();
  EXPECT_EQ(panel.label54, "HBF\xC3\xA9");
  EXPECT_FALSE(panel.label53);
  Ports[2] = 0xC0;
  z80::RebuildPageTable();
  panel = Decode();
  EXPECT_EQ(panel.label53, "IO1!");
}

TEST_F(HardwareMonitor, CrtcRegistersCounterAndCursorLamp) {
  for (int r = 0; r < 18; ++r) HW::CRTCReg[r] = r * 15;
  HW::CRTCReg[14] = 0x12;
  HW::CRTCReg[15] = 0x34;
  HW::CRTCReg[8] = 0x01;
  HW::CRTCReg[10] = 0x0F;
  HwMonitor::Panel panel = Decode();
  EXPECT_EQ(panel.crtc[0], "00");
  EXPECT_EQ(panel.crtc[17], "FF");
  EXPECT_EQ(panel.cursorCounter, "4660");
  EXPECT_EQ(panel.r8Back, kGreen);
  EXPECT_EQ(panel.r10Back, kGreen);
  EXPECT_EQ(panel.cursorInterrupt, kGreen);

  HW::CRTCReg[8] = 0xF2;
  HW::CRTCReg[10] = 0x20;   // the reset value: cursor blink off, its interrupt too
  panel = Decode();
  EXPECT_EQ(panel.r8Back, std::nullopt);
  EXPECT_EQ(panel.r10Back, std::nullopt);
  EXPECT_EQ(panel.cursorInterrupt, kBlack);
  HW::CRTCReg[10] = 0x40;
  EXPECT_EQ(Decode().r10Back, std::nullopt);
  EXPECT_EQ(Decode().cursorInterrupt, kGreen);
}

TEST_F(HardwareMonitor, PaletteBorderAndMode) {
  using Timeline::RgbColour;
  struct Case {
    uint8_t palette;
    uint32_t colour;
  };
  const Case palettes[] = {{0x45, RgbColour(248, 0, 254)}, {0x10, RgbColour(0, 112, 0)},
                           {0x55, RgbColour(248, 224, 254)}, {0x40, RgbColour(0, 0, 0)}};
  for (int k = 0; k < 4; ++k) Ports[0x60 + k] = palettes[k].palette;
  struct Border {
    uint8_t latch;
    const char* index;
    uint32_t colour;
  };
  const Border borders[] = {{0x0A, "5", RgbColour(128, 0, 128)},
                            {0x80, "8", RgbColour(128, 128, 128)},
                            {0xAA, "15", RgbColour(255, 255, 255)},
                            {0x55, "0", RgbColour(0, 0, 0)}};
  const char* modes[] = {"2", "4", "16", "16"};
  for (int i = 0; i < 4; ++i) {
    Ports[0] = borders[i].latch;
    Ports[6] = static_cast<uint8_t>(0xFC | i);
    const HwMonitor::Panel panel = Decode();
    EXPECT_EQ(panel.border, borders[i].index) << "port 0 = " << int(borders[i].latch);
    EXPECT_EQ(panel.borderColour, borders[i].colour) << "port 0 = " << int(borders[i].latch);
    EXPECT_EQ(panel.mode, modes[i]);
    EXPECT_EQ(panel.palette[i], std::to_string(palettes[i].palette));
    EXPECT_EQ(panel.paletteColour[i], palettes[i].colour) << "palette " << int(palettes[i].palette);
  }
}

TEST_F(HardwareMonitor, SoundRows) {
  struct Case {
    uint8_t p4, p5, p6;
    const char* hz;
    const char* pitch;
    const char* volume;
    HwMonitor::Background soundIt, outEnable;
  };
  const Case cases[] = {
      {0x00, 0x00, 0x00, "47", "0", "0", std::nullopt, std::nullopt},
      {0xFF, 0x0F, 0x3C, "195312", "4095", "15", std::nullopt, std::nullopt},
      {0x00, 0x38, 0x43, "95", "2048", "0", kGreen, kGreen},   // 95.37: the whole part
      {0x10, 0x2E, 0x14, "393", "3600", "5", kGreen, std::nullopt},
  };
  for (const Case& c : cases) {
    Ports[4] = c.p4;
    Ports[5] = c.p5;
    Ports[6] = c.p6;
    const HwMonitor::Panel panel = Decode();
    const std::string p5 = std::to_string(c.p5);
    EXPECT_EQ(panel.pitch, c.pitch);
    EXPECT_EQ(panel.hz, c.hz) << "pitch " << c.pitch;
    EXPECT_EQ(panel.volume, c.volume) << "port 6 = " << int(c.p6);
    EXPECT_EQ(panel.soundIt, p5);
    EXPECT_EQ(panel.outEnable, p5);
    EXPECT_EQ(panel.soundItBack, c.soundIt) << "port 5 = " << p5;
    EXPECT_EQ(panel.outEnableBack, c.outEnable) << "port 5 = " << p5;
  }

  HW::SoundCounter = 65520;
  SoundFX::WavPos = 3;
  Mem[HwMonitor::kSoundIrqCell] = 1;
  const HwMonitor::Panel panel = Decode();
  EXPECT_EQ(panel.counter, "65520");
  EXPECT_EQ(panel.wavPos, "3");
  EXPECT_EQ(panel.active, kGreen);
  EXPECT_EQ(panel.irq, kRed);
}

TEST_F(HardwareMonitor, SerialSettingsFromTheFirmwareRam) {
  struct Case {
    uint8_t baud, format, status;
    std::optional<std::string> rate;
    const char *data, *parity, *oddEven, *stop;
    uint32_t ok;
  };
  const Case cases[] = {
      {0, 0x00, 0, "110", "7", "0", "1", "1", kGreen},
      {7, 0xB4, 0, "9600", "8", "1", "0", "2", kGreen},
      {8, 0x04, 1, "19200", "8", "0", "1", "1", kRed},
      {9, 0x20, 0, std::nullopt, "7", "0", "0", "1", kGreen},   // no such rate: the label keeps its text
      {255, 0x80, 0, std::nullopt, "7", "0", "1", "2", kGreen},
  };
  for (const Case& c : cases) {
    Mem[HwMonitor::kBaudCell] = c.baud;
    Mem[HwMonitor::kSerialFormatCell] = c.format;
    Mem[HwMonitor::kSerialStatusCell] = c.status;
    const HwMonitor::Panel panel = Decode();
    EXPECT_EQ(panel.baud, c.rate) << "baud cell " << int(c.baud);
    EXPECT_EQ(panel.dataBits, c.data) << "format " << int(c.format);
    EXPECT_EQ(panel.parityCheck, c.parity) << "format " << int(c.format);
    EXPECT_EQ(panel.oddEven, c.oddEven) << "format " << int(c.format);
    EXPECT_EQ(panel.stopBits, c.stop) << "format " << int(c.format);
    EXPECT_EQ(panel.serialOk, c.ok);
  }
}

TEST_F(HardwareMonitor, SlotsFromTheCardIdentificationAndTheInterruptLatch) {
  using Slots = std::array<std::string, 4>;
  EXPECT_EQ(Decode().cards, (Slots{"Empty", "Empty", "Empty", "Empty"}));
  Controls::TScreen::xio0 = true;   // port 0x5A reads 0xFE
  EXPECT_EQ(Decode().cards, (Slots{"Floppy", "Empty", "Empty", "Empty"}));
  Controls::TScreen::xio1 = true;
  EXPECT_EQ(Decode().cards, (Slots{"Floppy", "RS232", "Empty", "Empty"}));

  Ports[0x59] = 0xF5;
  EXPECT_EQ(Decode().intLatch, (std::array<uint32_t, 5>{kBlack, kGreen, kBlack, kGreen, kBlack}));
  Ports[0x59] = 0x0A;
  EXPECT_EQ(Decode().intLatch, (std::array<uint32_t, 5>{kGreen, kBlack, kGreen, kBlack, kGreen}));
}

TEST_F(HardwareMonitor, CassetteLampsAndFloppyFrame) {
  Ports[5] = 0x40;
  HwMonitor::Panel panel = Decode();
  EXPECT_EQ(panel.casA, kGreen);
  EXPECT_EQ(panel.casB, kBlack);
  Ports[5] = 0x80;
  panel = Decode();
  EXPECT_EQ(panel.casA, kBlack);
  EXPECT_EQ(panel.casB, kGreen);
  EXPECT_EQ(panel.fdd.status, FDC::FDCShow().status);
}

// Every second sample of frame WavPos of the image, and nothing read past the image's end.
TEST_F(HardwareMonitor, WaveScopeDrawsTheFrameAtWavPos) {
  SoundFX::WavHeader(1, SoundFX::kSampleRate, 1.0f);
  auto& image = SoundFX::WavImage;
  for (size_t i = SoundFX::kWavHeaderBytes; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  const auto s = [&](int pos, int i) { return 38 - image[44 + pos * 441 + i] / 7.0f; };

  SoundFX::WavPos = 49;   // the image's last frame
  SoundFX::ScopeTrace trace = HwMonitor::WaveScope();
  EXPECT_EQ(trace.colour, kGreen);
  ASSERT_EQ(trace.points.size(), 1u + 221u);
  EXPECT_FLOAT_EQ(trace.points[0].x, 0);
  EXPECT_FLOAT_EQ(trace.points[0].y, s(49, 0));
  EXPECT_FLOAT_EQ(trace.points[1].y, s(49, 0));
  EXPECT_FLOAT_EQ(trace.points[2].x, 0.8f);
  EXPECT_FLOAT_EQ(trace.points[2].y, s(49, 2));
  EXPECT_FLOAT_EQ(trace.points[221].x, 176);
  EXPECT_FLOAT_EQ(trace.points[221].y, s(49, 440));

  for (int32_t outside : {50, 1000, -1}) {
    SoundFX::WavPos = outside;
    EXPECT_TRUE(HwMonitor::WaveScope().points.empty()) << "WavPos " << outside;
  }
  image.resize(44 + 100);   // a short image: the frame is drawn as far as it goes
  SoundFX::WavPos = 0;
  EXPECT_EQ(HwMonitor::WaveScope().points.size(), 1u + 50u);
}

TEST_F(HardwareMonitor, EventScopeDrawsEverySlotOfDacBuf) {
  SoundFX::DacBuf.fill(0);
  SoundFX::DacBuf[0] = 17;
  SoundFX::DacBuf[440] = 31;
  const SoundFX::ScopeTrace trace = HwMonitor::EventScope();
  EXPECT_EQ(trace.colour, HwMonitor::kLightYellow);
  ASSERT_EQ(trace.points.size(), 1u + 441u);
  EXPECT_FLOAT_EQ(trace.points[0].y, 23 - 17 / 7.0f);
  EXPECT_FLOAT_EQ(trace.points[2].y, 23);
  EXPECT_FLOAT_EQ(trace.points[441].x, 176);
  EXPECT_FLOAT_EQ(trace.points[441].y, 23 - 31 / 7.0f);
}

// Both files start with their headers, take the machine's output, and get their sizes at the end.
TEST_F(HardwareMonitor, RecordWritesBothFilesAndFinishesThem) {
  ASSERT_EQ(HwMonitor::RecordStart(), HwMonitor::RecordResult::Started);
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(Tape::TapeOutPos, 44);
  EXPECT_TRUE(Tape::TapeRecording());
  EXPECT_TRUE(SoundFX::TvcRecording::Active());

  z80::Tstates = 800;
  Tape::TapeOut();
  SoundFX::TvcRecording::Append(SoundFX::SampleBlock{});
  HwMonitor::RecordStop();
  EXPECT_FALSE(Tape::TapeRecording());
  EXPECT_FALSE(SoundFX::TvcRecording::Active());
  ExpectFinished(Tape::kSaveFile, 44 + 11);
  ExpectFinished(SoundFX::kRecordFile, 44 + 882);
  EXPECT_EQ(ReadFile(SoundFX::kRecordFile)[34], 16);   // bits per sample
  EXPECT_EQ(ReadFile(Tape::kSaveFile)[34], 8);
}

// "record.wav" takes one recording: the second start says which one writes it, changes nothing, and the
// first records on into the file and is finished whole.
TEST_F(HardwareMonitor, RecordFileHoldsOneRecordingAtATime) {
  namespace saa_window = Controls::Fsaa;
  saa_window::Command1BackColor = saa_window::kWhite;
  saa::RecordClick();
  ASSERT_TRUE(SoundFX::MixRecording::Active());
  SoundFX::MixRecording::Append(SoundFX::WavBlock{});
  EXPECT_EQ(HwMonitor::RecordStart(), HwMonitor::RecordResult::FileTaken);
  EXPECT_EQ(messages_, std::vector<std::string>{SoundFX::kRecordFileTakenByMix});
  EXPECT_FALSE(SoundFX::TvcRecording::Active());
  EXPECT_FALSE(Tape::TapeRecording());
  EXPECT_FALSE(std::filesystem::exists(Tape::kSaveFile));
  SoundFX::MixRecording::Append(SoundFX::WavBlock{});
  saa::RecordClick();
  ExpectFinished(SoundFX::kRecordFile, 44);
  EXPECT_EQ(ReadFile(SoundFX::kRecordFile).size(), 44u + 2 * 4410);

  messages_.clear();
  std::filesystem::remove(SoundFX::kMixSideFile);   // made by a start of the mixed recording
  ASSERT_EQ(HwMonitor::RecordStart(), HwMonitor::RecordResult::Started);
  SoundFX::TvcRecording::Append(SoundFX::SampleBlock{});
  saa::RecordClick();
  EXPECT_EQ(saa_window::Command1BackColor, saa_window::kWhite);
  EXPECT_EQ(messages_, std::vector<std::string>{SoundFX::kRecordFileTakenByTvc});
  EXPECT_FALSE(SoundFX::MixRecording::Active());
  EXPECT_FALSE(std::filesystem::exists(SoundFX::kMixSideFile));
  SoundFX::TvcRecording::Append(SoundFX::SampleBlock{});
  HwMonitor::RecordStop();
  ExpectFinished(SoundFX::kRecordFile, 44);
  EXPECT_EQ(ReadFile(SoundFX::kRecordFile).size(), 44u + 2 * 882);
}

// The box is one control for both files: the first write that fails in either cuts that file back to its last
// whole frame or run, finishes both, tells that file's reason once and clears the box; the machine runs on.
TEST_F(HardwareMonitor, AFailedWriteInEitherFileFinishesBothAndClearsTheBox) {
  struct Case {
    const char* failing;
    int frames;
    int edges;                 // 800 T-states apart: runs of 11 samples
    rlim_t disk;
    size_t sound_length;
    size_t tape_length;
  };
  const Case cases[] = {
      // The third frame goes in only partly, before any edge.
      {SoundFX::kRecordFile, 3, 4, 44 + 2 * 882 + 100, 44 + 2 * 882, 44},
      // The 85th run goes in only partly.
      {Tape::kSaveFile, 1, 90, 44 + 882 + 50, 44 + 882, 44 + 84 * 11},
  };
  for (const Case& c : cases) {
    messages_.clear();
    Tape::TapeLastCycle = z80::Tstates = 0;
    Tape::TapeLevel = 0;
    bool started = false;
    {
      FileSizeLimit disk(c.disk);
      Controls::TVCmon::Check1 = true;
      started = HwMonitor::RecordStart() == HwMonitor::RecordResult::Started;
      SoundFX::SampleBlock frame{};
      for (int f = 0; f < c.frames; ++f) {
        frame.fill(static_cast<int16_t>(100 * (f + 1)));
        SoundFX::TvcRecording::Append(frame);
      }
      for (int e = 1; e <= c.edges; ++e) {
        z80::Tstates = e * 800;
        Tape::TapeOut();
      }
    }
    ASSERT_TRUE(started) << c.failing;
    const std::string told = std::string(c.failing) + ": File too large. The recording has stopped.";
    EXPECT_EQ(messages_, std::vector<std::string>{told});
    EXPECT_FALSE(Controls::TVCmon::Check1) << c.failing;
    EXPECT_FALSE(SoundFX::TvcRecording::Active()) << c.failing;
    EXPECT_FALSE(Tape::TapeRecording()) << c.failing;
    EXPECT_EQ(Tape::TapeOutPos, 44 + c.edges * 11) << c.failing;
    ExpectFinished(SoundFX::kRecordFile, 44);
    ExpectFinished(Tape::kSaveFile, 44);
    const auto sound = ReadFile(SoundFX::kRecordFile);
    ASSERT_EQ(sound.size(), c.sound_length) << c.failing;
    const int last_frame = static_cast<int>((sound.size() - 44) / 882);
    EXPECT_EQ(sound[sound.size() - 2] | sound.back() << 8, 100 * last_frame) << c.failing;
    const auto tape = ReadFile(Tape::kSaveFile);
    ASSERT_EQ(tape.size(), c.tape_length) << c.failing;
    if (tape.size() > 44) {
      EXPECT_EQ(tape.back(), Tape::kHighLevel);   // the 84th run
    }
  }
}

// A file that cannot be made shows the message; the other one records on and is finished on stop.
TEST_F(HardwareMonitor, RecordFailureKeepsTheOtherFileOpen) {
  struct Case {
    const char* blocked;
    const char* other;
  };
  for (const Case c : {Case{SoundFX::kRecordFile, Tape::kSaveFile}, Case{Tape::kSaveFile, SoundFX::kRecordFile}}) {
    std::filesystem::remove(c.blocked);   // the recording of the previous case
    std::filesystem::create_directories(std::filesystem::path(c.blocked) / "in_the_way");
    messages_.clear();
    EXPECT_EQ(HwMonitor::RecordStart(), HwMonitor::RecordResult::FileError) << c.blocked;
    EXPECT_EQ(messages_, std::vector<std::string>{HwMonitor::kRecordError}) << c.blocked;
    EXPECT_EQ(Tape::TapeRecording(), std::string(c.other) == Tape::kSaveFile) << c.blocked;
    EXPECT_EQ(SoundFX::TvcRecording::Active(), std::string(c.other) == SoundFX::kRecordFile) << c.blocked;
    HwMonitor::RecordStop();
    ExpectFinished(c.other, 44);
    std::filesystem::remove_all(c.blocked);
  }
}
