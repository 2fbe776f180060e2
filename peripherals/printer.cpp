// The paper of the printer port: the character map, the paper text and the printout's pages.
#include "peripherals/printer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "machine/hooks.h"
#include "machine/code_pages.h"

namespace Printer {

namespace {

constexpr uint8_t kTab = 9;
constexpr uint8_t kLineFeed = 10;
constexpr uint8_t kFormFeed = 12;
constexpr uint8_t kReturn = 13;
constexpr uint8_t kFirstAccented = 127;
constexpr uint8_t kFirstDotted = 160;
constexpr uint8_t kDot = 46;
constexpr size_t kTabStop = 8;

// Where the font keeps the TVC's codes 127 to 159.
constexpr std::array<uint8_t, kFirstDotted - kFirstAccented> kAccented = {
    219,                                               // 127
    181, 144, 146, 224, 153, 138, 233, 154, 235, 218,  // 128 to 137
    192, 179, 195, 194, 197, 198, 160, 130, 140, 162,  // 138 to 147
    148, 139, 163, 129, 251, 191, 217, 196, 180, 193,  // 148 to 157
    172, 230,                                          // 158, 159
};

// The terminal font's glyphs for the control codes (tab, LF and CR are handled apart).
constexpr std::array<const char*, 32> kControlGlyphs = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "\t", "\n", "♂", "♀", "\n", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};

// The map gives the TVC's Í (130) and í (146) the codes 146 and 140, which OEM 852 shows as ĺ and
// î; these two are drawn as the letters the TVC sent.
constexpr std::array<std::pair<uint8_t, const char*>, 2> kOwnLetters = {{{146, "Í"}, {140, "í"}}};

// The glyph of a paper code past the control codes.
std::string Glyph(char byte) {
  for (const auto& [code, letter] : kOwnLetters)
    if (static_cast<uint8_t>(byte) == code) return letter;
  return CodePages::ToUtf8(std::string_view(&byte, 1), CodePages::Page::Oem852);
}

bool EndsLine(uint8_t code) { return code == kLineFeed || code == kReturn; }

// The LF of a CR LF pair: its line already ended at the CR.
bool SecondOfPair(uint8_t previous, uint8_t code) { return previous == kReturn && code == kLineFeed; }

}  // namespace

uint8_t MapCode(uint8_t code) {
  if (code >= kFirstDotted) return kDot;
  if (code >= kFirstAccented) return kAccented[code - kFirstAccented];
  return code;
}

void Senddata(uint8_t& code) {
  code = MapCode(code);
  Paper += static_cast<char>(code);
  hooks::PaperAppended();
}

void ClearPaper() { Paper.clear(); }

std::string PaperText(std::string_view codes, uint8_t previous) {
  std::string text;
  text.reserve(codes.size() * 2);
  for (const char byte : codes) {
    const auto code = static_cast<uint8_t>(byte);
    if (code < kControlGlyphs.size()) {
      if (!SecondOfPair(previous, code)) text += kControlGlyphs[code];
    } else {
      text += Glyph(byte);
    }
    previous = code;
  }
  return text;
}

std::vector<Page> LayOut(std::string_view codes, int columns, int rows) {
  columns = std::max(columns, 1);
  rows = std::max(rows, 1);
  std::vector<Page> pages(1);
  std::string line;
  const auto end_line = [&] {
    if (static_cast<int>(pages.back().size()) == rows) pages.emplace_back();
    pages.back().push_back(line);
    line.clear();
  };
  uint8_t previous = 0;
  for (const char byte : codes) {
    const auto code = static_cast<uint8_t>(byte);
    if (code == kFormFeed) {
      if (!line.empty()) end_line();
      pages.emplace_back();
    } else if (EndsLine(code)) {
      if (!SecondOfPair(previous, code)) end_line();
    } else if (code == kTab) {
      do {
        if (static_cast<int>(line.size()) == columns) end_line();
        line += ' ';
      } while (line.size() % kTabStop != 0);
    } else {
      if (static_cast<int>(line.size()) == columns) end_line();
      line += byte;
    }
    previous = code;
  }
  if (!line.empty()) end_line();
  // A closing form feed only ends the last page.
  if (pages.size() > 1 && pages.back().empty()) pages.pop_back();
  return pages;
}

std::string ChoosePrinter(const std::vector<std::string>& installed, const std::string& typed,
                          const std::string& current) {
  return std::find(installed.begin(), installed.end(), typed) != installed.end() ? typed : current;
}

}  // namespace Printer
