// The assembler window's work on its texts: the editor's syntax colouring, the listing's address
// search, the symbol search, the number converter, the disassembly box and the machine buttons.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assembler/assembler.h"

namespace assembler {

inline constexpr uint32_t kFormatLabel = RGB(0, 0, 255);
inline constexpr uint32_t kFormatTrap = RGB(222, 25, 25);
inline constexpr uint32_t kFormatData = RGB(222, 25, 225);
inline constexpr uint32_t kFormatPlain = RGB(0, 0, 0);
inline constexpr uint32_t kFormatComment = RGB(55, 155, 55);

// "Format": the text again as coloured runs, each line with its CR LF; a comment from the first
// "'" on in its own colour.
std::vector<ListingSegment> Format(std::string_view text);

// A range of a text, 0-based.
struct TextRange {
  int32_t start;
  int32_t length;
};

// Positions in a text whose lines end with CR LF, and in an editor that counts a line end as one.
int32_t EditorPosition(std::string_view text, int32_t position);
int32_t TextPosition(std::string_view text, int32_t editor_position);

// Dline: the address column "0x" + four digits at the first occurrence of address in the
// listing's text (ignoring case); nothing when it does not occur.
std::optional<TextRange> FindAddress(std::string_view listing, std::string_view address);

// A symbol list item (name, blanks, value): the name's first occurrence in the editor (ignoring
// case) up to the end of its line; nothing when the name does not occur.
std::optional<TextRange> FindSymbol(std::string_view editor, std::string_view item);

// Enter in "dec": the box's number, and the "hex" box's new text (nothing beyond 32 bits).
struct Converted {
  std::string dec;
  std::optional<std::string> hex;
};
Converted DecimalToHex(std::string_view dec);
// Enter in "hex": the "dec" box's new text.
std::string HexToDecimal(std::string_view hex);

// "Disassemly": 500 instructions with addresses from the decimal start; empty outside 0 to 65535.
std::string DisassemblyFrom(std::string_view start);

// The machine buttons "RUN" (PC 10000) and "RESET" (the system RAM byte 0x0B22 := 255, then the
// processor and hardware resets).
void RunButton();
void ResetButton();

}  // namespace assembler
