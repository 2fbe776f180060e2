// The floppy controller's command log: the hardware monitor's list, one line per register access.
#pragma once

#include <cstddef>
#include <string>

namespace FDC {

// The monitor's 20 ms tick clears the list whole once it holds more than this many lines.
constexpr size_t kLogLimit = 10000;

// Adds a line at the end of the list.
void LogLine(std::string line);

// The monitor's periodic trim, which runs whether or not the monitor is shown.
void TrimLog();

}  // namespace FDC
