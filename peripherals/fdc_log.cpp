// The floppy controller's command log in the hardware monitor's list cell.
#include "peripherals/fdc_log.h"

#include <utility>

#include "machine/controls.h"

namespace FDC {

void LogLine(std::string line) {
  Controls::TVCmon::List4.push_back(std::move(line));
  TrimLog();
}

void TrimLog() {
  if (Controls::TVCmon::List4.size() > kLogLimit) Controls::TVCmon::List4.clear();
}

}  // namespace FDC
