// The code pages: Windows-1252 decoded, every page's round trip, and the first character a page lacks.
#include <gtest/gtest.h>

#include "machine/code_pages.h"

TEST(CodePage1252, DecodesEveryRange) {
  struct Case { const char* bytes; const char* utf8; };
  const Case cases[] = {
      {"A~", "A~"},
      {"\x80", "\xE2\x82\xAC"},          // euro sign
      {"\x8A\x9F", "\xC5\xA0\xC5\xB8"},  // S caron, Y diaeresis
      {"\x81", "\xC2\x81"},              // unassigned: kept as its own code
      {"\xA0\xE9\xFF", "\xC2\xA0\xC3\xA9\xC3\xBF"},
  };
  for (const auto& c : cases) EXPECT_EQ(CodePages::ToUtf8(c.bytes, CodePages::Page::Windows1252), c.utf8) << c.bytes;
  EXPECT_EQ(CodePages::ToUtf8(std::string_view("\0", 1), CodePages::Page::Windows1252), std::string("\0", 1));
}

// Every byte of each page comes back from its character, and none of those is missing.
TEST(CodePages, EveryByteRoundTripsThroughItsCharacter) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  for (const auto page : {CodePages::Page::Oem852, CodePages::Page::Windows1250, CodePages::Page::Windows1252}) {
    const std::string utf8 = CodePages::ToUtf8(every_byte, page);
    EXPECT_EQ(CodePages::FromUtf8(utf8, page), every_byte) << static_cast<int>(page);
    EXPECT_FALSE(CodePages::FirstMissing(utf8, page)) << static_cast<int>(page);
  }
}

TEST(CodePages, FirstMissingIsTheFirstCharacterThatWouldBecomeAQuestionMark) {
  using CodePages::Page;
  struct Case {
    const char* utf8;
    Page page;
    size_t offset, length;
    char32_t code;
  };
  const Case cases[] = {
      {"ab\xC3\xB1\xD0\x96", Page::Windows1250, 2, 2, 0xF1},   // n tilde, then Cyrillic Zhe
      {"\xC3\xB1\xD0\x96", Page::Windows1252, 2, 2, 0x416},    // n tilde is in Latin-1
      {"?\xE2\x82\xAC", Page::Oem852, 1, 3, 0x20AC},            // the euro sign is not in OEM 852
      {"\xF0\x9F\x98\x80", Page::Windows1250, 0, 4, 0x1F600},   // beyond 16 bits
      {"a\x80", Page::Windows1250, 1, 1, 0xFFFD},               // a stray continuation byte
      {"a\xE2\x82", Page::Windows1250, 1, 1, 0xFFFD},           // a cut-off sequence
  };
  for (const Case& c : cases) {
    const auto missing = CodePages::FirstMissing(c.utf8, c.page);
    ASSERT_TRUE(missing) << c.utf8;
    EXPECT_EQ(missing->offset, c.offset) << c.utf8;
    EXPECT_EQ(missing->length, c.length) << c.utf8;
    EXPECT_EQ(missing->code, c.code) << c.utf8;
    EXPECT_EQ(CodePages::FromUtf8(std::string_view(c.utf8).substr(c.offset, c.length), c.page), "?") << c.utf8;
  }
}
