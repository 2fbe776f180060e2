// The SID dump player: SIDXDump columns and DMPDump records frame by frame from fixture dumps written here,
// faulty dumps read as the format reads them, unreadable ones refused, dumps read as they play, the
// format choices, a picked file, and the "WR" button.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/sid/sid_controls.h"
#include "sound/sid/sid_dump.h"
#include "sound/sid/sid_player.h"
#include "sid_fixture.h"

namespace tvc_test {
namespace {

using namespace MSID;

// One SIDXDump line: fields placed at their columns (from 1) in blanks.
struct SidxLine {
  std::string text = std::string(107, ' ');
  SidxLine& At(size_t column, const std::string& field) {
    text.replace(column - 1, field.size(), field);
    return *this;
  }
  // Every field of every voice unchanged, type "...", volume unchanged.
  static SidxLine Unchanged() {
    SidxLine line;
    for (size_t c : {0u, 28u, 56u}) line.At(11 + c, "....").At(25 + c, "..").At(28 + c, "....").At(33 + c, "...");
    return line.At(95, "....").At(100, "..").At(103, "...").At(107, ".");
  }
};

class SidDump : public SidFixture {
 protected:
  void SetUp() override {
    SidFixture::SetUp();
    hooks::installed.ShowMessage = [this](const std::string& text, const std::string& title, hooks::MessageIcon) {
      messages_.push_back(text);
      titles_.push_back(title);
    };
  }

  static void WriteText(const std::string& name, const std::vector<std::string>& records, const char* eol = "\n") {
    std::ofstream out(name, std::ios::binary);
    for (int h = 0; h < kSidxHeaderLines; ++h) out << "header " << h << eol;
    for (const std::string& r : records) out << r << eol;
  }
  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The registers a line leaves when every register held 0xEE before.
  static std::array<int, kRegisters> Applied(const std::string& line) {
    std::array<int, kRegisters> regs;
    regs.fill(0xEE);
    const SidxRecord record = ParseSidxLine(line);
    EXPECT_EQ(record.unknown_type, std::nullopt);
    for (const RegisterWrite& w : record.writes) regs[w.reg] = w.value;
    return regs;
  }
  static std::vector<int> Registers() { return {SIDreg.begin(), SIDreg.end()}; }

