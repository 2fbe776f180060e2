// Whole sources through both passes: symbols and forward references, relative jumps, the
// listing and the symbol view, failures as the window shows them, paging, INCBIN and the limits.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "assembler_fixture.h"
#include "machine/paging.h"
#include "machine/text_util.h"

namespace {

using namespace tvc_test;
using assembler::ListingEntry;

// Fixture for whole-source compilations, with shorthands for success and for a symbol's value.
class AssemblerProgram : public AssemblerFixture {
 protected:
  // A success status starts with "Completed: " and ends with " msec"; none of the failure messages
  // checked below has that prefix or suffix.
  bool Completed() const { return assembler_.Text13.rfind("Completed: ", 0) == 0 && assembler_.Text13.ends_with(" msec"); }

  int32_t Symbol(std::string name) const { return assembler::cimh(assembler_.List1, name); }
};

// ORG 16384 is 0x4000: LD A,$41 takes two bytes and LD ($4000),A three, so JR sits at 0x4005 and
// ends at 0x4007, seven past START, which gives F9.
TEST_F(AssemblerProgram, BackwardJumpProgramAssemblesAndListsWithAddresses) {
  assembler_.Compile(Source({"ORG 16384", "START:", "LD A,$41", "LD ($4000),A", "JR @START"}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(0x4000, 7), (std::vector<uint8_t>{0x3E, 0x41, 0x32, 0x00, 0x40, 0x18, 0xF9}));
  using assembler::kListingAddress, assembler::kListingNoBytes, assembler::kListingText;
  // A line without bytes is one segment; a line with bytes gets an address segment and then its
  // text with a leading tab.
  const std::vector<ListingEntry> expected = {
      {{"ORG 16384\r\n", kListingNoBytes}},
      {{"START:\r\n", kListingNoBytes}},
      {{"0x4000", kListingAddress}, {"\tLD A,$41\r\n", kListingText}},
      {{"0x4002", kListingAddress}, {"\tLD ($4000),A\r\n", kListingText}},
      {{"0x4005", kListingAddress}, {"\tJR @START\r\n", kListingText}},
  };
  EXPECT_EQ(assembler_.RText2, expected);
  // List1 puts the value first, List3 pads the name to 22 characters before the value; Label2
  // holds 16391, the address after the last byte.
  EXPECT_EQ(assembler_.List1, std::vector<std::string>{"16384  START:"});
  EXPECT_EQ(assembler_.List3, std::vector<std::string>{"START:                16384"});
  EXPECT_EQ(assembler_.Label2, "16391");
  // After a success the status keeps the working colour and the Pass2 label, and no failing line
  // is set.
  EXPECT_EQ(assembler_.StatusBackground, assembler::kStatusWorking);
  EXPECT_EQ(assembler_.Text14, "Pass2");
  EXPECT_FALSE(assembler_.FailingLine);
}

// *break fills 10000 and 10001, so DI is at 10002 (0x2712) and EE at 10003; jr @ee ends at 10009,
// six past EE, giving FA.
TEST_F(AssemblerProgram, HelpTextSampleProgram) {
  assembler_.Compile(Source({"'program neve", "org 10000   'innen indul", "*break", "di", "ee:", "ld a,r",
                             "out (0),a", "jr @ee"}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(10000, 9), (std::vector<uint8_t>{0xFD, 0xF3, 0xF3, 0xED, 0x5F, 0xD3, 0x00, 0x18, 0xFA}));
  EXPECT_EQ(Symbol("EE"), 10003);
  // Comment lines green, traps red without an address, the comment kept in the listed line.
  EXPECT_EQ(assembler_.RText2[0], (ListingEntry{{"'PROGRAM NEVE\r\n", assembler::kListingComment}}));
  EXPECT_EQ(assembler_.RText2[1], (ListingEntry{{"ORG 10000 'INNEN INDUL\r\n", assembler::kListingNoBytes}}));
  EXPECT_EQ(assembler_.RText2[2], (ListingEntry{{"*BREAK\r\n", assembler::kListingTrap}}));
  EXPECT_EQ(ListingLines()[3], "0x2712\tDI\r\n");
  EXPECT_NE(assembler_.ListingText().find("0x2712\tDI\r\nEE:\r\n0x2713\tLD A,R\r\n"), std::string::npos);
}

// JP, CALL and LD HL take three bytes each from 0x8000, so SUB is 0x8009, TABLE 0x800A after RET,
// and END 0x800C after DW's two bytes; all three are used before their lines define them.
TEST_F(AssemblerProgram, ForwardReferencesResolve) {
  assembler_.Compile(Source({"ORG $8000", "JP @END", "CALL @SUB", "LD HL,@TABLE", "SUB:", "RET", "TABLE:",
                             "DW 7", "END:", "HALT"}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(0x8000, 13), (std::vector<uint8_t>{0xC3, 0x0C, 0x80, 0xCD, 0x09, 0x80, 0x21, 0x0A, 0x80,
                                                     0xC9, 0x07, 0x00, 0x76}));
}

TEST_F(AssemblerProgram, RelativeJumpReachesAtMost127BytesAhead) {
  struct Case {
    int gap;
    std::string outcome;
  };
  // JR at 100 ends at 102; with 127 filler bytes FAR is at 229, a displacement of 127 (7F), and
  // one more filler byte makes it 128, which fails.
  for (const Case& c : {Case{127, ""}, Case{128, "Jump too Big!"}}) {
    SCOPED_TRACE(c.gap);
    assembler_.Compile(Source({"ORG 100", "JR @FAR", "DS " + std::to_string(c.gap) + ",0", "FAR:", "DJNZ @FAR"}));
    if (c.outcome.empty()) {
      ASSERT_TRUE(Completed()) << assembler_.Text13;
      EXPECT_EQ(Bytes(100, 2), (std::vector<uint8_t>{0x18, 0x7F}));
    } else {
      EXPECT_EQ(assembler_.Text13, c.outcome);
    }
  }
  // BACK is 300 and the DS ends at 426; the first JR ends at 428, 128 back, and is written as 18
  // 80 before the second JR, ending at 430, fails.
  assembler_.Compile(Source({"ORG 300", "BACK:", "DS 126,0", "JR @BACK", "JR @BACK"}));
  EXPECT_EQ(assembler_.Text13, "Jump too Big!") << "128 back from the second JR's end";
  EXPECT_EQ(Bytes(426, 2), (std::vector<uint8_t>{0x18, 0x80}));
}

// A success first, so that what a later failure keeps from it can be compared.
TEST_F(AssemblerProgram, FailureSelectsTheLineAndKeepsWhatWentBefore) {
  assembler_.Compile(Source({"ORG 0", "NOP"}));
  ASSERT_TRUE(Completed());
  const auto earlier_listing = assembler_.RText2;

  // Pass 1 fails: the editor gets the focus, the listing of the earlier compilation stays.
  const std::string source = Source({"ORG 16384", "A1:", "  ld a,256  ", "B1:"});
  assembler_.Compile(source);
  EXPECT_EQ(assembler_.Text13, "OverFlow Error!");
  EXPECT_EQ(assembler_.Text14, "Pass1");
  EXPECT_EQ(assembler_.StatusBackground, assembler::kStatusFailed);
  ASSERT_TRUE(assembler_.FailingLine);
  // The selection covers the line as written, spaces included: "  ld a,256  " is 12 characters
  // long, and lines count from 0.
  EXPECT_EQ(assembler_.FailingLine->start, static_cast<int32_t>(source.find("  ld a")));
  EXPECT_EQ(assembler_.FailingLine->length, 12);
  EXPECT_EQ(assembler_.FailingLine->line, 2);
  EXPECT_TRUE(assembler_.EditorFocus);
  EXPECT_EQ(assembler_.RText2, earlier_listing);
  // B1 is never reached, so only A1 is in the symbol view; Label2 still holds 1, the end address
  // of the ORG 0 and NOP compilation.
  EXPECT_EQ(assembler_.List3, std::vector<std::string>{"A1:                   16384"});
  EXPECT_EQ(assembler_.Label2, "1") << "kept from the last success";

  // Pass 2 fails: the listing ends with the line before, the editor keeps its focus elsewhere.
  assembler_.Compile(Source({"ORG 16384", "NOP", "JP @MISSING", "NOP"}));
  EXPECT_EQ(assembler_.Text13, "Syntax Error!");
  EXPECT_EQ(assembler_.Text14, "Pass2");
  EXPECT_FALSE(assembler_.EditorFocus);
  ASSERT_TRUE(assembler_.FailingLine);
  EXPECT_EQ(assembler_.FailingLine->line, 2);
  EXPECT_EQ(ListingLines(), (std::vector<std::string>{"ORG 16384\r\n", "0x4000\tNOP\r\n"}));
}

// A label that repeats a name fails, but a second EQU of the same name is accepted and keeps the
// first value; a 24-character name resolves, a 25-character one is defined yet never found.
TEST_F(AssemblerProgram, SymbolTableRules) {
  struct Case {
    std::vector<std::string> lines;
    std::string name;
    int32_t value;       // -1: defined but never resolves
    std::string message; // empty: completes
  };
  const std::string name24(24, 'N'), name25(25, 'N');
  const Case cases[] = {
      {{"LOOP:", "NOP", "LOOP:"}, "", 0, "Existing name!"},
      {{"X: EQU 5", "X:"}, "", 0, "Existing name!"},
      {{"X: EQU 5", "X: EQU 7"}, "X", 5, ""},
      {{"X: EQU 100000"}, "", 0, "OverFlow Error!"},
      {{"X: EQU $1F"}, "X", 31, ""},
      {{"X: EQU $FFFF"}, "X", 65535, ""},
      {{"X: EQU $0000FF"}, "X", 255, ""},
      {{"X: EQU 00012"}, "X", 12, ""},
      {{"X: EQU 0000012"}, "X", 12, ""},
      {{"X: EQU 65535"}, "X", 65535, ""},
      {{"ORG 5", name24 + ":", "JP @" + name24}, name24, 5, ""},
      {{"ORG 5", name25 + ":"}, name25, -1, ""},
      {{"ORG 5", name25 + ":", "JP @" + name25}, "", 0, "Syntax Error!"},
      // Only the four traps occupy bytes, in both passes alike.
      {{"ORG 7", "*FOO", "AFTER:", "JP @AFTER"}, "AFTER", 7, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    assembler_.Compile(Source(c.lines));
    if (!c.message.empty()) {
      EXPECT_EQ(assembler_.Text13, c.message);
      continue;
    }
    ASSERT_TRUE(Completed()) << assembler_.Text13;
    EXPECT_EQ(Symbol(c.name), c.value);
  }
  // Memory from the last case is still in place: JP @AFTER at 7 jumps to 7, since *FOO took no
  // bytes.
  EXPECT_EQ(Bytes(7, 3), (std::vector<uint8_t>{0xC3, 0x07, 0x00}));
}

TEST_F(AssemblerProgram, SymbolViewGivesLongNamesTheirOwnColumn) {
  const std::string long_name(22, 'L');
  assembler_.Compile(Source({"COUNT: EQU 10", "ORG 300", long_name + ":"}));
  ASSERT_TRUE(Completed());
  // A 22-character name plus its colon is longer than the 22-wide name column of List3, so a
  // single space separates it from its value.
  EXPECT_EQ(assembler_.List1, (std::vector<std::string>{"10     COUNT:", "300    " + long_name + ":"}));
  EXPECT_EQ(assembler_.List3, (std::vector<std::string>{"COUNT:                10", long_name + ": 300"}));
}

TEST_F(AssemblerProgram, PmemPagesPass2AndTheLatchComesBack) {
  // The latch gets a value of the test's own, so that its return after each compilation can be
  // checked.
  z80::Ports[2] = 0x12;
  z80::RebuildPageTable();
  // B4: RAM in pages 0, 2 and 3, video page 0 (Mem 0x10000) in page 1.
  assembler_.Compile(Source({"ORG $4000", "PMEM=$B4", "DB 1,2,3"}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(0x4000, 3), (std::vector<uint8_t>{1, 2, 3})) << "pass 1 wrote with the all-RAM paging";
  EXPECT_EQ(Bytes(0x10000, 3), (std::vector<uint8_t>{1, 2, 3})) << "pass 2 wrote into video memory";
  EXPECT_EQ(z80::Ports[2], 0x12);
  // A PMEM value that fails in pass 2 still leaves the latch as it was.
  assembler_.Compile(Source({"PMEM=300"}));
  EXPECT_EQ(assembler_.Text13, "Internal Error P2!");
  EXPECT_EQ(z80::Ports[2], 0x12);
}

// Each spelling of a paging value gives that paging: B4 puts video page 0 (Mem 0x10000) in page 1,
// B0 keeps RAM there; pass 1 writes at 0x4000 under the all-RAM paging whatever the line says.
TEST_F(AssemblerProgram, PmemFormsGiveThePagingTheyName) {
  // $B4, 180 and $00B4 are one value, as are $B0 and 176; the flag says whether pass 2's bytes
  // must also appear in video memory.
  const std::pair<const char*, bool> cases[] = {
      {"PMEM=$B4", true}, {"PMEM=180", true}, {"PMEM=$00B4", true}, {"PMEM=$B0", false}, {"PMEM=176", false},
  };
  const std::vector<uint8_t> bytes = {1, 2, 3};
  const std::vector<uint8_t> none(3, 0);
  for (const auto& [line, video] : cases) {
    // Cleared each round, so bytes left at 0x10000 by a B4 case cannot make a later B0 case pass.
    z80::Mem.fill(0);
    assembler_.Compile(Source({"ORG $4000", line, "DB 1,2,3"}));
    ASSERT_TRUE(Completed()) << line << ": " << assembler_.Text13;
    EXPECT_EQ(Bytes(0x4000, 3), bytes) << line;
    EXPECT_EQ(Bytes(0x10000, 3), video ? bytes : none) << line;
  }
}

// The file name is matched without regard to case: Data.bin is written, data.bin is asked for, and
// the listing shows the line upper-cased; AFTER is 503, three bytes past 500.
TEST_F(AssemblerProgram, IncbinPlacesTheFileAndAdvancesTheCounter) {
  WriteFile("Data.bin", {0xAA, 0xBB, 0xCC});
  assembler_.Compile(Source({"ORG 500", "incbin \"data.bin\"", "AFTER:", "NOP"}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(500, 4), (std::vector<uint8_t>{0xAA, 0xBB, 0xCC, 0x00}));
  EXPECT_EQ(Symbol("AFTER"), 503);
  EXPECT_EQ(ListingLines()[1], "INCBIN \"DATA.BIN\"\r\n");

  std::filesystem::create_directories(folder_ / "sub");
  WriteFile("sub/Part.bin", {0x11});
  // A backslash in the name reaches a file in a subfolder, again matched without regard to case.
  assembler_.Compile(Source({"ORG 600", "INCBIN \"sub\\part.bin\""}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(600, 1), std::vector<uint8_t>{0x11});

  // One byte more than the 65536 of the address space overflows.
  WriteFile("big.bin", std::vector<uint8_t>(65537, 1));
  assembler_.Compile(Source({"INCBIN \"BIG.BIN\""}));
  EXPECT_EQ(assembler_.Text13, "OverFlow Error!");

  std::filesystem::resize_file(folder_ / "big.bin", uint64_t{1} << 30);   // sparse: refused unread
  assembler_.Compile(Source({"INCBIN \"BIG.BIN\""}));
  EXPECT_EQ(assembler_.Text13, "OverFlow Error!");
  // /dev/zero gives the pass 1 error, not an overflow.
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.bin");
  assembler_.Compile(Source({"INCBIN \"ZERO.BIN\""}));
  EXPECT_EQ(assembler_.Text13, "Internal Error P1!");
}

// From 65534 only 1 and 2 fit; the third DB byte and the five DS bytes are neither wrapped to 0
// nor written past 0xFFFF, yet the counter runs on, so END is 65534 + 3 + 5 = 65542.
TEST_F(AssemblerProgram, BytesPastTheTopOfMemoryAreDroppedNotWrapped) {
  z80::Mem.fill(0xEE);
  assembler_.Compile(Source({"ORG 65534", "DB 1,2,3", "DS 5,9", "END:"}));
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(0xFFFE, 2), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(Bytes(0, 8), std::vector<uint8_t>(8, 0xEE));
  EXPECT_EQ(Bytes(0x10000, 8), std::vector<uint8_t>(8, 0xEE));
  EXPECT_EQ(Symbol("END"), 65542);
}

TEST_F(AssemblerProgram, SourceIsReadUpToPosition99999) {
  // The last line starts at position 99995 and has no CR LF: only "DB 7," is read of it.
  const std::string filler = "'" + std::string(99994 - 7 - 2 - 1, 'x');
  const std::string source = "ORG 0\r\n" + filler + "\r\n" + "DB 7,8";
  ASSERT_EQ(source.find("DB 7,8"), 99994u);
  z80::Mem.fill(0xEE);
  assembler_.Compile(source);
  ASSERT_TRUE(Completed()) << assembler_.Text13;
  EXPECT_EQ(Bytes(0, 2), (std::vector<uint8_t>{7, 0xEE}));

  // A CR LF at position 99999 leaves an empty last line; what follows it is never read.
  const std::string ended = "ORG 0\r\n" + std::string(99998 - 7, '\'') + "\r\n" + "LD A,";
  ASSERT_EQ(ended.find("\r\n", 7), 99998u);
  assembler_.Compile(ended);
  EXPECT_TRUE(Completed()) << assembler_.Text13;
}

}  // namespace
