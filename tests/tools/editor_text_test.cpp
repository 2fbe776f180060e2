// The assembler window's text work: colouring, the listing's address search, the symbol search,
// the converter, the disassembly box, the machine buttons, and opening and saving sources.
#include <gtest/gtest.h>

#include <fstream>

#include "machine/cpu_fixture.h"
#include "machine/optables.h"
#include "tools/assembler/editor_text.h"
#include "tools/assembler/source_files.h"

using namespace tvc_test;
using assembler::ListingSegment;

namespace {

TEST(Format, LinesTakeTheColourOfTheFirstMatchingRuleAndCommentsTheirOwn) {
  struct Case {
    const char* line;
    uint32_t colour;
  };
  // A label needs a blank after its colon, since "size:EQU 10" stays plain. A data keyword must be
  // a whole word ("dbx" is plain), a blank then * marks a trap, and incbin and org take the label
  // colour.
  const Case cases[] = {
      {"size: EQU 10", assembler::kFormatLabel}, {"size:EQU 10", assembler::kFormatPlain},
      {"  loop:  ", assembler::kFormatLabel},    {" *break", assembler::kFormatTrap},
      {"db 1,2", assembler::kFormatData},        {"  DW 5", assembler::kFormatData},
      {"ds 10", assembler::kFormatData},         {"dbx 1", assembler::kFormatPlain},
      {"incbin \"a.bin\"", assembler::kFormatLabel}, {"org 10000", assembler::kFormatLabel},
      {"ld a,1", assembler::kFormatPlain},       {"", assembler::kFormatPlain},
  };
  for (const Case& c : cases) {
    // Each line gets a CR LF, so its one segment must carry the line end in the same colour.
    const auto segments = assembler::Format(std::string(c.line) + "\r\n");
    ASSERT_EQ(segments.size(), 1u) << c.line;
    EXPECT_EQ(segments[0], (ListingSegment{std::string(c.line) + "\r\n", c.colour})) << c.line;
  }
  // The apostrophe starts a comment segment that runs through the line end, and the next line is
  // coloured on its own.
  EXPECT_EQ(assembler::Format("org 100 'start\r\nnop"),
            (std::vector<ListingSegment>{{"org 100 ", assembler::kFormatLabel},
                                         {"'start\r\n", assembler::kFormatComment},
                                         {"nop", assembler::kFormatPlain}}));
  EXPECT_TRUE(assembler::Format("").empty());
}

TEST(FindAddress, SelectsTheAddressColumnOfTheFirstOccurrence) {
  // The first line is 18 bytes and the second 12, so the third line's address starts at 30 and
  // spans its 6 characters.
  const std::string listing = "0x2710\tORG 10000\r\n0x2710\tNOP\r\n0x2711\tHALT\r\n";
  const auto hit = assembler::FindAddress(listing, "0x2711");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->start, 30);
  EXPECT_EQ(hit->length, 6);
  // The search ignores case, and 0x2710 occurs twice, so the first line is taken.
  EXPECT_EQ(assembler::FindAddress(listing, "0X2710")->start, 0);
  EXPECT_FALSE(assembler::FindAddress(listing, "0x2712"));
  EXPECT_FALSE(assembler::FindAddress("", "0x0000"));
}

TEST(FindSymbol, SelectsFromTheNameToTheEndOfItsLine) {
  const std::string editor = "org 10000\r\nLoop: nop\r\njr @loop";
  // Only the first word of the symbol line is sought, case-insensitively. "org 10000" and its CR
  // LF are 11 bytes, and "Loop: nop" is 9, so the selection stops before the line end.
  const auto hit = assembler::FindSymbol(editor, "LOOP      10000");
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->start, 11);
  EXPECT_EQ(hit->length, 9);
  const auto last = assembler::FindSymbol(editor, "@LOOP 1");
  ASSERT_TRUE(last);
  // The last line has no CR LF, so there the selection reaches the end of the text.
  EXPECT_EQ(last->start + last->length, static_cast<int32_t>(editor.size()));
  EXPECT_FALSE(assembler::FindSymbol(editor, "missing 1"));
}