  std::vector<std::string> messages_;
  std::vector<std::string> titles_;
};

TEST_F(SidDump, SidxDumpPlaysOneLinePerFrameAndHoldsTheLast) {
  const std::string first = SidxLine::Unchanged()
                                .At(11, "1C2F").At(25, "41").At(28, "09A0").At(33, "8FF")
                                .At(95, "1234").At(100, "F7").At(103, "Low").At(107, "F").text;
  const std::string second = SidxLine::Unchanged().At(11 + 28, "0100").At(107, "3").text;
  WriteText("tune.sidx", {first, second}, "\r\n");
  Option2_Click();
  EXPECT_EQ(Controls::FSID::File1FileName, "tune.sidx");
  EXPECT_TRUE(messages_.empty());

  SIDRender();
  EXPECT_EQ(SIDreg[0x00], 0x2F);
  EXPECT_EQ(SIDreg[0x01], 0x1C);
  EXPECT_EQ(SIDreg[0x04], 0x41);
  EXPECT_EQ(SIDreg[0x05], 0x09);
  EXPECT_EQ(SIDreg[0x06], 0xA0);
  EXPECT_EQ(SIDreg[0x02], 0xFF);
  EXPECT_EQ(SIDreg[0x03], 0x08);
  EXPECT_EQ(SIDreg[0x16], 0x12);
  EXPECT_EQ(SIDreg[0x15], 0x34);
  EXPECT_EQ(SIDreg[0x17], 0xF7);
  EXPECT_EQ(SIDreg[0x18], 0x1F);
  EXPECT_EQ(SIDvoice[0].Freq, 833);   // 7215 / 8.66: the frame's decode saw the record

  SIDRender();
  EXPECT_EQ(SIDreg[0x07], 0x00);
  EXPECT_EQ(SIDreg[0x08], 0x01);
  EXPECT_EQ(SIDreg[0x18], 0x03);   // type "..." is 0, volume 3
  EXPECT_EQ(SIDreg[0x00], 0x2F);   // unchanged fields keep the first record's values
  const auto after = Registers();
  SIDRender();                     // the end of the dump: the registers keep the last record
  EXPECT_EQ(Registers(), after);
}

// A line is one record and one frame however long: its fields come from its start, the rest is
// skipped to its end, and the next frame plays the next line.
TEST_F(SidDump, ALineIsOneFrameHoweverLong) {
  struct Case {
    size_t length;
    const char* eol;
  };
  const Case cases[] = {{107, "\n"}, {108, "\r\n"}, {4096, "\r\n"}, {4097, "\n"}, {9107, "\n"}, {9107, "\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << (c.eol[0] == '\r' ? " CR LF" : " LF"));
    std::string long_line = SidxLine::Unchanged().At(11, "1C2F").At(25, "41").At(103, "Low").At(107, "F").text;
    long_line.resize(c.length, ' ');
    const auto frequency = [](const char* digits) { return SidxLine::Unchanged().At(11, digits).text; };
    WriteText("long.sidx", {frequency("0102"), long_line, frequency("0304"), frequency("0506")}, c.eol);
    ResetSid();
    Option2_Click();
    std::vector<int> frequency_low, control;
    for (int frame = 0; frame < 7; ++frame) {
      SIDRender();
      frequency_low.push_back(SIDreg[0x00]);
      control.push_back(SIDreg[0x04]);
    }
    EXPECT_EQ(frequency_low, (std::vector<int>{0x02, 0x2F, 0x04, 0x06, 0x06, 0x06, 0x06}));
    EXPECT_EQ(control, (std::vector<int>{0, 0x41, 0x41, 0x41, 0x41, 0x41, 0x41}));
    EXPECT_EQ(SIDreg[0x18], 0x1F);
    EXPECT_EQ(DumpInput::Current.played, 4u);
    EXPECT_TRUE(messages_.empty());
  }
}

TEST_F(SidDump, SidxFields) {
  auto regs = Applied(SidxLine::Unchanged().At(11, "FFFF").text);
  EXPECT_EQ(regs[0x00], 0xFF);
  EXPECT_EQ(regs[0x01], 0xFF);
  EXPECT_EQ(regs[0x07], 0xEE);   // voice 2's "...." leaves its frequency alone
  EXPECT_EQ(regs[0x08], 0xEE);
  EXPECT_EQ(regs[0x18], 0xEE);

  EXPECT_EQ(Applied(SidxLine::Unchanged().At(103, "Hi ").At(107, "F").text)[0x18], 0x4F);
  EXPECT_EQ(Applied(SidxLine::Unchanged().At(103, "Low").At(107, ".").text)[0x18], 0xEE);
  EXPECT_EQ(Applied(SidxLine::Unchanged().At(103, "LBH").At(107, "2").text)[0x18], 0x72);

  regs = Applied("");   // an empty line silences the chip: every field reads 0
  for (int r : {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0B, 0x0E, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18})
    EXPECT_EQ(regs[r], 0) << "register " << r;
  EXPECT_EQ(regs[0x19], 0xEE);

  regs = Applied(std::string(10, ' ') + "12");   // a field the line reaches in part: the digits present
  EXPECT_EQ(regs[0x00], 0x12);
  EXPECT_EQ(regs[0x01], 0);
}

TEST_F(SidDump, FaultyDumpsPlayAsTheFormatReadsThem) {
  // A field that is not hexadecimal reads as 0; an unknown filter type gives 0 after one "hiba" box
  // per file; a text dump of fewer than 7 lines plays nothing; a short last record reads as 0.
  WriteText("bad_digit.sidx", {SidxLine::Unchanged().At(11, "12G4").At(25, "4x").text});
  const std::string bad_type = SidxLine::Unchanged().At(103, "Xyz").At(107, "1").text;
  WriteText("bad_type.sidx", {bad_type, bad_type, bad_type});
  { std::ofstream("short.sidx") << "one\ntwo\nthree\n"; }
  WriteBytes("cut.dmp", std::vector<uint8_t>(30, 7));
  SIDreg.fill(0xEE);

  File1_Click("bad_digit.sidx");   // the "No File" pattern: picked, not opened
  SetPattern("*.sidx");
  File1_Click("bad_digit.sidx");
  SIDreg.fill(0xEE);
  SIDRender();
  EXPECT_EQ(SIDreg[0x00], 0);
  EXPECT_EQ(SIDreg[0x01], 0);
  EXPECT_EQ(SIDreg[0x04], 0);
  EXPECT_EQ(SIDreg[0x07], 0xEE);
  EXPECT_TRUE(messages_.empty());

  File1_Click("bad_type.sidx");
  for (int frame = 0; frame < 3; ++frame) {
    SIDRender();
    EXPECT_EQ(SIDreg[0x18], 0x01) << frame;
  }
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "hiba");
  EXPECT_EQ(titles_[0], "Xyz");
  File1_Click("bad_type.sidx");   // a file opened again shows it again
  SIDRender();
  EXPECT_EQ(messages_.size(), 2u);

  messages_.clear();
  File1_Click("short.sidx");
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::Text);
  const auto before = Registers();
  SIDRender();
  EXPECT_EQ(Registers(), before);
  EXPECT_EQ(DumpInput::Current.played, 0u);
  EXPECT_TRUE(messages_.empty());

