// Windows-1252 bytes decoded to UTF-8: ASCII, the 0x80 row's own characters and Latin-1.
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
