// The printer port: the character map, strobes through port 6, the paper text, the printout's pages
// and the choice of printer.
#include <gtest/gtest.h>

#include <string>

#include "machine/machine_fixture.h"
#include "machine/ports.h"
#include "peripherals/printer.h"

using namespace tvc_test;
using z80::PortOut;

namespace {

std::string Codes(std::initializer_list<int> codes) {
  std::string text;
  for (int code : codes) text += static_cast<char>(code);
  return text;
}

class PrinterPort : public MachineFixture {
 protected:
  void SetUp() override {
    MachineFixture::SetUp();
    PowerOn();
    Printer::ClearPaper();
    hooks::installed.PaperAppended = [this] { appended_.push_back(Printer::Paper); };
  }
  void TearDown() override {
    Printer::ClearPaper();
    MachineFixture::TearDown();
  }

  // What the TVC does to print one character: data to port 1, then a strobe on port 6.
  void Print(uint8_t code) {
    PortOut(0x01, code);
    PortOut(0x06, 0x00);
  }

  std::vector<std::string> appended_;   // the paper each time the window heard of a new character
};

}  // namespace

TEST(PrinterMap, AccentedLettersMoveAndTheUpperHalfPrintsDots) {
  struct Case { int tvc, shown; };
  const Case cases[] = {{72, 72},   {10, 10},   {0, 0},     {126, 126}, {127, 219}, {128, 181},
                        {144, 160}, {148, 148}, {159, 230}, {160, 46},  {255, 46}};
  for (const auto& c : cases)
    EXPECT_EQ(Printer::MapCode(static_cast<uint8_t>(c.tvc)), c.shown) << "code " << c.tvc;
  // The accented letters, TVC codes 127 to 159, in order.
  const int accented[33] = {219, 181, 144, 146, 224, 153, 138, 233, 154, 235, 218, 192, 179, 195, 194, 197, 198,
                            160, 130, 140, 162, 148, 139, 163, 129, 251, 191, 217, 196, 180, 193, 172, 230};
  for (int code = 127; code < 160; ++code)
    EXPECT_EQ(Printer::MapCode(static_cast<uint8_t>(code)), accented[code - 127]) << "code " << code;
  for (int code = 0; code < 127; ++code) ASSERT_EQ(Printer::MapCode(static_cast<uint8_t>(code)), code);
  for (int code = 160; code < 256; ++code) ASSERT_EQ(Printer::MapCode(static_cast<uint8_t>(code)), 46);
}

// Each strobe appends the mapped data latch, leaves the mapped code in PrintChar for the port's own
// bookkeeping, and tells the window; a write with bit 7 set is no strobe.
TEST_F(PrinterPort, StrobesAppendTheMappedLatchToThePaper) {
  for (int code : {72, 128, 144, 10}) Print(static_cast<uint8_t>(code));
  EXPECT_EQ(Printer::Paper, Codes({72, 181, 160, 10}));
  EXPECT_EQ(HW::PrintChar, 10);
  ASSERT_EQ(appended_.size(), 4u);
  EXPECT_EQ(appended_[1], Codes({72, 181}));

  PortOut(0x01, 'X');
  PortOut(0x06, 0x80);
  EXPECT_EQ(Printer::Paper, Codes({72, 181, 160, 10}));

  Print(159);
  EXPECT_EQ(HW::PrintChar, 230);
  EXPECT_EQ(Printer::Paper.back(), static_cast<char>(230));
}

// Control codes and the upper half reach the paper unchanged in count: nothing printed is lost.
TEST_F(PrinterPort, EveryCodeLandsOnThePaperOnce) {
  for (int code = 0; code < 256; ++code) Print(static_cast<uint8_t>(code));
  ASSERT_EQ(Printer::Paper.size(), 256u);
  for (int code = 0; code < 256; ++code)
    ASSERT_EQ(static_cast<uint8_t>(Printer::Paper[code]), Printer::MapCode(static_cast<uint8_t>(code)));
  Printer::ClearPaper();
  EXPECT_TRUE(Printer::Paper.empty());
}

