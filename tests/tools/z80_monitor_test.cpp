// The Z80 monitor's editors, requests, Poke, views and speed figure, on a powered-on machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/cpu_fixture.h"
#include "machine/disassembler.h"
#include "machine/paging.h"
#include "machine/code_pages.h"
#include "tools/z80_monitor.h"

using namespace tvc_test;
using Z80Monitor::Box;

namespace {

// Adds nothing to CpuFixture; each test works on the machine state, the Load and WriteFile helpers
// and the captured messages_ that it uses.
class Monitor : public CpuFixture {};

}  // namespace

TEST_F(Monitor, EditorsReadHexadecimalAndLimitEachCell) {
  // One commit: the editor box and cell index typed into, the text, the register variable that
  // cell shows, and the value it must hold afterwards.
  struct Case {
    Box box;
    int index;
    const char* text;
    int32_t* cell;
    int32_t stored;
  };
  const Case cases[] = {
      {Box::Text1, 0, "1FF", &z80::A, 255},        {Box::Text1, 0, "XYZ", &z80::A, 0},
      {Box::Text1, 0, "FFFFFFFF", &z80::A, 0},     {Box::Text1, 0, "7f", &z80::A, 0x7F},
      {Box::Text1, 6, "12", &z80::L, 0x12},        {Box::Text1, 13, "AB", &z80::L_, 0xAB},
      {Box::Text2, 0, "1", &z80::SF, 1},           {Box::Text2, 7, "5", &z80::CF, 1},
      {Box::Text2, 15, "G", &z80::CF_, 0},         {Box::Text2, 8, "1", &z80::SF_, 1},
      {Box::Text3, 0, "1FFFF", &z80::IX, 65535},   {Box::Text3, 3, "C000", &z80::PC, 0xC000},
      {Box::Text3, 1, "zz", &z80::SP, 0},          {Box::Text3, 2, "-1", &z80::IY, 0},
      {Box::Text3, 4, "1234", &z80::I, 255},       {Box::Text3, 5, "80", &z80::R, 0x80},
      {Box::Text4, 0, "2", &z80::IFF1, 0},         {Box::Text4, 1, "3", &z80::IFF2, 1},
      {Box::Text4, 2, "7", &z80::IM, 3},           {Box::Text4, 2, "5", &z80::IM, 1},
  };
  // Each cell is preset to 0x55 first, so a commit expected to store 0 cannot pass by leaving a
  // cell that already held 0.
  for (const auto& c : cases) {
    *c.cell = 0x55;
    Z80Monitor::Commit(c.box, c.index, c.text);
    EXPECT_EQ(*c.cell, c.stored) << "box " << static_cast<int>(c.box) << " index " << c.index << " \""
                                 << c.text << '"';
  }
}

TEST_F(Monitor, YAndXFlagBoxesStoreNothingButShowTheirCells) {
  z80::YF = 0;
  z80::XF_ = 1;
  // Per this test, Text2 index 2 is YF and 12 is XF_. Commits there leave the cells alone, yet
  // Read still reports them: here the preset 0 and 1, not the typed 1 and 0.
  Z80Monitor::Commit(Box::Text2, 2, "1");
  Z80Monitor::Commit(Box::Text2, 12, "0");
  EXPECT_EQ(z80::YF, 0);
  EXPECT_EQ(z80::XF_, 1);
  const auto view = Z80Monitor::Read(0, 0);
  EXPECT_EQ(view.text2[2], "0");
  EXPECT_EQ(view.text2[12], "1");
}

