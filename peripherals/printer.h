// The printer port's receiving end and the paper it fills, in the character set of the paper's font.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Printer {

// The paper: every code the TVC printed, mapped, until "Clear" or the window's closing empties it.
inline std::string Paper;

// The code as the paper's OEM font shows it: the TVC's accented letters (127 to 159) move to their
// places in the font, codes 160 and above print as ".", the rest stay as they are.
uint8_t MapCode(uint8_t code);

// Maps code in place to the paper's character set and appends it to the paper; the printer window
// hears of it through its hook (and loads itself, hidden, at the first character).
void Senddata(uint8_t& code);

// "Clear", and the window's closing: the paper is emptied.
void ClearPaper();

// Paper codes as UTF-8 in the paper's font: CR, LF and the pair CR LF each end one line (previous
// is the code before the first one, so a pair split between two calls still ends one line); a tab
// stays a tab; the other control codes show as the font's glyphs for them, and every letter the
// TVC sent shows as itself.
std::string PaperText(std::string_view codes, uint8_t previous = 0);

// The printout's pages of lines (codes without their line ends): lines end as on screen, a line
// longer than columns goes on in the next one, a tab moves to the next multiple of 8 columns, a page
// holds rows lines, and a form feed (12) starts the next page (a closing one only ends the last).
using Page = std::vector<std::string>;
std::vector<Page> LayOut(std::string_view codes, int columns, int rows);

// The printer a job goes to: the first installed printer whose name is exactly typed, else current.
std::string ChoosePrinter(const std::vector<std::string>& installed, const std::string& typed,
                          const std::string& current);

}  // namespace Printer