TEST(PaperText, LineEndsControlCodesAndTheOemFont) {
  struct Case { std::string codes; uint8_t previous; std::string text; };
  const Case cases[] = {
      {"AB\r\nCD", 0, "AB\nCD"},           // CR LF ends one line
      {"A\nB\rC", 0, "A\nB\nC"},           // either alone ends one too
      {"\n\r", 0, "\n\n"},                 // LF CR is two
      {"\r\r\n", 0, "\n\n"},
      {"\nX", 13, "X"},                    // the LF of a pair split between two appends
      {"\rX", 13, "\nX"},
      {"a\tb", 0, "a\tb"},
      {Codes({0, 1, 12, 27, 31}), 0, " ☺♀←▼"},
      {Codes({181, 144, 153, 138, 154, 235, 219, 46}), 0, "ÁÉÖŐÜŰ█."},
  };
  for (const auto& c : cases) EXPECT_EQ(Printer::PaperText(c.codes, c.previous), c.text) << c.codes;
}

// What the window shows and prints for a letter is the letter the TVC sent, through the paper code.
TEST(PaperText, TheTvcsHungarianLettersShowAsThemselves) {
  struct Case { int tvc; const char* letter; };
  const Case cases[] = {
      {128, "Á"}, {129, "É"}, {130, "Í"}, {131, "Ó"}, {132, "Ö"}, {133, "Ő"}, {134, "Ú"}, {135, "Ü"}, {136, "Ű"},
      {144, "á"}, {145, "é"}, {146, "í"}, {147, "ó"}, {148, "ö"}, {149, "ő"}, {150, "ú"}, {151, "ü"}, {152, "ű"},
  };
  for (const auto& c : cases) {
    const std::string paper(1, static_cast<char>(Printer::MapCode(static_cast<uint8_t>(c.tvc))));
    EXPECT_EQ(Printer::PaperText(paper), c.letter) << "code " << c.tvc;
  }
}

TEST(PaperLayout, LinesWrapPagesFillAndFormFeedsBreak) {
  using Pages = std::vector<Printer::Page>;
  struct Case { std::string codes; int columns, rows; Pages pages; };
  const Case cases[] = {
      {"", 10, 3, {{}}},
      {"ABC", 10, 3, {{"ABC"}}},
      {"ABC\r\nDE\rF\nG", 10, 5, {{"ABC", "DE", "F", "G"}}},
      {"\r\n\r\nA", 10, 5, {{"", "", "A"}}},                     // blank lines are kept
      {"ABCDEFG", 3, 5, {{"ABC", "DEF", "G"}}},                  // long lines go on in the next
      {"ABC\r\n", 3, 5, {{"ABC"}}},                              // a full line ends once
      {"1\n2\n3\n4\n5", 2, 2, {{"1", "2"}, {"3", "4"}, {"5"}}},
      {"1\f2\f", 10, 5, {{"1"}, {"2"}}},                         // a closing form feed ends the page
      {"1\f\f2", 10, 5, {{"1"}, {}, {"2"}}},                     // two feed a blank page
      {"1\n2\f3", 10, 2, {{"1", "2"}, {"3"}}},                   // a form feed on a full page
      {"a\tb", 20, 5, {{"a       b"}}},
      {"123456789\tx", 20, 5, {{"123456789       x"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Printer::LayOut(c.codes, c.columns, c.rows), c.pages) << c.codes;
}

TEST(PrinterChoice, AnExactNameWinsOtherwiseTheCurrentPrinterStays) {
  const std::vector<std::string> installed = {"Office", "Lab", "Office 2"};
  struct Case { std::string typed, current, chosen; };
  const Case cases[] = {
      {"Lab", "Office", "Lab"},
      {"Office 2", "", "Office 2"},
      {"office", "Office", "Office"},   // names compare exactly
      {"No Printer", "Lab", "Lab"},
      {"", "Office", "Office"},
  };
  for (const auto& c : cases) EXPECT_EQ(Printer::ChoosePrinter(installed, c.typed, c.current), c.chosen) << c.typed;
  EXPECT_EQ(Printer::ChoosePrinter({}, "Lab", ""), "");
}