TEST_F(Monitor, RedrawShowsEveryCellInItsDisplayForm) {
  // A is overwritten right after this commit, so the view must show the cell's current 0x81 rather
  // than the last typed value.
  Z80Monitor::Commit(Box::Text1, 0, "1FF");
  z80::A = 0x81;
  z80::B = 0x0C;
  z80::H_ = 0xFE;
  z80::IX = 0x12;
  z80::PC = 0x0100;
  z80::I = 3;
  z80::R = 0x7F;
  z80::IFF1 = 1;
  z80::IM = 2;
  z80::SF = 0;
  z80::ZF = 1;
  z80::NF_ = 1;
  // The expected clock text is TotalT plus Tstates, 6250 + 3124 = 9374, and the millisecond figure
  // is expected as 2.
  HW::TotalT = 6250;
  z80::Tstates = 3124;
  core::InstCount = 42;
  z80::Halted = 1;
  z80::IntReq = 0;
  Load(0x0100, {0x3E, 0x05, 0x00});   // LD A,05 then NOP
  const auto view = Z80Monitor::Read(0, 0);
  int32_t address = 0x0100;
  // The listing must match ten lines disassembled from PC with addresses, the first being the LD
  // A,05 loaded above.
  EXPECT_EQ(view.disassembly, z80::Disassemble(address, 10, z80::kWithAddress));
  EXPECT_EQ(view.disassembly.substr(0, view.disassembly.find("\r\n")), " 0100 LD A,05");
  EXPECT_EQ(view.inst_count, "42");
  EXPECT_EQ(view.text1[0], "81");
  EXPECT_EQ(view.text1[1], "0C");
  EXPECT_EQ(view.text1[12], "FE");
  EXPECT_EQ(view.text3[0], "0012");
  EXPECT_EQ(view.text3[3], "0100");
  EXPECT_EQ(view.text3[4], "03");
  EXPECT_EQ(view.text3[5], "7F");
  EXPECT_EQ(view.text4[0], "1");
  EXPECT_EQ(view.text4[2], "2");
  EXPECT_EQ(view.clock, "9374");
  EXPECT_EQ(view.clock_ms, "2");
  // Text2 index 1 is ZF and 14 is NF_, both set to 1; index 0 is SF, cleared.
  EXPECT_EQ(view.text2[1], "1");
  EXPECT_EQ(view.text2[14], "1");
  EXPECT_EQ(view.text2[0], "0");
  // A is 0x81, binary 10000001, which reads the same from either end, so this check does not pin
  // the order of the bit texts.
  const std::array<std::string, 8> bits{"1", "0", "0", "0", "0", "0", "0", "1"};
  EXPECT_EQ(view.text_a, bits);
  EXPECT_TRUE(view.halt_lamp);
  EXPECT_FALSE(view.int_lamp);
  EXPECT_EQ(z80::PC, 0x0100);   // the listing works on a copy
}

