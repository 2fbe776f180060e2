// The cartridge items of the File menu.
#include "display/cartridge_menu.h"

#include "display/media_report.h"
#include "machine/controls.h"
#include "machine/paging.h"
#include "machine/power.h"
#include "machine/roms.h"
#include "machine/state.h"

namespace Media {

bool LoadCRT(const std::string& name) {
  if (!FileSelected(name)) return false;
  // The check reads the cartridge from where power-on will, as much of it as its region holds.
  if (!ReadReported(Roms::RomFile(name), Roms::CartridgeRegion(name), file_io::Excess::Truncate)) return false;
  if (!Roms::SystemRomsReadable(Controls::TScreen::xBasic)) return false;
  HW::CartName = name;
  z80::RebuildPageTable();
  HW::PowerOn();
  core::InstCount = 0;
  return true;
}

void UnloadCRT() {
  if (!Roms::SystemRomsReadable(Controls::TScreen::xBasic)) return;
  HW::CartName.clear();
  z80::RebuildPageTable();
  HW::CpuResetAndPowerOn();
}

std::string UnloadCaption() { return HW::CartName.empty() ? "Unload" : "Unload: " + HW::CartName; }

}  // namespace Media
