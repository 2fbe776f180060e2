// Pass 2: encoding of every line into memory at the location counter, and the coloured listing.
#include "machine/text_util.h"
#include "tools/assembler/assembler.h"
#include "tools/assembler/directives.h"
#include "tools/assembler/opcode_rows.h"
#include "tools/assembler/operands.h"
#include "tools/assembler/results.h"
#include "tools/assembler/source_text.h"
#include "tools/assembler/text_value.h"

namespace assembler {

namespace {

// Writes a row's key bytes, with its operand when it takes one, and gives the bytes occupied:
// for DD CB and FD CB the displacement stands between the prefix pair and the opcode.
int32_t WriteRow(const OpcodeRow& row, int32_t value, int32_t at) {
  const auto& key = row.bytes;
  // A d row with three key bytes is the indexed-bit form. Key DD CB 46 with displacement 5 is
  // written DD CB 05 46.
  if (row.letter == 'd' && key.size() == 3) {
    StoreByte(at, key[0]);
    StoreByte(at + 1, key[1]);
    StoreByte(at + 2, value);
    StoreByte(at + 3, key[2]);
    return 4;
  }
  for (size_t k = 0; k < key.size(); ++k) StoreByte(at + static_cast<int64_t>(k), key[k]);
  const int64_t after = at + static_cast<int64_t>(key.size());
  switch (row.letter) {
    case 'n': case 'e': case 'd':
      StoreByte(after, value);
      break;
    case 'm':
      // A 16-bit operand is stored low byte first; 1000 is written E8 03.
      StoreByte(after, value % 256);
      StoreByte(after + 1, value / 256);
      break;
    default:
      // A row without operand occupies only its key bytes.
      return static_cast<int32_t>(key.size());
  }
  return OperandRowSize(row);
}

// LD (IX+d),n and LD (IY+d),n, their displacement already cut out of the line. The constant is
// the whole text after the first comma: a constant written with leading zeros keeps its value,
// and one that is no number (a register, "(HL)") is refused.
int32_t WriteConstantStore(const std::string& line, int32_t displacement, int32_t at) {
  // The displacement is checked here because no table row checked it through FitsLetter.
  if (displacement < 0 || displacement > 255) return kOverflowError;
  const Number constant = RoundedNumber(std::string_view(line).substr(line.find(',') + 1), 255);
  if (constant.error != 0) return constant.error;
  // DD selects IX and FD selects IY; 36 is the store opcode both forms share.
  StoreByte(at, line.starts_with("LD (IX+),") ? 0xDD : 0xFD);
  StoreByte(at + 1, 0x36);
  StoreByte(at + 2, displacement);
  StoreByte(at + 3, static_cast<int32_t>(constant.value));
  return 4;
}

bool IsRelativeJump(std::string_view line) { return line.starts_with("JR ") || line.starts_with("DJNZ "); }

}  // namespace

int32_t Assembler::PreComp1(std::string_view source) {
  RText2.clear();
  // The counter starts again at 0 as it did in pass 1, so the addresses match the labels pass 1
  // recorded.
  AsmAddr = 0;
  const auto lines = SourceLines(source);
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string line = Strim(TabTrim(lines[i].raw));
    const int32_t result = EmitLine(line, lines[i].raw);
    if (result < 0) {
      Text13 = ResultMessage(result, Pass::Two);
      FailingLine = Selection{lines[i].start, static_cast<int32_t>(lines[i].raw.size()), static_cast<int32_t>(i)};
      EditorFocus = false;
      return -1;
    }
    AsmAddr += result;
    // List runs after AsmAddr has advanced, so it subtracts result to get the line's first
    // address.
    List(line, result);
  }
  return 0;
}

void Assembler::List(const std::string& line, int32_t result) {
  if (result > 0) {
    // A line that wrote bytes is listed with its start address. Lines giving 0, trap lines
    // included, are listed without one.
    RText2.push_back({{"0x" + z80::Hex4(AsmAddr - result), kListingAddress}, {"\t" + line + "\r\n", kListingText}});
    return;
  }
  uint32_t colour = kListingNoBytes;
  if (line.starts_with('\'')) colour = kListingComment;
  // The trap test comes after the comment test, so a line starting with "*" gets the trap colour.
  if (line.starts_with('*')) colour = kListingTrap;
  RText2.push_back({{line + "\r\n", colour}});
}