TEST_F(Monitor, HistoryListsTheLastTenStartsOldestFirst) {
  Load(0x0200, {0x00, 0x3C});   // NOP, INC A
  // Every slot holds 0x0200 except slot 9. Since the history runs oldest first, slot 0 gives the
  // first line and slot 9 the last.
  for (size_t i = 0; i < core::LastPCs.size(); ++i) core::LastPCs[i] = 0x0200;
  core::LastPCs[9] = 0x0201;
  const std::string history = Z80Monitor::PrintLastOPS();
  std::vector<std::string> lines;
  // Only text followed by CR LF becomes a line, so a last line without a terminator would go
  // uncounted; the check on the final two characters covers that.
  for (size_t start = 0, end; (end = history.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(history.substr(start, end - start));
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(history.substr(history.size() - 2), "\r\n");
  EXPECT_EQ(lines[0], " 0200 NOP");
  EXPECT_EQ(lines[9], " 0201 INC A");
}

TEST_F(Monitor, BreakAddressIsTypedInHexAndKeptInDecimal) {
  // The text is read as hex and returned in decimal: 1000 gives 4096, 4096 read as 0x4096 gives
  // 16534, and unreadable text gives 0.
  EXPECT_EQ(Z80Monitor::BreakAddressText("1000"), "4096");
  EXPECT_EQ(Z80Monitor::BreakAddressText("4096"), "16534");
  EXPECT_EQ(Z80Monitor::BreakAddressText("FFFF"), "65535");
  EXPECT_EQ(Z80Monitor::BreakAddressText("no"), "0");

  // The converted text is what the running loop stops at.
  Load(0, {0x00, 0x00, 0x00, 0x00, 0x00, 0x18, 0xF9});   // five NOPs, JR 0
  // The JR at 5 has offset F9, that is -7, and jumps to 5 + 2 - 7 = 0, so without the break the
  // loop never ends. Debug mode with Check2 set makes Run stop at the address held in Text5.
  core::DebugMode = 1;
  Controls::CPUmon::Check2 = true;
  Controls::CPUmon::Text5 = Z80Monitor::BreakAddressText("3");
  core::Run();
  // PC is 3, not 4, so Run stopped before the instruction at the break address executed.
  EXPECT_EQ(z80::PC, 3);
  EXPECT_TRUE(Controls::CPUmon::StopButtonRed);
}

TEST_F(Monitor, RequestsAndDebugSwitch) {
  // An interrupt request is only latched while IFF1 is set.
  z80::IFF1 = 0;
  Z80Monitor::RequestINT();
  EXPECT_EQ(z80::IntReq, 0);
  z80::IFF1 = 1;
  Z80Monitor::RequestINT();
  EXPECT_EQ(z80::IntReq, 1);
  Z80Monitor::RequestNMI();
  EXPECT_EQ(z80::NmiReq, 1);
  Z80Monitor::SetDebug(true);
  EXPECT_EQ(core::DebugMode, 1);
  Z80Monitor::SetDebug(false);
  EXPECT_EQ(core::DebugMode, 0);
}

// The earlier build's "IFF1=0" and "IFF1=1": plain writes that the loop sees at its next boundary.
TEST_F(Monitor, IFF1ButtonsLeaveIFF2AndLetAPendingRequestIn) {
  // SetIFF1 writes IFF1 alone: IFF2 keeps 1 after clearing and 0 after setting.
  z80::PC = 0x1000;
  z80::SP = 0xF000;
  z80::Mem[0x1000] = 0x00;   // NOP
  z80::IFF1 = 0;
  z80::IFF2 = 1;
  Z80Monitor::SetIFF1(false);
  EXPECT_EQ(z80::IFF2, 1);
  z80::IFF2 = 0;
  z80::IntReq = 1;
  Z80Monitor::SetIFF1(true);
  EXPECT_EQ(z80::IFF1, 1);
  EXPECT_EQ(z80::IFF2, 0);
  // With IntReq pending and IFF1 now set, one Step runs the NOP at 0x1000 and then accepts the
  // interrupt. It pushes 0x1001 at 0xEFFE, low byte first, and clears IFF1.
  core::Step();
  EXPECT_EQ(z80::PC, 0x38) << "taken right after the next instruction";
  EXPECT_EQ(z80::Mem[0xEFFE] | z80::Mem[0xEFFF] << 8, 0x1001);
  EXPECT_EQ(z80::IFF1, 0);
}

TEST_F(Monitor, ResetWhileStoppedWaitsForTheNextStep) {
  z80::NmiReq = 0;
  z80::IntReq = 0;
  z80::PC = 0x1234;
  z80::Mem[0x1234] = 0x77;
  // RequestReset only latches ResetReq; PC stays until the next Step acts on the request and
  // clears it.
  Z80Monitor::RequestReset();
  EXPECT_EQ(z80::ResetReq, 1);
  EXPECT_EQ(z80::PC, 0x1234);
  core::Step();
  EXPECT_EQ(z80::ResetReq, 0);
  EXPECT_NE(z80::PC, 0x1234);
  EXPECT_EQ(z80::Mem[0x1234], 0x77);   // RAM survives a reset
}

TEST_F(Monitor, PokeWritesTheLowByteThroughThePaging) {
  struct Case {
    const char* address;
    const char* value;
    bool written;
    uint16_t at;
    uint8_t byte;
  };
  // Addresses are trimmed and rounded half to even (100.5 gives 100, 101.5 gives 102, 1e2 gives
  // 100), and must lie in 0 to 65535 without inner blanks. Values must fit a signed 32-bit
  // integer, and only their low byte is stored, so -1 gives 0xFF and 256 gives 0.
  const Case cases[] = {
      {"256", "171", true, 256, 171},      {" 300 ", "-1", true, 300, 0xFF},
      {"100.5", "7", true, 100, 7},        {"101.5", "8", true, 102, 8},
      {"0", "256", true, 0, 0},            {"65535", "2147483647", true, 65535, 0xFF},
      {"1e2", "+3", true, 100, 3},         {"400", "-2147483648", true, 400, 0},
      {"65536", "1", false, 0, 0},         {"-1", "1", false, 0, 0},
      {"abc", "1", false, 0, 0},           {"", "1", false, 0, 0},
      {"500", "2147483648", false, 0, 0},  {"500", "x", false, 0, 0},
      {"500", "1e300", false, 0, 0},       {"5 0", "1", false, 0, 0},
  };
  for (const auto& c : cases) {
    // The whole of memory is copied. The poked byte is put back before comparing, so the
    // comparison fails if any other byte changed or a rejected case changed anything.
    const auto before = z80::Mem;
    SCOPED_TRACE(std::string(c.address) + " <- " + c.value);
    EXPECT_EQ(Z80Monitor::Poke(c.address, c.value), c.written);
    if (c.written) {
      EXPECT_EQ(z80::Mem[c.at], c.byte);
      z80::Mem[c.at] = before[c.at];
    }
    EXPECT_TRUE(z80::Mem == before);
  }
}

TEST_F(Monitor, PokeIntoRomChangesNothing) {
  z80::Ports[2] = 0x00;   // system ROM in page 0
  // The port write is followed by RebuildPageTable so that MemRead and Poke see the new mapping.
  z80::RebuildPageTable();
  const uint8_t rom = z80::MemRead(0x0010);
  // Poke still reports success: the input is accepted, and the write through the paging leaves the
  // ROM byte as it was.
  EXPECT_TRUE(Z80Monitor::Poke("16", "0"));
  EXPECT_EQ(z80::MemRead(0x0010), rom);
  EXPECT_EQ(rom, kBasic12First);
}

TEST_F(Monitor, MemoryRowsShowTheAddressSpaceAsPaged) {
  // Row format: a five-digit hex address, colon and blank, sixteen bytes each followed by a blank,
  // then one character per byte; 0x41 to 0x50 show as A to P.
  for (int i = 0; i < 16; ++i) z80::Mem[0x100 + i] = static_cast<uint8_t>(0x41 + i);
  EXPECT_EQ(Z80Monitor::MemoryRows(0x100)[0],
            "00100: 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F 50 ABCDEFGHIJKLMNOP");
  // With ROM paged in, the row at 0 is read through the paging, so its first byte comes from the
  // ROM rather than from Mem.
  z80::Ports[2] = 0x00;
  z80::RebuildPageTable();
  EXPECT_EQ(Z80Monitor::MemoryRows(0)[0].substr(7, 3), "12 ");   // the ROM, not the RAM beneath
}

TEST_F(Monitor, ViewsAtTheirScrollLimits) {
  // ViewStart multiplies the scroll value by 16 and clamps the result to 0 to 65535. So 4085 gives
  // 65360 (0xFF50) and 8 gives 128; 4096 would give 65536 and is held at 65535, and -1 gives 0.
  EXPECT_EQ(Z80Monitor::ViewStart(0), 0);
  EXPECT_EQ(Z80Monitor::ViewStart(4085), 65360);
  EXPECT_EQ(Z80Monitor::ViewStart(4096), 65535);
  EXPECT_EQ(Z80Monitor::ViewStart(8), 128);
  EXPECT_EQ(Z80Monitor::ViewStart(-1), 0);

  z80::Mem[0xFFCF] = 0x3C;
  z80::Mem[0xFFFF] = 0x2A;
  // Eight rows of sixteen bytes from 0xFF50 reach 0xFFCF, whose byte is the last hex pair of the
  // last row, at 7 + 15 * 3.
  const auto last = Z80Monitor::MemoryRows(Z80Monitor::ViewStart(4085));
  ASSERT_EQ(last.size(), 8u);
  EXPECT_EQ(last[0].substr(0, 7), "0FF50: ");
  EXPECT_EQ(last[7].substr(0, 7), "0FFC0: ");
  EXPECT_EQ(last[7].substr(7 + 15 * 3, 2), "3C");
  // Past the address space every byte reads the one at 65535.
  const auto beyond = Z80Monitor::MemoryRows(65535);
  // Row 1 starts at 65535 + 16 = 0x1000F, and its character column shows '*' because 0x2A is that
  // ASCII character.
  std::string repeated;
  for (int i = 0; i < 16; ++i) repeated += "2A ";
  EXPECT_EQ(beyond[1], "1000F: " + repeated + std::string(16, '*'));

  // Each port holds its own number, so a row's values show which port they came from; port rows
  // end in a blank and have no character column.
  for (int i = 0; i < 256; ++i) z80::Ports[i] = static_cast<uint8_t>(i);
  const auto ports = Z80Monitor::PortRows(Z80Monitor::ViewStart(8));
  EXPECT_EQ(ports[0], "00080: 80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F ");
  EXPECT_EQ(ports[7].substr(0, 7), "000F0: ");
  EXPECT_EQ(ports[7].substr(7 + 15 * 3), "FF ");
  // Past port 255 every latch reads Ports(255).
  EXPECT_EQ(Z80Monitor::PortRows(250)[0],
            "000FA: FA FB FC FD FE FF FF FF FF FF FF FF FF FF FF FF ");
}

TEST_F(Monitor, CharacterColumnUsesTheCodePage852Glyphs) {
  struct Case {
    uint8_t byte;
    uint8_t glyph;
  };
  // Bytes 0 to 31 and from 160 up show as '.', and 32 to 126 as themselves. Bytes 127 to 159 map
  // to the code page 852 codes listed here, with 148 mapping to itself.
  const Case cases[] = {{0, '.'},    {31, '.'},   {32, ' '},   {65, 'A'},   {126, '~'},  {127, 219},
                        {128, 181},  {137, 218},  {148, 148},  {152, 251},  {159, 230},  {160, '.'},
                        {200, '.'},  {255, '.'}};
  for (const auto& c : cases) EXPECT_EQ(Z80Monitor::GlyphCode(c.byte), c.glyph) << int{c.byte};
  // Three of those glyph codes, after a plain ASCII letter, are converted to UTF-8 through code
  // page 852.
  EXPECT_EQ(CodePages::ToUtf8("a\x94\xB5\xDB", CodePages::Page::Oem852), "a\u00F6\u00C1\u2588");
}

TEST_F(Monitor, SpeedFigureSettlesAndHalvesWhileStill) {
  Z80Monitor::SpeedMeter meter;
  std::string caption = "0";
  std::vector<std::string> shown;
  auto tick = [&](int64_t total) {
    HW::TotalT = total;
    caption = meter.Tick(caption);
    shown.push_back(caption);
  };
  // Five frames per tick at 3.125 MHz: 0 + 3.12 -> 1, 1 + 3.12 -> 2, then 2.
  for (int i = 1; i <= 4; ++i) tick(312500LL * i);
  // Standing still: 2, 1, 0, 0.
  for (int i = 0; i < 3; ++i) tick(312500LL * 4);
  // Run or Stop sets TotalT back from 1250000 to 0: 2 - 12.5 rounds to -10, so -5; then it climbs.
  caption = "2";
  tick(0);
  tick(312500);
  tick(625000);
  // These figures fit one rule: add the old caption to the rise in TotalT divided by 100000, round
  // half to even, then halve with integer division. For example 1 + 3.125 = 4.125 rounds to 4 and
  // halves to 2, and -5 + 3.125 = -1.875 rounds to -2 and halves to -1.
  const std::vector<std::string> expected{"1", "2", "2", "2", "1", "0", "0", "-5", "-1", "1"};
  EXPECT_EQ(shown, expected);

  // Halves round to even before the division by 2: 2.5 -> 2 -> 1, 3.5 -> 4 -> 2.
  Z80Monitor::SpeedMeter even;
  // The expected results imply a fresh meter counts from TotalT 0, so 50000 here adds 0.5 to the
  // caption.
  HW::TotalT = 50000;
  EXPECT_EQ(even.Tick("2"), "1");
  Z80Monitor::SpeedMeter odd;
  EXPECT_EQ(odd.Tick("3"), "2");
}

TEST_F(Monitor, BarFillIsProportional) {
  // The fill is the value's share of the maximum times the width: 200 * 32768 / 65535 is just over
  // 100 and gives 100, and 255 * 51 / 255 gives 51.
  EXPECT_EQ(Z80Monitor::BarFill(200, 0, 65535), 0);
  EXPECT_EQ(Z80Monitor::BarFill(200, 65535, 65535), 200);
  EXPECT_EQ(Z80Monitor::BarFill(200, 0x8000, 65535), 100);
  EXPECT_EQ(Z80Monitor::BarFill(255, 51, 255), 51);
}

TEST_F(Monitor, LoadBinCopiesAtMost64KFromTheStart) {
  // A file shorter than 64K overwrites only its own length from address 0, so Mem[3] keeps 0x99.
  WriteFile("three.bin", {1, 2, 3});
  z80::Mem[3] = 0x99;
  EXPECT_TRUE(Z80Monitor::LoadBin("three.bin"));
  EXPECT_EQ(z80::Mem[0], 1);
  EXPECT_EQ(z80::Mem[2], 3);
  EXPECT_EQ(z80::Mem[3], 0x99);

  WriteFile("long.bin", std::vector<uint8_t>(70000, 0xEE));
  // Mem reaches index 65536, so the 70000-byte file must stop at 65535 and leave that byte
  // untouched.
  z80::Mem[65536] = 0x11;
  EXPECT_TRUE(Z80Monitor::LoadBin("long.bin"));
  EXPECT_EQ(z80::Mem[65535], 0xEE);
  EXPECT_EQ(z80::Mem[65536], 0x11);

  const auto before = z80::Mem;
  // The list is emptied so that the single message counted is the one LoadBin reports for the
  // missing file.
  messages_.clear();
  EXPECT_FALSE(Z80Monitor::LoadBin("missing.bin"));
  EXPECT_TRUE(z80::Mem == before);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_NE(messages_[0].text.find("missing.bin"), std::string::npos);
}
