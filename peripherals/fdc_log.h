// The floppy controller's command log: the hardware monitor's list, one line per register access.
#pragma once

#include <cstddef>
#include <string>

namespace FDC {

// The list is cleared whole once it holds more than this many lines.
constexpr size_t kLogLimit = 10000;

// Adds a line at the end of the list, then trims it, whether or not the monitor is there.
void LogLine(std::string line);

// Clears the list when it holds more than the limit.
void TrimLog();

}  // namespace FDC
