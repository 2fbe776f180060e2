// Cassette image writer and loader, and the address boxes of the save frame.
#include "display/cassette_image.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <vector>

#include "display/media_report.h"
#include "machine/file_io.h"
#include "machine/hooks.h"
#include "machine/paging.h"
#include "machine/rounding.h"
#include "machine/state.h"

namespace Media {

namespace {

// The paging latch value under which the loader does not yield first.
constexpr uint8_t kNoYieldPaging = 0x70;

uint16_t PagedWord(uint16_t address) {
  return static_cast<uint16_t>(z80::MemRead(address) | z80::MemRead(static_cast<uint16_t>(address + 1)) << 8);
}

void PutRamWord(uint16_t address, int64_t value) {
  z80::Mem[address] = static_cast<uint8_t>(value & 0xFF);
  z80::Mem[address + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A header field: its low byte, then its value divided by 256 (truncating) as the high byte, so
// a negative value keeps its two's complement low byte and a high byte of its quotient.
void PutField(std::vector<uint8_t>& file, size_t offset, int64_t value) {
  file[offset] = static_cast<uint8_t>(value & 0xFF);
  file[offset + 1] = static_cast<uint8_t>((value / 256) & 0xFF);
}

// The number at the start of the text (blanks, a sign, digits, a fraction, an exponent);
// 0 when there is none. Kept to the signed 32-bit range before it is rounded.
int64_t NumericPrefix(const std::string& text) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || !(std::isdigit(static_cast<unsigned char>(*p)) || *p == '.')) return 0;
  double value = 0;
  const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: the exponent's sign says which.
    const char* exponent = std::find_if(p, stop, [](char c) { return c == 'e' || c == 'E'; });
    value = exponent + 1 < stop && exponent[1] == '-' ? 0 : std::numeric_limits<double>::max();
  } else if (error != std::errc()) {
    return 0;
  }
  if (negative) value = -value;
  value = std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                     static_cast<double>(std::numeric_limits<int32_t>::max()));
  return numeric::RoundHalfEven(value);
}

}  // namespace

CasPointers ReadCasPointers() {
  return {PagedWord(kBasicStartPointer), PagedWord(kBasicEndPointer), PagedWord(kBasicPointer1720)};
}

CasRange ReadCasRange(const std::string& startText, const std::string& endText) {
  const int64_t start = std::clamp<int64_t>(NumericPrefix(startText), kCasLoadAddress, 0xFFFF);
  const int64_t end = std::min<int64_t>(NumericPrefix(endText), 0xFFFF);
  return {start, end};
}

bool SaveCAS(const std::string& name, CasRange range) {
  if (!NameTyped(name)) return false;
  const int64_t bodyLength = range.end - range.start;
  const int64_t fileLength = bodyLength + static_cast<int64_t>(kCasHeaderSize);
  std::vector<uint8_t> file(kCasHeaderSize + static_cast<size_t>(std::max<int64_t>(bodyLength, 0)), 0);
  file[0] = 0x11;
  PutField(file, 2, fileLength / 128);
  file[4] = static_cast<uint8_t>((fileLength % 128) & 0xFF);
  file[129] = 1;
  PutField(file, 130, bodyLength);
  for (int64_t a = range.start; a < range.end; ++a)
    file[kCasHeaderSize + static_cast<size_t>(a - range.start)] = z80::MemRead(static_cast<uint16_t>(a));
  return WriteReported(name + kCasExtension, file);
}

bool LoadCAS(const std::string& name, const std::function<void()>& hideFrame) {
  if ((z80::Ports[2] & 0xFC) != kNoYieldPaging) hooks::Yield();
  if (hideFrame) hideFrame();
  if (!FileSelected(name)) return false;
  const file_io::ReadResult read = file_io::Read(name, kCasHeaderSize + kCasBodyRoom, file_io::Excess::Refuse);
  if (read.fault == file_io::Fault::TooLarge) {
    ReportError(name + " does not fit in RAM from 0x19EF");
    return false;
  }
  if (!read) {
    ReportError(file_io::Describe(read, name, kCasHeaderSize + kCasBodyRoom));
    return false;
  }
  if (read.bytes.size() < kCasHeaderSize) {
    ReportError(name + " is not a cassette image: shorter than its header");
    return false;
  }
  const size_t length = read.bytes.size() - kCasHeaderSize;
  std::copy(read.bytes.begin() + kCasHeaderSize, read.bytes.end(), z80::Mem.begin() + kCasLoadAddress);
  PutRamWord(kBasicStartPointer, kCasLoadAddress);
  PutRamWord(kBasicEndPointer, kCasLoadAddress + static_cast<int64_t>(length));
  return true;
}

}  // namespace Media
