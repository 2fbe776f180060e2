// The serial bridge is started once: a running bridge announces its window caption.
#include "ipc/bridge_start.h"

#include "ipc/companion.h"
#include "ipc/presence.h"
#include "machine/hooks.h"

namespace bridge_start {

void StartSerialBridge() {
  if (presence::Exists(presence::Kind::Window, kBridgeCaption)) return;
  if (!companion::Start(kBridgeProgram, companion::Show::Minimised).ok) hooks::ShowMessage(kNotFound);
}

}  // namespace bridge_start
