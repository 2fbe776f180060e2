// The dialect conversion: whole-text replacements after the comments are blanked, and the
// strings' apostrophes turned into double quotes.
#include "tools/assembler/dialect.h"

#include <algorithm>
#include <cctype>

#include "machine/text_util.h"

namespace assembler {

namespace {

struct Replacement {
  const char* find;
  const char* by;
};

// In this order, each over the whole text; the repeated space runs bring any run down to one.
constexpr Replacement kBlankRuns[] = {
    {"\t", " "},
    {"             ", " "},
    {"     ", " "},
    {"     ", " "},
    {"    ", " "},
    {"    ", " "},
    {"   ", " "},
    {"  ", " "},
    {"  ", " "},
    {"\r\n ", "\r\n"},
};

// After the strings are quoted: "@" before jump and call targets, and the labels' colons.
constexpr Replacement kKeywords[] = {
    {"call ", "call @"},
    {"jr ", "jr @"},
    {"CALL ", "call @"},
    {"JR Z,", "jr Z,@"},
    {"JR NZ,", "jr nz,@"},
    {"JR C,", "jr c,@"},
    {"JR nc,", "jr nc,@"},
    {"JP Z,", "jp z,@"},
    {"JP NZ,", "jp nz,@"},
    {"JP ", "jp @"},
    {" EQU ", ": EQU "},
    {" DB ", ":\r\nDB "},
    {" DW ", ":\r\nDW "},
};

// Every ";" comment, up to its line's CR LF or the text's end, becomes blanks of its length.
void BlankComments(std::string& text) {
  for (size_t semicolon = text.find(';'); semicolon != std::string::npos; semicolon = text.find(';', semicolon)) {
    const size_t end = std::min(text.find("\r\n", semicolon), text.size());
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(semicolon), text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
  }
}

// Whether the text just before the position reads as the pattern, letters in either case.
bool PrecededBy(std::string_view text, size_t position, std::string_view pattern) {
  if (position < pattern.size()) return false;
  const std::string_view before = text.substr(position - pattern.size(), pattern.size());
  return std::equal(before.begin(), before.end(), pattern.begin(),
                    [](char c, char p) { return std::toupper(static_cast<unsigned char>(c)) == p; });
}

// Apostrophe strings become double-quoted ones. The apostrophe of the shadow pair in
// "EX AF,AF'" (or "EX AF, AF'") belongs to no string and stays.
void QuoteStrings(std::string& text) {
  for (size_t quote = text.find('\''); quote != std::string::npos; quote = text.find('\'', quote + 1)) {
    if (!PrecededBy(text, quote, "AF,AF") && !PrecededBy(text, quote, "AF, AF")) text[quote] = '"';
  }
}

void Replace(std::string& text, const auto& steps) {
  for (const Replacement& step : steps) text = TextUtil::ReplaceStr(text, step.find, step.by);
}

}  // namespace

std::string ConvertTvcasm(std::string_view text) {
  std::string converted(text);
  BlankComments(converted);
  Replace(converted, kBlankRuns);
  QuoteStrings(converted);
  Replace(converted, kKeywords);
  return converted;
}

}  // namespace assembler
