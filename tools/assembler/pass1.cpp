// Pass 1: the size of every line, the symbol table, and the data of DB, DW and DS.
#include <string_view>

#include "tools/assembler/assembler.h"
#include "tools/assembler/directives.h"
#include "tools/assembler/opcode_rows.h"
#include "tools/assembler/operands.h"
#include "tools/assembler/results.h"
#include "tools/assembler/source_text.h"
#include "tools/assembler/text_value.h"

namespace assembler {

namespace {

constexpr size_t kConstantTextWidth = 5;

// What pass 1 puts in place of a reference, by the line's beginning: a value that fits the
// operand's letter, so that the row is found and sized like a number's. First match wins.
struct DummyClass {
  std::string_view beginning;
  int32_t dummy;
};
constexpr DummyClass kDummies[] = {
    {"CALL ", 1111}, {"JP ", 1111},   {"LD A,(I", 11},  {"LD A,(", 1111}, {"LD BC,", 1111},
    {"LD DE,", 1111}, {"LD HL,", 1111}, {"LD IX,", 1111}, {"LD IY,", 1111}, {"LD SP,", 1111},
    {"JR ", 11},     {"DJNZ ", 11},   {"ADD ", 11},     {"ADC ", 11},     {"SUB ", 11},
    {"SBC ", 11},    {"AND ", 11},    {"XOR ", 11},     {"OR ", 11},      {"CP ", 11},
    {"INC ", 11},    {"DEC ", 11},    {"BIT ", 11},     {"SET ", 11},     {"RES ", 11},
    {"RL ", 11},     {"RLC ", 11},    {"RR ", 11},      {"RRC ", 11},     {"SLA ", 11},
    {"SRA ", 11},    {"SRL ", 11},    {"IM ", 11},      {"IN ", 11},      {"OUT ", 11},
    {"LD A,", 11},   {"LD (", 11},    {"LD B,", 11},    {"LD C,", 11},    {"LD D,", 11},
    {"LD E,", 11},   {"LD H,", 11},   {"LD L,", 11},
};

std::optional<int32_t> DummyFor(std::string_view line) {
  for (const DummyClass& c : kDummies)
    if (line.starts_with(c.beginning)) return c.dummy;
  return std::nullopt;
}

// Forms without a row of their own (or written without their "*") that pass 1 counts as 4:
// the constant stores LD (IX+d),n and LD (IY+d),n, LD IXH,n and kin, LD r,SET b,(IX+d) and kin.
bool IsFourByteSpecialForm(std::string_view line) {
  for (std::string_view start : {"LD (IX+),", "LD (IY+),", "LD IXH,", "LD IXL,", "LD IYH,", "LD IYL,"})
    if (line.starts_with(start)) return true;
  return line.starts_with("LD ") && CutColumn(line) == 16;
}

}  // namespace

int32_t Assembler::PreComp0(std::string_view source) {
  List1.clear();
  List3.clear();
  AsmAddr = 0;
  const auto lines = SourceLines(source);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int32_t result = SizeLine(Strim(TabTrim(lines[i].raw)), lines[i].raw);
    if (result < 0) {
      Text13 = ResultMessage(result, Pass::One);
      FailingLine = Selection{lines[i].start, static_cast<int32_t>(lines[i].raw.size()), static_cast<int32_t>(i)};
      EditorFocus = true;
      return -1;
    }
    AsmAddr += result;
  }
  return 0;
}

int32_t Assembler::SizeLine(std::string line, std::string raw) {
  if (line.empty() || line.front() == '\'') return 0;
  line = WithoutTrailingComment(line);
  if (line.ends_with(':')) return DefineLabel(line);
  if (const size_t colon = line.find(": EQU "); colon != std::string::npos) return DefineConstant(line, colon);
  if (line.starts_with("PMEM=")) return 0;   // the paging acts in pass 2
  if (const auto org = OrgLine(line, AsmAddr)) return *org;
  if (const auto data = DataLine(line, raw, AsmAddr, Pass::One)) return *data;
  if (line.starts_with("*")) {
    // Only the four traps occupy bytes, in both passes, so the labels after any other "*" line
    // keep the addresses pass 2 gives them.
    if (TrapCode(line)) AsmAddr += 2;
    return 0;
  }
  if (const auto incbin = IncbinLine(line, AsmAddr, Pass::One)) return *incbin;
  return SizeInstruction(RestartSpelling(line));
}

int32_t Assembler::DefineLabel(const std::string& line) {
  if (line.find(' ') != std::string::npos) return kSyntaxError;
  const bool existing = HoldsName(List1, line);
  List1.push_back(SymbolItem(std::to_string(AsmAddr), line));
  return existing ? kExistingName : 0;
}

int32_t Assembler::DefineConstant(const std::string& line, size_t colon) {
  const std::string name = line.substr(0, colon + 1);
  const std::string text = line.substr(colon + 6);
  if (name.find(' ') != std::string::npos) return kSyntaxError;
  const bool hexadecimal = text.starts_with('$');
  const bool decimal = !text.empty() && text.front() >= '0' && text.front() <= '9';
  if (!hexadecimal && (!decimal || text.find_first_of("+-*/ ") != std::string::npos)) return kSyntaxError;
  const Number value = RoundedNumber(text, 65535);
  if (value.error != 0) return value.error;
  // A decimal value keeps its spelling where it fits the symbol's five value characters; a
  // hexadecimal one, or a longer one, stands as its decimal digits.
  const bool as_written = decimal && text.size() <= kConstantTextWidth;
  List1.push_back(SymbolItem(as_written ? text : std::to_string(value.value), name));   // not checked against names
  return 0;
}

int32_t Assembler::SizeInstruction(std::string line) {
  int32_t value = 0;
  for (;;) {
    if (const auto row = FindRow(line)) {
      if (row->letter != ' ') return kSyntaxError;   // the operand is missing
      return static_cast<int32_t>(row->bytes.size());
    }
    const size_t column = CutColumn(line);
    const bool has_reference = line.find('@') != std::string::npos;
    if (!has_reference) {
      if (const int32_t hex = ConvertHexNumber(line, true); hex < 0) return hex;
      const Cut cut = CutDecimalNumber(line, column);
      if (cut.error != 0) return cut.error;
      if (cut.found) value = cut.value;
    }
    if (const auto row = FindRow(line)) {
      if (!TakesOperand(*row)) return kSyntaxError;
      if (!FitsLetter(row->letter, value)) return kOverflowError;
      return OperandRowSize(*row);
    }
    if (IsFourByteSpecialForm(line)) return 4;
    if (!has_reference) return kInternalError;
    const auto dummy = DummyFor(line);
    if (!dummy) return kInternalError;
    line = WithNumberAt(line, *ReferenceSpan(line), *dummy);
  }
}

}  // namespace assembler
