// Hexadecimal helpers and the text splitter and replacer.
#include <gtest/gtest.h>

#include <stdexcept>

#include "machine/text_util.h"

using TextUtil::ReplaceStr;
using TextUtil::SplitStr;

// Hex2 and Hex4 pad with zeros to two and four digits but never cut a longer value, so 256 gives
// "100"; a negative int shows as its 32-bit two's complement, and Hex pads nothing.
TEST(TextUtil, HexFormatting) {
  EXPECT_EQ(z80::Hex2(5), "05");
  EXPECT_EQ(z80::Hex2(255), "FF");
  EXPECT_EQ(z80::Hex2(256), "100");
  EXPECT_EQ(z80::Hex2(-1), "FFFFFFFF");
  EXPECT_EQ(z80::Hex4(0), "0000");
  EXPECT_EQ(z80::Hex4(0xAB), "00AB");
  EXPECT_EQ(z80::Hex4(0x12345), "12345");
  EXPECT_EQ(z80::Hex4(-2), "FFFFFFFE");
  EXPECT_EQ(z80::Hex(0), "0");
  EXPECT_EQ(z80::Hex(0x0A), "A");
  EXPECT_EQ(z80::Hex(0xE9), "E9");
}

// A bad character, a sign, a trailing space or a value past 32 bits all give 0, the same as for
// "0"; eight F digits wrap to -1, and leading zeros past eight digits are still read.
TEST(TextUtil, HexValReadsUnsignedAndGivesZeroOnError) {
  struct Case { const char* text; int32_t value; };
  const Case cases[] = {
      {"1f", 31}, {"FFFF", 65535}, {"C000", 49152}, {"8000", 32768}, {"", 0}, {"G1", 0},
      {"12 ", 0}, {"-1", 0}, {"FFFFFFFF", -1}, {"100000000", 0}, {"0000000012", 0x12},
  };
  for (const auto& c : cases) EXPECT_EQ(TextUtil::HexVal(c.text), c.value) << '"' << c.text << '"';
}

// Neighbouring separators leave an empty piece and a leading one an empty first piece, but a
// trailing one adds none; the third argument caps the pieces, so 0 gives none.
TEST(TextUtil, SplitStrPieces) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitStr("a  b", " "), (V{"a", "", "b"}));
  EXPECT_EQ(SplitStr("a  b", " ", 2), (V{"a", ""}));
  EXPECT_EQ(SplitStr("a,b,", ","), (V{"a", "b"}));
  EXPECT_EQ(SplitStr(",a", ","), (V{"", "a"}));
  EXPECT_EQ(SplitStr("xANDyandz", "and", -1, TextUtil::IgnoreCase), (V{"x", "y", "z"}));
  EXPECT_EQ(SplitStr("xANDy", "and"), (V{"xANDy"}));
  EXPECT_TRUE(SplitStr("", ",").empty());
  EXPECT_TRUE(SplitStr("a,b", ",", 0).empty());
}

// The fourth argument is a 1-based start and the text before it is dropped, so start 2 on "aaa"
// gives "bbbb"; a count of 0 replaces all as -1 does, and a start past the end gives "".
TEST(TextUtil, ReplaceStrCases) {
  EXPECT_EQ(ReplaceStr("aaa", "a", "bb", 1, -1), "bbbbbb");
  EXPECT_EQ(ReplaceStr("aaa", "a", "bb", 2, -1), "bbbb");
  EXPECT_EQ(ReplaceStr("aaa", "a", "b", 1, 2), "bba");
  EXPECT_EQ(ReplaceStr("aaa", "a", "b", 1, 0), "bbb");
  EXPECT_EQ(ReplaceStr("aXa", "x", "", 1, -1, TextUtil::IgnoreCase), "aa");
  EXPECT_EQ(ReplaceStr("a", "a", "aa", 1, -1), "aa");   // the inserted text is not searched again
  EXPECT_EQ(ReplaceStr("abc", "z", "y", 0, -1), "abc");
  EXPECT_EQ(ReplaceStr("abc", "b", "y", 9, -1), "");
  EXPECT_THROW(ReplaceStr("abc", "", "y"), std::invalid_argument);
}
