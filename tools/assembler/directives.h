// The directive lines both passes read alike: comments, ORG, PMEM=, DB, DW, DS, INCBIN, traps, RST.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tools/assembler/results.h"

namespace assembler {

// Writes a byte at an address of the Z80 space through the current paging. The location
// counter is not wrapped, so bytes of a line that runs past 0xFFFF are dropped, never wrapped.
void StoreByte(int64_t address, int32_t value);

// Cuts a trailing comment (a "'" after the first character) and gives "EX AF,AF" its quote back.
std::string WithoutTrailingComment(std::string line);

// "ORG n" / "ORG $hhhh": sets the counter. 0, or the error of a line beginning "ORG ." or of a
// value outside 0..65535; none when the line is no ORG.
std::optional<int32_t> OrgLine(std::string_view line, int32_t& AsmAddr);

// "PMEM=n" / "PMEM=$hh": the paging latch Ports(2) the following lines are written with.
// 0, or -10 for a value that is no number as a whole or lies outside 0..255; none when the line
// is no PMEM=.
std::optional<int32_t> PmemLine(std::string_view line);

// DB, DW and DS: writes the data at the counter and gives its byte count or an error; none when
// the line is no data line. The DB string comes from the raw line; pass 2 writes its characters
// as TVC codes.
std::optional<int32_t> DataLine(std::string_view line, std::string_view raw, int32_t AsmAddr, Pass pass);

// The two bytes of "*INT", "*NMI", "*RESET" and "*BREAK"; none for any other line.
std::optional<int32_t> TrapCode(std::string_view line);

// "INCBIN "name"": the file's size (pass 1) or its bytes (pass 2) at the counter, which advances
// by the file's size; 0 or an error; none when the line is no INCBIN.
std::optional<int32_t> IncbinLine(std::string_view line, int32_t& AsmAddr, Pass pass);

// "RST $38" and its kin in the table's spelling "RST 38H"; other lines unchanged.
std::string RestartSpelling(std::string line);

}  // namespace assembler
