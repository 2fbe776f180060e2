// The SID register dumps that can drive the chip one record per frame: SIDXDump, a fixed-column text
// (7 header lines, then a line per frame), and DMPDump, binary records of the 25 registers 0..0x18.
// A dump is held open and read one record per frame as it plays.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/file_io.h"

namespace MSID {

constexpr int kSidxHeaderLines = 7;
constexpr int kDmpRecordBytes = 25;

// One SIDXDump line as register writes: (register, value) in the order the columns give them.
struct RegisterWrite {
  uint8_t reg;
  uint8_t value;
};
// The writes of a line; a field that is not hexadecimal reads as 0. A filter type the table does
// not know gives 0 and is named in unknown_type.
struct SidxRecord {
  std::vector<RegisterWrite> writes;
  std::optional<std::string> unknown_type;
};
SidxRecord ParseSidxLine(std::string_view line);

namespace DumpInput {

enum class Kind { None, Text, Binary };

// The open dump, positioned at its next record.
struct Input {
  Kind kind = Kind::None;
  file_io::PartReader file;
  size_t played = 0;            // records read so far
  bool type_reported = false;   // an unknown filter type is shown once per file
};
inline Input Current;

void Close();
// A dump from the current directory, past the 7 header lines of a text dump (one with fewer
// lines opens and plays nothing); nothing, after saying why when `report`, when it cannot be opened.
std::optional<Input> Open(const std::filesystem::path& name, Kind kind, bool report);
// "ninja.txt" as a SIDXDump in place of the open dump; every failure is ignored.
void OpenDefault();

}  // namespace DumpInput

// The next record of a text dump, or of a binary dump, into the registers; nothing at the end.
void SIDXLine();
void DMPFrame();
// At the start of a frame: the record that the window's file list asks for.
void PlayDumpRecord();

}  // namespace MSID
