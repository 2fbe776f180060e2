// The cartridge items of the File menu.
#include "display/cartridge_menu.h"

#include "display/media_report.h"
#include "machine/power.h"
#include "machine/state.h"
#include "platform/program_folder.h"

namespace Media {

bool LoadCRT(const std::string& name) {
  if (!FileSelected(name)) return false;
  // Power-on reads the cartridge from the program's folder, so the check reads it from there.
  if (!ReadReported(platform::ProgramFolder() / name)) return false;
  HW::CartName = name;
  HW::PowerOn();
  core::InstCount = 0;
  return true;
}

void UnloadCRT() {
  HW::CartName.clear();
  HW::CpuResetAndPowerOn();
}

std::string UnloadCaption() { return HW::CartName.empty() ? "Unload" : "Unload: " + HW::CartName; }

}  // namespace Media