TEST(Converter, DecimalAndHexadecimal) {
  struct Case {
    const char* dec;
    const char* rewritten;
    const char* hex;   // nullptr: the hex box stays
  };
  const Case cases[] = {
      {"255", "255", "FF"},        {"  16 apples", "16", "10"},  {"abc", "0", "0"},
      {"2.5", "2.5", "2"},         {"3.5", "3.5", "4"},          {"-1", "-1", "FFFFFFFF"},
      {"2147483647", "2147483647", "7FFFFFFF"},                 {"-2147483648", "-2147483648", "80000000"},
      {"2147483648", "2147483648", nullptr},                    {"1e30", "1e+30", nullptr},
  };
  for (const Case& c : cases) {
    const auto converted = assembler::DecimalToHex(c.dec);
    EXPECT_EQ(converted.dec, c.rewritten) << c.dec;
    if (c.hex) {
      EXPECT_EQ(converted.hex, c.hex) << c.dec;
    } else {
      EXPECT_FALSE(converted.hex) << c.dec;
    }
  }
  EXPECT_EQ(assembler::HexToDecimal("FF"), "255");
  // Text that is not hex converts to 0.
  EXPECT_EQ(assembler::HexToDecimal("zz"), "0");
}

class WindowMachine : public CpuFixture {
 protected:
  void SetUp() override {
    CpuFixture::SetUp();
    // The disassembly tests below need the opcode tables loaded on top of the CPU fixture.
    z80::LoadOpTables();
  }
};

TEST_F(WindowMachine, DisassemblyStartsAtTheDecimalAddressWithinTheSpace) {
  Load(10000, {0x00, 0x76});
  const std::string text = assembler::DisassemblyFrom("10000");
  // The first line begins with the start address in hex, so decimal 10000 shows as 2710.
  EXPECT_EQ(text.rfind(" 2710 ", 0), 0u) << text.substr(0, 40);
  EXPECT_NE(text.find("HALT"), std::string::npos);
  // A fraction is rounded, text that is not a number starts at 0, and addresses outside 0 to 65535
  // give an empty text.
  EXPECT_EQ(assembler::DisassemblyFrom("9999.5"), assembler::DisassemblyFrom("10000"));
  EXPECT_EQ(assembler::DisassemblyFrom("x").rfind(" 0000 ", 0), 0u);
  EXPECT_EQ(assembler::DisassemblyFrom("65536"), "");
  EXPECT_EQ(assembler::DisassemblyFrom("-1"), "");
}

TEST_F(WindowMachine, RunSetsOnlyThePcAndResetMarksTheSystemRamFirst) {
  // Running starts at 0 so that the test can show RunButton sets only the PC to 10000 and does not
  // start the machine.
  z80::PC = 5;
  core::Running = 0;
  assembler::RunButton();
  EXPECT_EQ(z80::PC, 10000);
  EXPECT_EQ(core::Running, 0);
  z80::Mem[0x0B22] = 0;
  z80::PC = 1234;
  assembler::ResetButton();
  // ResetButton writes 255 into that RAM cell and sets the PC to 0.
  EXPECT_EQ(z80::Mem[0x0B22], 255);
  EXPECT_EQ(z80::PC, 0);
}

TEST_F(WindowMachine, SourcesOpenAndSaveAsBytesAndFailuresAreReported) {
  // The accented bytes go through unchanged, with no code page conversion on save or open.
  const std::string text = "org 10000\r\n\xE1rv\xED\r\n";
  ASSERT_TRUE(assembler::SaveSource(folder_, "a.asm", text));
  EXPECT_EQ(assembler::OpenSource(folder_, "a.asm"), text);
  {
    std::ofstream longer(folder_ / "b.asm", std::ios::binary);
    longer << std::string(1000, 'x');
  }
  // Saving over a 1000-byte file truncates it, so only the new three bytes are read back.
  ASSERT_TRUE(assembler::SaveSource(folder_, "b.asm", "nop"));
  EXPECT_EQ(assembler::OpenSource(folder_, "b.asm"), "nop");   // no old bytes behind
  EXPECT_TRUE(messages_.empty());

  std::ofstream(folder_ / "huge.asm").close();
  std::filesystem::resize_file(folder_ / "huge.asm", uint64_t{1} << 30);   // sparse: refused unread
  std::filesystem::create_symlink("/dev/zero", folder_ / "zero.asm");
  // An empty name, a missing file, an oversized file and a link to an endless device each fail.
  // Together with the empty-name save, they give five identical critical messages.
  EXPECT_FALSE(assembler::OpenSource(folder_, ""));
  EXPECT_FALSE(assembler::OpenSource(folder_, "missing.asm"));
  EXPECT_FALSE(assembler::OpenSource(folder_, "huge.asm"));
  EXPECT_FALSE(assembler::OpenSource(folder_, "zero.asm"));
  EXPECT_FALSE(assembler::SaveSource(folder_, "", "nop"));
  ASSERT_EQ(messages_.size(), 5u);
  for (const auto& message : messages_) {
    EXPECT_EQ(message.text, "File Open error!");
    EXPECT_EQ(message.icon, hooks::MessageIcon::Critical);
  }

  // A write that fails says which file and why below the panel's message.
  messages_.clear();
  std::filesystem::create_directory(folder_ / "d.asm");
  EXPECT_FALSE(assembler::SaveSource(folder_ / "no such folder", "c.asm", "nop"));
  EXPECT_FALSE(assembler::SaveSource(folder_, "d.asm", "nop"));
  ASSERT_EQ(messages_.size(), 2u);
  // A missing folder gets the system's reason, while a directory in the file's place gets the
  // code's own wording.
  EXPECT_EQ(messages_[0].text, "File Open error!\nCannot write " + (folder_ / "no such folder" / "c.asm").string() +
                                   ": No such file or directory");
  EXPECT_EQ(messages_[1].text, "File Open error!\nCannot write " + (folder_ / "d.asm").string() +
                                   ": it is not a regular file");
}

