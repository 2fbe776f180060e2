// The earlier build's own design-time values, set together with its variant cell.
#include "machine/earlier_build.h"

#include "machine/controls.h"
#include "machine/state.h"

namespace core {

void SelectEarlierBuild() {
  EarlierBuild = true;
  Controls::TScreen::xS3 = true;   // its Speed menu's "Normal" is enabled and checked
}

}  // namespace core
