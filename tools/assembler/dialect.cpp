// The dialect conversion: a table of whole-text replacements after the comments are blanked.
#include "tools/assembler/dialect.h"

#include <algorithm>

#include "machine/text_util.h"

namespace assembler {

namespace {

struct Replacement {
  const char* find;
  const char* by;
};

// In this order, each over the whole text; the repeated space runs bring any run down to one.
constexpr Replacement kReplacements[] = {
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
    {"'", "\""},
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

}  // namespace

std::string ConvertTvcasm(std::string_view text) {
  std::string converted(text);
  BlankComments(converted);
  for (const Replacement& step : kReplacements) converted = TextUtil::ReplaceStr(converted, step.find, step.by);
  return converted;
}

}  // namespace assembler
