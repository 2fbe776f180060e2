// The assembler's text helpers: line normalisation, the numeric value of a text, and the
// Windows-1250 conversions of the editor's text and of quoted strings.
#include <gtest/gtest.h>

#include <cmath>

#include "machine/code_pages.h"
#include "tools/assembler/source_text.h"
#include "tools/assembler/text_value.h"
#include "tools/assembler/tvcasc.h"

namespace {

using namespace assembler;

// Each case goes through TabTrim and then Strim. Blank runs shrink to one, blanks beside a comma
// go, the ends are trimmed and letters are upper-cased, even after the apostrophe, while single
// blanks inside parentheses stay.
TEST(AssemblerText, StrimNormalisesCaseBlanksAndCommas) {
  const std::pair<std::string, std::string> cases[] = {
      {"  ld   a ,  ( ix + 5 )  ", "LD A,( IX + 5 )"},
      {"ld a, b 'a , b", "LD A,B 'A,B"},
      {"db \"\xE1rv\xED\"", "DB \"\xC1RV\xCD\""},   // á and í upper-cased in the code page
      {"   ", ""},
  };
  for (const auto& [raw, normalised] : cases) EXPECT_EQ(Strim(TabTrim(raw)), normalised) << raw;
  // TabTrim alone only turns each tab into a blank and keeps the leading one.
  EXPECT_EQ(TabTrim("\tLD\tA,1"), " LD A,1");
}

TEST(AssemblerText, TextValueReadsTheLeadingNumber) {
  // Blanks between digits are skipped, D as well as E takes an exponent, and a dangling E is
  // ignored. &H and &O set the base, reading stops at the first other character, no leading number
  // gives 0, and overflow gives HUGE_VAL.
  const std::pair<std::string, double> cases[] = {
      {"42", 42},       {"  1 2 3", 123}, {"-7", -7},     {"+2.5", 2.5},   {"1E3", 1000},
      {"1D2", 100},     {"12AB5", 12},    {"1E", 1},      {"&H1F", 31},    {"&O17", 15},
      {"ABC", 0},       {"", 0},          {".5", 0.5},    {"3,4", 3},      {"1e999", HUGE_VAL},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextValue(text), value) << text;
}

TEST(AssemblerText, SourceLinesSplitAtCrLf) {
  const auto lines = SourceLines("A\r\n\r\nBC\r\n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].raw, "A");
  EXPECT_EQ(lines[1].raw, "");
  EXPECT_EQ(lines[2].raw, "BC");
  // The start is a byte offset: three bytes for A and its CR LF plus two for the empty line's CR
  // LF give 5.
  EXPECT_EQ(lines[2].start, 5);
  EXPECT_EQ(lines[3].raw, "") << "the text after the last CR LF is an empty line";
  EXPECT_EQ(SourceLines("").size(), 1u);
}

TEST(AssemblerText, CodePage1250RoundTripsHungarianText) {
  const std::string utf8 = "\xC3\x81rv\xC3\xADzt\xC5\xB1r\xC5\x91 t\xC3\xBCk\xC3\xB6rf\xC3\xBAr\xC3\xB3g\xC3\xA9p \xE2\x82\xAC";
  const std::string windows = "\xC1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p \x80";
  EXPECT_EQ(CodePages::FromUtf8(utf8, CodePages::Page::Windows1250), windows);
  // ToUtf8 is checked on the same pair, so each of these characters converts back to the same
  // bytes.
  EXPECT_EQ(CodePages::ToUtf8(windows, CodePages::Page::Windows1250), utf8);
  EXPECT_EQ(CodePages::FromUtf8("\xE4\xB8\xAD", CodePages::Page::Windows1250), "?") << "a character the code page lacks";
  EXPECT_EQ(CodePages::FromUtf8("a\xC3", CodePages::Page::Windows1250), "a?") << "a cut-off sequence";
}

TEST(AssemblerText, TvcascMovesOnlyTheHungarianAccentedLetters) {
  const std::pair<int32_t, int32_t> cases[] = {
      {0xC1, 0x80}, {0xDB, 0x88}, {0xE1, 0x90}, {0xD5, 0x85}, {0xFB, 0x98}, {'A', 'A'}, {0xC4, 0xC4}, {0x80, 0x80},
  };
  // Only the listed accented codes move into the 0x80 to 0x98 range; ASCII, other high codes such
  // as 0xC4, and 0x80 itself come back unchanged.
  for (const auto& [code, tvc] : cases) EXPECT_EQ(TVCASC(code), tvc) << code;
}

}  // namespace
