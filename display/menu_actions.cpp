// Menu handlers' effects on the machine.
#include "display/menu_actions.h"

#include "machine/controls.h"
#include "machine/paging.h"
#include "machine/power.h"
#include "machine/roms.h"
#include "machine/run_control.h"
#include "machine/state.h"

namespace Menu {

namespace {

// Cards 0 to 2 pick their own item; any other number, including a negative one, gives xio3.
bool& IoCardItem(int card) {
  namespace S = Controls::TScreen;
  switch (card) {
    case 0: return S::xio0;
    case 1: return S::xio1;
    case 2: return S::xio2;
    default: return S::xio3;
  }
}

}  // namespace

void ToggleIoCard(int card) {
  // The ROM check comes before the toggle, so a refusal leaves the item as it was.
  if (!Roms::SystemRomsReadable(Controls::TScreen::xBasic)) return;
  bool& item = IoCardItem(card);
  item = !item;
  HW::CpuResetAndPowerOn();
}

void Toggle32K() {
  if (!Roms::SystemRomsReadable(Controls::TScreen::xBasic)) return;
  Controls::TScreen::x32KB = !Controls::TScreen::x32KB;
  // Paging is rebuilt for the new size before power-on.
  z80::RebuildPageTable();
  HW::PowerOn();
}

void ToggleBasic() {
  // Checks the ROMs of the BASIC choice being switched to, not the current one.
  if (!Roms::SystemRomsReadable(!Controls::TScreen::xBasic)) return;
  Controls::TScreen::xBasic = !Controls::TScreen::xBasic;
  HW::PowerOn();
}

void SetUndocumented(bool checked) { z80::UndocOn = checked ? 1 : 0; }

void PauseClick() {
  namespace S = Controls::TScreen;
  // Either way, Pause ends with xS3 checked and xS2 and xS4 cleared.
  if (S::xS1) {
    S::xS1 = false;
    core::Resume();
  } else {
    S::xS1 = true;
    core::Running = 0;
  }
  S::xS2 = false;
  S::xS4 = false;
  S::xS3 = true;
}

void SpeedClick(int item) {
  namespace S = Controls::TScreen;
  bool* const items[] = {&S::xS1, &S::xS2, &S::xS3, &S::xS4};
  // Only items 2 to 4 act: clicking a checked item clears all four, while an unchecked one ends up
  // alone checked; items 3 and 4 set HScroll1 either way.
  if (item < 2 || item > 4) return;
  const bool checked = !*items[item - 1];
  for (bool* x : items) *x = false;
  *items[item - 1] = checked;
  if (item == 3) Controls::CPUmon::HScroll1 = 2;
  if (item == 4) Controls::CPUmon::HScroll1 = 4;
}

}  // namespace Menu
