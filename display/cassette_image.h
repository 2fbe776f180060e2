// Cassette images (".cas"): a BASIC program or memory block carried straight into RAM.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace Media {

constexpr size_t kCasHeaderSize = 144;
constexpr uint16_t kCasLoadAddress = 0x19EF;    // where TVC BASIC programs start
constexpr size_t kCasBodyRoom = 0x10000 - kCasLoadAddress;
constexpr const char* kCasExtension = ".cas";

// TVC BASIC pointers in RAM, 16-bit little-endian words.
constexpr uint16_t kBasicStartPointer = 0x1722;
constexpr uint16_t kBasicEndPointer = 0x1726;
constexpr uint16_t kBasicPointer1720 = 0x1720;

// The words the save frame shows in its address boxes, read through the current paging.
struct CasPointers {
  uint16_t start;   // 0x1722
  uint16_t end;     // 0x1726
  uint16_t word1720;
};
CasPointers ReadCasPointers();

// The range to save: the numeric prefix of each address box, rounded; both lowered to 0xFFFF,
// the start raised to 0x19EF. The frame shows the two values back in decimal.
struct CasRange {
  int64_t start;
  int64_t end;
};
CasRange ReadCasRange(const std::string& startText, const std::string& endText);

// Writes name + ".cas": the header, then the bytes start to end - 1 through the current paging
// (none when end is not above start). A failure is reported and the old file kept.
bool SaveCAS(const std::string& name, CasRange range);

// Loads the body of the image of that bare name into RAM from 0x19EF and sets the BASIC start
// and end pointers. A missing file, one shorter than its header or one whose body does not fit
// below 0x10000 is reported and changes nothing. hideFrame (the file frame's) runs before the
// file is read, so a report never shows over the frame.
bool LoadCAS(const std::string& name, const std::function<void()>& hideFrame = {});

}  // namespace Media
