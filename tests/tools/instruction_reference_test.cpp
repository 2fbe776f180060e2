// The assembler window's instruction reference over the real opcode texts: candidates for the
// caret's line, the undocumented switch, the second search, and the details of a row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/optables.h"
#include "machine/state.h"
#include "tools/assembler/instruction_reference.h"

namespace {

using assembler::LookUp;
using Strings = std::vector<std::string>;

class InstructionReference : public ::testing::Test {
 protected:
  // The opcode texts are loaded again before each test, so every test reads the real tables.
  void SetUp() override { z80::LoadOpTables(); }
  // Runs LookUp over OpTable with the caret given as a character offset into the whole editor
  // text; undocumented is off unless asked for.
  std::optional<assembler::Lookup> At(const std::string& editor, int32_t caret, bool undocumented = false) {
    return LookUp(z80::OpTable, editor, caret, undocumented);
  }
};

TEST_F(InstructionReference, OneDocumentedTemplateIsSelectedAndTheUndocumentedOnesOnlyOnRequest) {
  const std::string editor = "org 10000\r\n  ld a,i\r\nnop";
  // Offset 15 lies on the second line, 4 characters into "  ld a,i", because "org 10000" and its
  // CR LF take 11 characters.
  const auto plain = At(editor, 15);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->candidates, Strings{"LD A,I"});
  EXPECT_EQ(plain->selected, "LD A,I");

  const auto all = At(editor, 15, true);
  ASSERT_TRUE(all);
  EXPECT_EQ(all->candidates, (Strings{"LD A,I", "LD A,IXH*", "LD A,IXL*", "LD A,IYH*", "LD A,IYL*"}));
  // With five candidates, none is selected; a single candidate is selected on its own.
  EXPECT_FALSE(all->selected);
}

TEST_F(InstructionReference, AnOpenOperandListsEveryTemplateThatBeginsWithIt) {
  const auto lookup = At("ld a,(", 6);
  ASSERT_TRUE(lookup);
  EXPECT_GT(lookup->candidates.size(), 3u);
  for (const auto& candidate : lookup->candidates) {
    // Each candidate begins with the text of the line. None ends in '*', because undocumented
    // templates stay out by default.
    EXPECT_EQ(candidate.rfind("LD A,(", 0), 0u) << candidate;
    EXPECT_NE(candidate.back(), '*') << candidate;
  }
  EXPECT_FALSE(lookup->selected);
}

TEST_F(InstructionReference, CaretAtTheStartOrACommentOnlyLineLeavesTheListAlone) {
  EXPECT_FALSE(At("ld a,i", 0));
  // Offset 10 is inside the comment that follows the apostrophe; an empty editor gives nothing for
  // any caret.
  EXPECT_FALSE(At("nop\r\n 'only a comment", 10));
  EXPECT_FALSE(At("", 3));
}

TEST_F(InstructionReference, ALabelBeforeTheInstructionFindsNothing) {
  const auto lookup = At("ee: ld a,i", 10);
  ASSERT_TRUE(lookup);
  // The lookup runs, but a line that begins with a label matches no template, so the list is
  // empty.
  EXPECT_TRUE(lookup->candidates.empty());
}

TEST_F(InstructionReference, WithNoTemplateForTheLineTheTextBeforeTheCaretIsTried) {
  // "DJNZ X" is no template; "DJNZ" before the caret leads to the one DJNZ row.
  const auto lookup = At("djnz x", 4);
  ASSERT_TRUE(lookup);
  EXPECT_EQ(lookup->candidates, Strings{"DJNZ (PC+e)"});
  EXPECT_EQ(lookup->selected, "DJNZ (PC+e)");
}

TEST_F(InstructionReference, DetailsComeFromTheRowOfTheCandidate) {
  const auto ld = assembler::FindDetails(z80::OpInfo, "LD A,I");
  ASSERT_TRUE(ld);
  // Flags, size and cycles come back as the row's own strings, not as numbers.
  EXPECT_EQ(ld->flags, "-0*0++");
  EXPECT_EQ(ld->size, "2");
  EXPECT_EQ(ld->cycles, "9");
  EXPECT_EQ(ld->description, "Loads i into a; p/v takes IFF2.");

  // The template ends in the typographic apostrophe; its row is ">ex af,af'<".
  const auto ex = assembler::FindDetails(z80::OpInfo, "EX AF,AF\x92");
  ASSERT_TRUE(ex);
  EXPECT_EQ(ex->flags, "******");
  // A template with no row gives no details.
  EXPECT_FALSE(assembler::FindDetails(z80::OpInfo, "NO SUCH OP"));
}

// Each flag letter used in the details maps to a caption and a background colour. The defined
// effects share one colour, while '-' and '*' each have their own; any other letter gives nothing.
TEST(FlagMeaning, LettersAndTheirLabels) {
  struct Case {
    char letter;
    const char* caption;
    uint32_t background;
  };
  const Case cases[] = {{' ', "unknown", 0x00FFFF}, {'-', "unaffected", 0xFFFFFF},
                        {'+', "affected as defined", 0x00FF00}, {'P', "detects parity", 0x00FF00},
                        {'V', "detects overflow", 0x00FF00}, {'1', "set", 0x00FF00},
                        {'0', "reset", 0x00FF00}, {'*', "exceptional", 0x0000FF}};
  for (const Case& c : cases) {
    const auto label = assembler::FlagMeaning(c.letter);
    ASSERT_TRUE(label) << c.letter;
    EXPECT_STREQ(label->caption, c.caption);
    EXPECT_EQ(label->background, c.background) << c.letter;
  }
  EXPECT_FALSE(assembler::FlagMeaning('x'));
}

}  // namespace
