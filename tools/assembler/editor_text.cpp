// The assembler window's text work, without the window.
#include "tools/assembler/editor_text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "machine/disassembler.h"
#include "machine/power.h"
#include "machine/rounding.h"
#include "machine/state.h"
#include "machine/text_util.h"
#include "tools/assembler/source_text.h"
#include "tools/assembler/text_value.h"

namespace assembler {

namespace {

// A head longer than the text never matches, since substr then gives the whole, shorter text.
bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The colour of a line: the first rule that matches.
uint32_t LineColour(std::string_view line) {
  const std::string trimmed = TrimBlanks(line);
  const std::string upper = UpperCase(trimmed);
  // This test is case-sensitive and reads the untrimmed line, while the data, INCBIN and ORG tests
  // read the trimmed, upper-cased copy, so "db 1" and "org 100" are coloured too. The first rule
  // that matches wins, so an EQU line is a label even when it also reads as data.
  if (line.find(": EQU") != std::string_view::npos) return kFormatLabel;
  if (!trimmed.empty() && trimmed.back() == ':') return kFormatLabel;
  if (StartsWith(trimmed, "*")) return kFormatTrap;
  for (const char* data : {"DB ", "DW ", "DS "})
    if (StartsWith(upper, data)) return kFormatData;
  if (StartsWith(upper, "INCBIN ") || StartsWith(upper, "ORG ")) return kFormatLabel;
  return kFormatPlain;
}

// An empty key gives npos here, where std::search would report a match at 0.
size_t FindIgnoringCase(std::string_view text, std::string_view key) {
  if (key.empty()) return std::string_view::npos;
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  const auto hit = std::search(text.begin(), text.end(), key.begin(), key.end(),
                               [&](char a, char b) { return lower(a) == lower(b); });
  return hit == text.end() ? std::string_view::npos : static_cast<size_t>(hit - text.begin());
}

}  // namespace

std::vector<ListingSegment> Format(std::string_view text) {
  std::vector<ListingSegment> segments;
  while (!text.empty()) {
    const size_t end = text.find("\r\n");
    // The line's length includes its CR LF, so the segments put back together give the text
    // unchanged.
    const size_t length = end == std::string_view::npos ? text.size() : end + 2;
    const std::string_view line = text.substr(0, length);
    text.remove_prefix(length);
    // The colour is judged on the line without its CR LF, but the comment is still part of it.
    const uint32_t colour = LineColour(line.substr(0, end == std::string_view::npos ? line.size() : end));
    const size_t quote = line.find('\'');
    // With no quote, substr(0, npos) keeps the whole line and no comment segment follows.
    // Otherwise the comment segment runs from the quote through the CR LF.
    segments.push_back({std::string(line.substr(0, quote)), colour});
    if (quote != std::string_view::npos) segments.push_back({std::string(line.substr(quote)), kFormatComment});
  }
  return segments;
}

int32_t EditorPosition(std::string_view text, int32_t position) {
  // The position is clamped into 0..size. Only CR LF pairs that lie wholly before it are counted:
  // in "A\r\nB", 4 gives 3, and 2 (between CR and LF) stays 2.
  const size_t end = std::min(static_cast<size_t>(std::max(position, 0)), text.size());
  int32_t line_ends = 0;
  for (size_t i = 0; i + 1 < end; ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') ++line_ends;
  return static_cast<int32_t>(end) - line_ends;
}

// This is the reverse of EditorPosition: a CR LF counts as one editor character. In "A\r\nB", 2
// gives 3, and a position past the end stops at the text's size.
int32_t TextPosition(std::string_view text, int32_t editor_position) {
  int32_t counted = 0;
  size_t i = 0;
  while (i < text.size() && counted < editor_position) {
    i += text.compare(i, 2, "\r\n") == 0 ? 2 : 1;
    ++counted;
  }
  return static_cast<int32_t>(i);
}

std::optional<TextRange> FindAddress(std::string_view listing, std::string_view address) {
  const size_t hit = FindIgnoringCase(listing, address);
  if (hit == std::string_view::npos) return std::nullopt;
  return TextRange{static_cast<int32_t>(hit), 6};
}

std::optional<TextRange> FindSymbol(std::string_view editor, std::string_view item) {
  // With no blank in the item, the whole item is the name.
  const std::string_view name = item.substr(0, item.find(' '));
  const size_t hit = FindIgnoringCase(editor, name);
  if (hit == std::string_view::npos) return std::nullopt;
  const size_t end = editor.find("\r\n", hit);
  // The range stops before the CR LF.
  return TextRange{static_cast<int32_t>(hit),
                   static_cast<int32_t>((end == std::string_view::npos ? editor.size() : end) - hit)};
}

Converted DecimalToHex(std::string_view dec) {
  const double value = TextValue(dec);
  char figure[32];
  // The box gets the value back as at most 15 significant digits.
  std::snprintf(figure, sizeof figure, "%.15g", value);
  Converted converted{figure, std::nullopt};
  const double whole = std::nearbyint(value);
  // The whole-number test keeps the conversion within int32_t. The digits then come from half-even
  // rounding, so 2.5 gives 2 and 3.5 gives 4.
  if (whole >= -2147483648.0 && whole <= 2147483647.0)
    converted.hex = z80::Hex(static_cast<int32_t>(numeric::RoundHalfEven(value)));
  return converted;
}

std::string HexToDecimal(std::string_view hex) { return std::to_string(TextUtil::HexVal(hex)); }

std::string DisassemblyFrom(std::string_view start) {
  const double value = TextValue(start);
  const double whole = std::nearbyint(value);
  // A NaN fails both comparisons, so the negated test also sends it to the empty result.
  if (!(whole >= 0 && whole <= 65535)) return "";
  int32_t address = static_cast<int32_t>(numeric::RoundHalfEven(value));
  return z80::Disassemble(address, 500, z80::kWithAddress);
}

void RunButton() { z80::PC = 10000; }

void ResetButton() {
  z80::Mem[0x0B22] = 255;
  z80::CpuReset();
  HW::HwReset();
}

}  // namespace assembler