std::string Assembler::ListingText() const {
  std::string text;
  for (const ListingEntry& entry : RText2)
    for (const ListingSegment& segment : entry) text += segment.text;
  return text;
}

int32_t Assembler::EmitLine(std::string line, std::string raw) {
  if (line.empty() || line.front() == '\'') return 0;
  line = WithoutTrailingComment(line);
  // Labels and EQU constants were recorded in pass 1 and produce no bytes here.
  if (line.ends_with(':') || line.find(": EQU ") != std::string::npos) return 0;
  if (const auto org = OrgLine(line, AsmAddr)) return *org;
  if (const auto pmem = PmemLine(line)) return *pmem;
  if (const auto data = DataLine(line, raw, AsmAddr, Pass::Two)) return *data;
  if (line.starts_with("*")) {
    if (const auto trap = TrapCode(line)) {
      // The trap advances AsmAddr itself and gives 0, as in pass 1, so the two passes keep the
      // same addresses.
      StoreByte(AsmAddr, 0xFD);
      StoreByte(AsmAddr + 1, *trap);
      AsmAddr += 2;
    }
    return 0;
  }
  if (const auto incbin = IncbinLine(line, AsmAddr, Pass::Two)) return *incbin;
  return EncodeInstruction(RestartSpelling(line));
}

int32_t Assembler::EncodeInstruction(std::string line) {
  // The loop repeats only after a jump's name has been replaced by its number; every other path
  // returns.
  for (;;) {
    if (const auto row = FindRow(line)) {
      if (row->letter != ' ') return kSyntaxError;
      return WriteRow(*row, 0, AsmAddr);
    }
    if (!IsJumpLine(line)) {
      if (const auto span = ReferenceSpan(line)) {
        std::string name = line.substr(span->at + 1, span->length - 1);
        // A negative value from cimh is taken as an undefined name.
        const int32_t value = cimh(List1, name);
        if (value < 0) return kSyntaxError;
        line = WithNumberAt(line, *span, value);
      }
    }
    const size_t column = CutColumn(line);
    int32_t value = 0;
    const bool has_reference = line.find('@') != std::string::npos;
    if (!has_reference) {
      // The constant stores carry two numbers, so the first two hexadecimal numbers are read.
      for (int k = 0; k < 2; ++k) {
        const int32_t hex = ConvertHexNumber(line, false);
        if (hex < 0) return hex;
        if (hex == 0) break;
      }
      const Cut cut = CutDecimalNumber(line, column);
      if (cut.error != 0) return cut.error;
      if (cut.found) value = cut.value;
    }
    if (const auto row = FindRow(line)) {
      if (!TakesOperand(*row)) return kSyntaxError;
      if (!FitsLetter(row->letter, value)) return kOverflowError;
      return WriteRow(*row, value, AsmAddr);
    }
    if (line.starts_with("LD (IX+),") || line.starts_with("LD (IY+),")) return WriteConstantStore(line, value, AsmAddr);
    // The only case left is a jump whose name runs from the "@" to the end of the line.
    if (!has_reference || !IsJumpLine(line)) return kInternalError;
    const size_t at = line.find('@');
    std::string name = line.substr(at + 1);
    const int32_t target = cimh(List1, name);
    if (target < 0) return kSyntaxError;
    int64_t operand = target;
    if (IsRelativeJump(line)) {
      // The offset counts from the end of the two-byte instruction. Target 0x100 at AsmAddr 0x110
      // gives -18, which is stored as 238.
      operand = static_cast<int64_t>(target) - AsmAddr - 2;
      if (operand < -128 || operand > 127) return kJumpTooBig;
      if (operand < 0) operand += 256;
    }
    // The name is replaced by its number, and the next turn of the loop cuts the number and finds
    // its row.
    line = line.substr(0, at) + std::to_string(operand);
  }
}

}  // namespace assembler
