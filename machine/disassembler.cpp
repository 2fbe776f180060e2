// Turns memory into mnemonic lines by looking each opcode key up in OpTable.
#include "machine/disassembler.h"

#include <string_view>
#include <utility>

#include "machine/paging.h"
#include "machine/state.h"
#include "machine/text_util.h"

namespace z80 {

namespace {

constexpr int32_t kAddressSpace = 0x10000;
// A row's mnemonic starts this many characters after the '>' that opens its key.
constexpr size_t kMnemonicColumn = 7;   // column 8, counted from 0; the key ends before it

// Addresses past 0xFFFF wrap, so an operand read at 0x10001 takes byte 1.
uint8_t ReadAt(int32_t address) { return MemRead(static_cast<uint16_t>(address & 0xFFFF)); }

int32_t Wrap(int32_t address) { return address & (kAddressSpace - 1); }

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Replaces the first occurrence of find, if any; reports whether there was one.
bool ReplaceFirst(std::string& text, std::string_view find, std::string_view replacement) {
  const size_t at = text.find(find);
  if (at == std::string::npos) return false;
  text.replace(at, find.size(), replacement);
  return true;
}

struct Decoded {
  std::string text;
  int32_t length;
};

Decoded DecodeOne(int32_t a) {
  const uint8_t b0 = ReadAt(a);
  const uint8_t b1 = ReadAt(a + 1);
  std::string prefix;
  uint8_t opcode = b0;
  int32_t length = 1;
  const std::string pair = Hex2(b0) + Hex2(b1);
  // For the DDCB and FDCB forms the displacement sits at a+2 and the opcode at a+3, so the length
  // starts at 3 and the IX+d or IY+d step below brings it to 4.
  if (pair == "DDCB" || pair == "FDCB") {
    prefix = pair;
    opcode = ReadAt(a + 3);
    length = 3;
  } else if (b0 == 0xCB || b0 == 0xDD || b0 == 0xED || b0 == 0xFD) {
    prefix = Hex2(b0);
    opcode = b1;
    length = 2;
  }
  const std::string key = ">" + prefix + Hex2(opcode) + " ";
  const size_t row = OpTable.find(key);
  if (row == std::string::npos) {
    // The length is the prefix bytes plus one: an unknown ED pair skips 2 bytes, an unknown DDCB
    // form skips 3.
    return {std::string(Trim("Unknown!" + key)), static_cast<int32_t>(prefix.size() / 2 + 1)};
  }
  const size_t from = row + kMnemonicColumn;
  const size_t end = OpTable.find('\r', from);
  // When no '\r' follows, the mnemonic runs to the end of the table.
  std::string text(Trim(std::string_view(OpTable).substr(from, end == std::string::npos ? end : end - from)));

  // The displacement is at a+2 and the value at a+3, so the line is built whole with a length of
  // 4.
  if (key == ">DD36 " || key == ">FD36 ") {
    const std::string index = key == ">DD36 " ? "IX" : "IY";
    return {"LD (" + index + "+" + Hex2(ReadAt(a + 2)) + ")," + Hex2(ReadAt(a + 3)), 4};
  }
  // "nn" is replaced before "n" so that the single n does not take half of it. The operand starts
  // right after the opcode, low byte first: the bytes 34 12 give 0x1234.
  if (ReplaceFirst(text, "nn", Hex4(ReadAt(a + length) + 256 * ReadAt(a + length + 1)))) length += 2;
  if (ReplaceFirst(text, "n", Hex2(ReadAt(a + length)))) length += 1;
  // The jump offset is b1 read as signed. For example, at 0x0100 with b1 = 0xFE the target is
  // 0x0100 + 2 - 2 = 0x0100.
  const int32_t jump = static_cast<int8_t>(b1);
  if (ReplaceFirst(text, "(PC+e)", Hex4(Wrap(a + 2 + jump)))) length += 1;
  const std::string displacement = Hex2(ReadAt(a + 2));
  if (ReplaceFirst(text, "IX+d", "IX+" + displacement)) length += 1;
  if (ReplaceFirst(text, "IY+d", "IY+" + displacement)) length += 1;
  return {std::move(text), length};
}

}  // namespace

// Each line moves address past its instruction, wrapping at 0x10000, so the caller's address ends
// at the next undecoded byte. Lines are joined by CRLF.
std::string Disassemble(int32_t& address, int32_t count, int32_t mode) {
  std::string lines;
  for (int32_t i = 0; i < count; ++i) {
    if (i > 0) lines += "\r\n";
    address = Wrap(address);
    const Decoded line = DecodeOne(address);
    if (mode == kWithAddress) lines += " " + Hex4(address) + " ";
    lines += line.text;
    address = Wrap(address + line.length);
  }
  return lines;
}

}  // namespace z80
