// One source line at a time: the bytes each operand form and directive writes, the count both
// passes agree on, and the message each malformed line gives.
#include <gtest/gtest.h>

#include <ostream>

#include "assembler_fixture.h"
#include "machine/text_util.h"
#include "tools/assembler/source_text.h"

namespace {

using namespace tvc_test;

// Constants every case may refer to; the line under test stands at 1000, END: after it.
const std::vector<std::string> kPrelude = {"MASK: EQU 15", "CHAR: EQU 65", "OFS: EQU 3", "BUF: EQU $4000",
                                           "ORG 1000"};
// The prelude's ORG puts the line under test here, so the byte check and both counts are measured
// from this address and it must match the "ORG 1000" above.
constexpr int32_t kOrigin = 1000;

// One row of the tables: a source line and what compiling it should give; whether the outcome is
// bytes or a message is decided only by its last character, as IsMessage shows.
struct LineCase {
  std::string line;
  std::string outcome;   // the bytes in hexadecimal, or the status message of a failure
};

// Googletest finds this overload by argument lookup and uses it to print a failing parameter as
// its line and outcome instead of as raw object bytes.
void PrintTo(const LineCase& c, std::ostream* out) { *out << '"' << c.line << "\" -> " << c.outcome; }

// Reads an outcome such as "DD 36 05 10" by splitting on single spaces and taking each piece as
// hexadecimal, giving {0xDD, 0x36, 0x05, 0x10}; an empty outcome never reaches here.
std::vector<uint8_t> HexBytes(const std::string& text) {
  std::vector<uint8_t> bytes;
  for (const auto& pair : TextUtil::SplitStr(text, " ")) bytes.push_back(static_cast<uint8_t>(TextUtil::HexVal(pair)));
  return bytes;
}

// Every failure message in the tables ends in "!" and no byte list does, so a case such as
// "Existing name!" takes the failure branch.
bool IsMessage(const std::string& outcome) { return outcome.ends_with("!"); }

class AssemblerLines : public AssemblerFixture, public ::testing::WithParamInterface<LineCase> {};

// The line sits between the prelude and an END: label and is compiled whole; a failure is checked
// only by its status text and colour, a success by its bytes, the byte after them and both passes'
// counts.
TEST_P(AssemblerLines, WritesItsBytesOrFailsWithItsMessage) {
  const LineCase& c = GetParam();
  std::vector<std::string> lines = kPrelude;
  lines.push_back(c.line);
  lines.push_back("END:");
  // The fixture clears memory to zero; refilling with 0xEE lets an outcome of "00" show it was
  // really written, and lets the sentinel after the expected bytes catch a line that writes too
  // much.
  z80::Mem.fill(0xEE);   // a byte no case writes at its end
  assembler_.Compile(Source(lines));
  if (IsMessage(c.outcome)) {
    EXPECT_EQ(assembler_.Text13, c.outcome);
    EXPECT_EQ(assembler_.StatusBackground, assembler::kStatusFailed);
    return;
  }
  // rfind at position 0 is a prefix test; on failure the whole status text is printed.
  ASSERT_EQ(assembler_.Text13.rfind("Completed: ", 0), 0u) << assembler_.Text13;
  // An empty outcome means the line writes nothing, as for a comment, a PMEM line or the unknown
  // trap *FOO.
  const auto expected = c.outcome.empty() ? std::vector<uint8_t>{} : HexBytes(c.outcome);
  const auto count = static_cast<int32_t>(expected.size());
  // The expected bytes plus the 0xEE sentinel: for "LD A,255" the three bytes from 1000 must read
  // 3E FF EE.
  EXPECT_EQ(Bytes(kOrigin, count + 1), [&] { auto b = expected; b.push_back(0xEE); return b; }());
  std::string end = "END";
  // END:'s value is where pass 1 left the counter after the line, AsmAddr where pass 2 left it;
  // for "LD BC,$1234" both must be 1003.
  EXPECT_EQ(assembler::cimh(assembler_.List1, end), kOrigin + count) << "pass 1's count";
  EXPECT_EQ(assembler_.AsmAddr, kOrigin + count) << "pass 2's count";
}

// Spacing, case, comments after an apostrophe while AF' keeps its own, decimal, $ and H-suffixed
// numbers, index displacements and the starred forms; RST 10H is RST 16, written D7.
INSTANTIATE_TEST_SUITE_P(OperandForms, AssemblerLines, ::testing::Values(
    LineCase{"NOP", "00"},
    LineCase{"nop 'then a comment", "00"},
    LineCase{"ex af,af'", "08"},
    LineCase{"EX AF,AF' 'swap", "08"},
    LineCase{"\tld   a ,  $41", "3E 41"},
    LineCase{"LD A,255", "3E FF"},
    LineCase{"LD BC,$1234", "01 34 12"},
    LineCase{"LD HL,(16384)", "2A 00 40"},
    LineCase{"LD (16384),HL", "22 00 40"},
    LineCase{"LD DE,(1234)", "ED 5B D2 04"},
    LineCase{"LD (IX+5),B", "DD 70 05"},
    LineCase{"LD A,(IY+2)", "FD 7E 02"},
    LineCase{"BIT 7,(IX+3)", "DD CB 03 7E"},
    LineCase{"SET 0,(IY+$10)", "FD CB 10 C6"},
    LineCase{"LD (IX+5),$10", "DD 36 05 10"},
    LineCase{"LD (IX+$05),$10", "DD 36 05 10"},
    LineCase{"LD (IY+255),0", "FD 36 FF 00"},
    LineCase{"LD (IX+5),007", "DD 36 05 07"},
    LineCase{"JR 5", "18 05"},
    LineCase{"DJNZ 254", "10 FE"},
    LineCase{"JP $C000", "C3 00 C0"},
    LineCase{"CALL NZ,4660", "C4 34 12"},
    LineCase{"OUT ($FF),A", "D3 FF"},
    LineCase{"IN A,(12)", "DB 0C"},
    LineCase{"IM 1", "ED 56"},
    LineCase{"RST $38", "FF"},
    LineCase{"RST $8", "CF"},
    LineCase{"RST 10H", "D7"},
    LineCase{"LD IXH,5*", "DD 26 05"},
    LineCase{"SLL B*", "CB 30"},
    LineCase{"LD B,SET 0,(IX+4)*", "DD CB 04 C0"},
    LineCase{"OUT (C),0*", "ED 71"}));

// Operands written @NAME take the prelude's constants; END: follows the line, so a relative jump
// to it lands where the jump ends and its displacement is 00. An undefined name, a displacement
// such as $4000 that cannot fit a byte, and templates that take no reference each fail with their
// own message.
INSTANTIATE_TEST_SUITE_P(References, AssemblerLines, ::testing::Values(
    LineCase{"XOR @MASK", "EE 0F"},
    LineCase{"LD E,@CHAR", "1E 41"},
    LineCase{"LD (IX+@OFS),A", "DD 77 03"},
    LineCase{"LD A,(IX+@OFS)", "DD 7E 03"},
    LineCase{"LD (IX+@OFS),5", "DD 36 03 05"},
    LineCase{"LD (IX+@OFS),$FF", "DD 36 03 FF"},
    LineCase{"LD (@BUF),BC", "ED 43 00 40"},
    LineCase{"LD A,(@BUF)", "3A 00 40"},
    LineCase{"LD HL,(@BUF)", "2A 00 40"},
    LineCase{"LD HL,@BUF", "21 00 40"},
    LineCase{"JP @BUF", "C3 00 40"},
    LineCase{"CALL Z,@BUF", "CC 00 40"},
    LineCase{"JR @END", "18 00"},
    LineCase{"DJNZ @END", "10 00"},
    LineCase{"JP @NOWHERE", "Syntax Error!"},
    LineCase{"LD A,@NOWHERE", "Syntax Error!"},
    LineCase{"LD A,(IX+@BUF)", "OverFlow Error!"},
    LineCase{"EX (SP),@BUF", "Internal Error P1!"},
    LineCase{"LD (@BUF),@BUF", "Internal Error P1!"},
    LineCase{"LD IXH,@CHAR", "Internal Error P2!"}));

// An empty item writes 00, a trailing comma adds nothing and "2.5" gives 02; each of the four
// traps writes FD and a byte of its own, while *FOO writes nothing.
INSTANTIATE_TEST_SUITE_P(Directives, AssemblerLines, ::testing::Values(
    LineCase{"DB 1,2,", "01 02"},
    LineCase{"DB 1,,2", "01 00 02"},
    LineCase{"DB $FF,10,2.5", "FF 0A 02"},
    LineCase{"DB $0F,$00FF", "0F FF"},
    LineCase{"DW 1,$1234", "01 00 34 12"},
    LineCase{"DW $0000FFFF", "FF FF"},
    LineCase{"DS 3,$FF", "FF FF FF"},
    LineCase{"DS 2,$00FF", "FF FF"},
    LineCase{"DS $3,7", "07 07 07"},
    LineCase{"DB \"Hi\"", "48 69"},
    LineCase{"  db \"it's\"", "69 74 27 73"},
    LineCase{"DB \"\"", ""},
    LineCase{"\t\tDB \"A\"", "41"},
    LineCase{"DB \"\xC1\xE1\xD5\xF5\"", "80 90 85 95"},
    LineCase{"*INT", "FD F0"},
    LineCase{"*NMI", "FD F1"},
    LineCase{"*RESET", "FD F2"},
    LineCase{"*BREAK", "FD F3"},
    LineCase{"*FOO", ""},
    LineCase{"PMEM=$B0", ""},
    LineCase{"PMEM=$00B0", ""},
    LineCase{"PMEM=176", ""},
    LineCase{"'a comment line", ""},
    LineCase{"", ""}));

// Each malformed line with the exact status text it leaves; several forms that assemble with a
// trailing * fail here without it.
INSTANTIATE_TEST_SUITE_P(Failures, AssemblerLines, ::testing::Values(
    LineCase{"LD A,256", "OverFlow Error!"},
    LineCase{"LD A,$100", "OverFlow Error!"},
    LineCase{"LD A,", "Syntax Error!"},
    LineCase{"BIT 0,B5", "Syntax Error!"},
    LineCase{"LD (IX+5),", "Syntax Error!"},
    LineCase{"LD (IY+$05),", "Syntax Error!"},
    LineCase{"LD A,-1", "Internal Error P1!"},
    LineCase{"JR 300", "OverFlow Error!"},
    LineCase{"LDX A,1", "Internal Error P1!"},
    LineCase{"LD A,$", "Syntax Error!"},
    LineCase{"LD A,99999999999", "Internal Error P1!"},
    LineCase{"LD A,$123456789", "Internal Error P1!"},
    LineCase{"LD IXH,5", "Internal Error P2!"},
    LineCase{"LD B,SET 0,(IX+4)", "Internal Error P2!"},
    LineCase{"LD (IX+256),0", "OverFlow Error!"},
    LineCase{"LD (IX+5),256", "OverFlow Error!"},
    LineCase{"DB 256", "OverFlow Error!"},
    LineCase{"DW 65536", "OverFlow Error!"},
    // A data item, an origin or a constant is read whole and is a number, never a name or a string.
    LineCase{"DB $100", "OverFlow Error!"},
    LineCase{"DB 1,$1FF", "OverFlow Error!"},
    LineCase{"DW $10000", "OverFlow Error!"},
    LineCase{"DS 2,$0100", "OverFlow Error!"},
    LineCase{"ORG $12345", "OverFlow Error!"},
    LineCase{"X: EQU $12345", "OverFlow Error!"},
    LineCase{"X: EQU 123456", "OverFlow Error!"},
    LineCase{"X: EQU 70000", "OverFlow Error!"},
    LineCase{"DW @END", "Syntax Error!"},
    LineCase{"DW 5,@END", "Syntax Error!"},
    LineCase{"DB @END", "Syntax Error!"},
    LineCase{"DB ABC", "Syntax Error!"},
    LineCase{"DB 5X", "Syntax Error!"},
    LineCase{"DB $", "Syntax Error!"},
    LineCase{"DS 4,@END", "Syntax Error!"},
    LineCase{"DS 4X,0", "Syntax Error!"},
    LineCase{"ORG START", "Syntax Error!"},
    LineCase{"X: EQU $1G", "Syntax Error!"},
    LineCase{"X: EQU 12345 6", "Syntax Error!"},
    LineCase{"DB 1,\"ABC\"", "Syntax Error!"},
    LineCase{"DB 13,\"TEXT\"", "Syntax Error!"},
    // The constant of LD (IX+d),n is a number too.
    LineCase{"LD (IX+5),HL", "Syntax Error!"},
    LineCase{"LD (IY+2),(HL)", "Syntax Error!"},
    LineCase{"LD (IX+5),IXH", "Syntax Error!"},
    LineCase{"DS 0,255", "Syntax Error!"},
    LineCase{"DS 3", "Internal Error P1!"},
    LineCase{"DS 3,256", "OverFlow Error!"},
    LineCase{"DS 70000,0", "OverFlow Error!"},
    LineCase{"DB \"abc", "Syntax Error!"},
    LineCase{"DB \"abc\" 'text", "Syntax Error!"},
    LineCase{"DB \"", "Syntax Error!"},
    LineCase{"ORG 70000", "OverFlow Error!"},
    LineCase{"ORG .", "Syntax Error!"},
    LineCase{"LOOP: NOP", "Internal Error P1!"},
    LineCase{"MY LABEL:", "Syntax Error!"},
    LineCase{"MASK:", "Existing name!"},
    LineCase{"X: EQU 2+3", "Syntax Error!"},
    LineCase{"X: EQU A1", "Syntax Error!"},
    LineCase{"PMEM=256", "Internal Error P2!"},
    // The paging value is read whole: what is no number fails like a value out of range.
    LineCase{"PMEM=$ZZ", "Internal Error P2!"},
    LineCase{"PMEM=ABC", "Internal Error P2!"},
    LineCase{"PMEM=$B4X", "Internal Error P2!"},
    LineCase{"PMEM=176X", "Internal Error P2!"},
    LineCase{"PMEM=$", "Internal Error P2!"},
    LineCase{"PMEM=", "Internal Error P2!"},
    LineCase{"INCBIN data.bin", "Syntax Error!"},
    LineCase{"INCBIN \"absent.bin\"", "Internal Error P1!"}));

// Pass 1 alone sizes references by their dummies, before any name is defined, and counts the
// forms that pass 2 then rejects without their "*".
TEST_F(AssemblerFixture, Pass1CountsEachLine) {
  // Each line with the byte count pass 1 gives it. No names are defined, so @LOOP and @TABLE are
  // sized without being known, and LD IXH,5 counts 4 without its * against 3 with it.
  const std::pair<std::string, int32_t> cases[] = {
      {"LD A,$FF", 2},        {"JR 5", 2},           {"XOR @MASK", 2},          {"LD E,@CHAR", 2},
      {"LD (IX+@OFS),A", 3},  {"LD (@BUF),BC", 4},   {"LD (IX+@OFS),5", 4},     {"JP @LOOP", 3},
      {"JR NZ,@LOOP", 2},     {"LD A,(@TABLE)", 3},  {"LD IXH,5*", 3},          {"LD IXH,5", 4},
      {"LD B,SET 0,(IX+4)", 4}, {"LD B,SET 0,(IX+4)*", 4}, {"LD (IX+5),$10", 4}, {"DW 1,2,3", 6},
  };
  // The counter is reset before every line, so a drift caused by one call cannot hide in the next;
  // SizeLine must return the count and leave AsmAddr at 100.
  for (const auto& [line, count] : cases) {
    assembler_.AsmAddr = 100;
    EXPECT_EQ(assembler_.SizeLine(assembler::Strim(line), line), count) << line;
    EXPECT_EQ(assembler_.AsmAddr, 100) << line;
  }
  // AsmAddr is 100 after the loop; *BREAK sizes as 0 yet moves the counter to 102, past the two
  // bytes FD F3 it writes.
  EXPECT_EQ(assembler_.SizeLine("*BREAK", "*BREAK"), 0);
  EXPECT_EQ(assembler_.AsmAddr, 102) << "a trap advances the counter itself";
  // Sizing alone defines no name, so the symbol list stays empty.
  EXPECT_TRUE(assembler_.List1.empty());
}

}  // namespace
