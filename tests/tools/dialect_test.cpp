// The ".tvcasm" converter: a table of source texts and what they become.
#include <gtest/gtest.h>

#include "tools/assembler/dialect.h"

namespace {

TEST(ConvertTvcasm, SourcesAndTheirConversions) {
  struct Case {
    const char* source;
    const char* converted;
  };
  const Case cases[] = {
      {"LOOP DJNZ LOOP", "LOOP DJNZ LOOP"},                          // only the listed spellings change
      {"MSG DB 'HELLO' ;text\r\nNOP", "MSG:\r\nDB \"HELLO\" \r\nNOP"},
      {"SIZE EQU 10", "SIZE: EQU 10"},
      {"jr z,loop", "jr @z,loop"},
      {"JR Z,LOOP", "jr Z,@LOOP"},
      {"JP (HL)", "jp @(HL)"},
      {"CALL PRINT\r\ncall print", "call @PRINT\r\ncall @print"},
      {"TAB DW 1", "TAB:\r\nDW 1"},
      {"NOP;", "NOP "},
      {"NOP ; last", "NOP"
                     " "},   // the blanked comment's run of blanks becomes one
      {"\t\tLD A,1\r\n        RET", " LD A,1\r\nRET"},
      {"org 100\r\nnop", "org 100\r\nnop"},
      // The shadow pair's apostrophe is kept; a string's closing one after "AF" is not.
      {"EX AF,AF'", "EX AF,AF'"},
      {"NOP\r\n  ex  af,\taF' ;swap", "NOP\r\nex af, aF' "},
      {"MSG DB 'LOAF'", "MSG:\r\nDB \"LOAF\""},
  };
  for (const Case& c : cases) EXPECT_EQ(assembler::ConvertTvcasm(c.source), c.converted) << c.source;
}

TEST(ConvertTvcasm, AnyRunOfBlanksBecomesOne) {
  for (size_t run : {2u, 3u, 7u, 13u, 40u, 200u, 5000u}) {
    const std::string source = "A" + std::string(run, ' ') + "B";
    EXPECT_EQ(assembler::ConvertTvcasm(source), "A B") << run;
  }
}

}  // namespace