  SetPattern("*.dmp");
  File1_Click("cut.dmp");
  SIDRender();
  SIDRender();
  for (int r = 0; r < kDmpRecordBytes; ++r) EXPECT_EQ(SIDreg[r], r < 5 ? 7 : 0) << "register " << r;
  SIDRender();   // the end: nothing more
  EXPECT_EQ(DumpInput::Current.played, 2u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SidDump, UnreadableDumpsAreRefusedAndChangeNothing) {
  WriteText("good.sidx", {SidxLine::Unchanged().At(107, "5").text});
  std::filesystem::create_directory("folder.sidx");
  std::filesystem::create_symlink("/dev/zero", "zero.sidx");
  SetPattern("*.sidx");
  File1_Click("good.sidx");
  SIDRender();
  ASSERT_EQ(SIDreg[0x18], 5);
  SIDreg[0x18] = 9;
  const auto before = Registers();

  struct Case {
    const char* file;
    const char* says;
  };
  for (const Case& c : {Case{"missing.sidx", "Cannot read"}, Case{"folder.sidx", "is not a file"},
                        Case{"zero.sidx", "is not a file"}}) {
    SCOPED_TRACE(c.file);
    messages_.clear();
    File1_Click(c.file);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find(c.says), std::string::npos) << messages_[0];
    EXPECT_EQ(Registers(), before);   // no reset
    EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::Text);   // good.sidx stays open, at its end
    EXPECT_EQ(DumpInput::Current.played, 1u);
  }
}