// The editor's text before a save: the first character Windows-1250 lacks is named with its line.
TEST_F(WindowMachine, ATextWithACharacterTheCodePageLacksIsNotStorable) {
  // These texts hold only characters Windows-1250 has, plus 0x7F and U+0081, and pass without a
  // message.
  for (const char* text : {"", "nop\nld a,1 '\xC2\xA0\xC3\xA1\xC5\x91\xE2\x82\xAC?", "\x7F\xC2\x81"})
    EXPECT_TRUE(assembler::Storable(text)) << text;
  EXPECT_TRUE(messages_.empty());

  struct Case {
    const char* text;
    const char* named;
  };
  const Case refused[] = {
      {"ma\xC3\xB1" "ana", "Line 1: \"\xC3\xB1\" (U+00F1)"},
      {"nop\n\nld a,1 '\xD0\x96\xC3\xB1", "Line 3: \"\xD0\x96\" (U+0416)"},
      {"\n\xF0\x9F\x98\x80", "Line 2: \"\xF0\x9F\x98\x80\" (U+1F600)"},
  };
  for (const Case& c : refused) {
    messages_.clear();
    EXPECT_FALSE(assembler::Storable(c.text)) << c.text;
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].text,
              std::string(c.named) + " cannot be stored in the source's code page (Windows-1250); nothing was saved.");
    EXPECT_EQ(messages_[0].icon, hooks::MessageIcon::Exclamation);
  }
}

TEST_F(WindowMachine, TheListingIsSavedAsPlainTextInTheCurrentDirectory) {
  const auto previous = std::filesystem::current_path();
  // The listing goes to the current directory, so the test moves into the fixture's folder and
  // moves back at the end.
  std::filesystem::current_path(folder_);
  {
    std::ofstream old("RichTextBox.rtf", std::ios::binary);
    old << std::string(100, 'x');
  }
  EXPECT_TRUE(assembler::SaveListing("0x2710\tNOP\r\n0x2711\tHALT"));
  std::ifstream saved("RichTextBox.rtf", std::ios::binary);
  // The 100 old bytes are gone, and a CR LF is added after the last line.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), "0x2710\tNOP\r\n0x2711\tHALT\r\n");
  std::filesystem::current_path(previous);
}

}  // namespace

namespace {

TEST(EditorPositions, ALineEndCountsOnceInTheEditor) {
  const std::string text = "ab\r\ncd\r\n\r\ne";
  struct Case {
    int32_t text;
    int32_t editor;
  };
  // The editor counts each CR LF as one position, so text offset 4 after "ab" and its CR LF is
  // editor position 3. The mapping works both ways.
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{4, 3}, Case{6, 5}, Case{8, 6}, Case{10, 7}, Case{11, 8}}) {
    EXPECT_EQ(assembler::EditorPosition(text, c.text), c.editor) << c.text;
    EXPECT_EQ(assembler::TextPosition(text, c.editor), c.text) << c.editor;
  }
  // Positions past the end clamp to the end: 11 in the text and 8 in the editor.
  EXPECT_EQ(assembler::TextPosition(text, 99), 11);
  EXPECT_EQ(assembler::EditorPosition(text, 99), 8);
}

}  // namespace