TEST_F(SidDump, DumpsFarLargerThanAnyTuneAreReadAsTheyPlay) {
  // Sparse files of 1 GiB, the text one with three lines before its zeros: opening reads no more
  // than the header, each frame one line or record.
  const std::string line = SidxLine::Unchanged().At(107, "7").text;
  WriteText("huge.sidx", {line, line, line});
  std::ofstream("huge.dmp", std::ios::binary).close();
  for (const char* name : {"huge.sidx", "huge.dmp"}) std::filesystem::resize_file(name, uint64_t{1} << 30);
  SetPattern("*.sidx");
  File1_Click("huge.sidx");
  ASSERT_EQ(DumpInput::Current.kind, DumpInput::Kind::Text);
  for (int frame = 0; frame < 3; ++frame) SIDRender();
  EXPECT_EQ(SIDreg[0x18], 7);
  EXPECT_EQ(DumpInput::Current.played, 3u);
  SetPattern("*.dmp");
  File1_Click("huge.dmp");
  SIDRender();
  EXPECT_EQ(SIDreg[0x18], 0);
  EXPECT_EQ(DumpInput::Current.played, 1u);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SidDump, DmpDumpWritesTwentyFiveRegistersPerFrame) {
  std::vector<uint8_t> bytes(50);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i < 25 ? i : 0x80 + i);
  bytes[0x18] = 0x0F;
  bytes[25 + 0x18] = 0x1E;
  WriteBytes("song.dmp", bytes);
  SIDreg[0x19] = 0x44;
  Option3_Click();
  ASSERT_EQ(Controls::FSID::File1FileName, "song.dmp");
  SIDRender();
  for (int r = 0; r < 25; ++r) EXPECT_EQ(SIDreg[r], bytes[r]) << "register " << r;
  EXPECT_EQ(SIDreg[0x19], 0x44);   // past the record: untouched
  SIDRender();
  for (int r = 0; r < 25; ++r) EXPECT_EQ(SIDreg[r], bytes[25 + r]) << "register " << r;
  SIDRender();
  EXPECT_EQ(SIDreg[0], bytes[25]);

  // A record is read in frames of volume 0 too; picking the file again starts it over after a reset.
  File1_Click("song.dmp");
  EXPECT_EQ(SIDreg[5], 0);
  SIDRender();
  EXPECT_EQ(SIDreg[5], 5);

  Option1_Click();   // "No File": playback stops, the dump stays open
  const auto held = Registers();
  SIDRender();
  EXPECT_EQ(Registers(), held);
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::Binary);
  EXPECT_TRUE(Controls::FSID::File1FileName.empty());
}

TEST_F(SidDump, ChoosingAFormatClosesTheOpenDumpFirst) {
  WriteBytes("only.dmp", std::vector<uint8_t>(25, 3));
  WriteText("ninja.txt", {SidxLine::Unchanged().At(107, "7").text});
  SIDInit();
  ASSERT_EQ(DumpInput::Current.kind, DumpInput::Kind::Text);
  Option2_Click();   // no .sidx file: nothing selected, nothing open, nothing played
  EXPECT_TRUE(Controls::FSID::File1FileName.empty());
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::None);
  SIDRender();
  EXPECT_EQ(SIDreg[0], 0);
  EXPECT_TRUE(messages_.empty());

  Option3_Click();
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::Binary);
}

TEST_F(SidDump, DefaultDumpIsOpenedSilentlyButNotPlayed) {
  WriteText("ninja.txt", {SidxLine::Unchanged().At(107, "7").text});
  SIDInit();
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::Text);
  SIDRender();
  EXPECT_EQ(SIDreg[0x18], 0);
  std::filesystem::remove("ninja.txt");
  SIDInit();   // a missing default is no error
  EXPECT_EQ(DumpInput::Current.kind, DumpInput::Kind::None);
  EXPECT_TRUE(messages_.empty());
}

TEST_F(SidDump, WriteButtonGoesThroughTheSelectAndDataPorts) {
  EXPECT_EQ(WriteRegister("54296", "15"), std::nullopt);
  EXPECT_EQ(SIDreg[0x18], 15);
  EXPECT_EQ(WriteRegister("54272.5", "257"), std::nullopt);   // halves to even: register 0; low eight bits
  EXPECT_EQ(SIDreg[0x00], 1);
  const auto before = Registers();
  for (const auto& [t2, t3] : {std::pair{"abc", "1"}, std::pair{"54273", ""}, std::pair{"1e300", "1"}}) {
    EXPECT_TRUE(WriteRegister(t2, t3).has_value()) << t2 << " " << t3;
  }
  EXPECT_EQ(Registers(), before);
}

}  // namespace
}  // namespace tvc_test
