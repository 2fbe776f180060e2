// The sound player is started unconditionally; only a failed start is reported.
#include "ipc/player_start.h"

#include "ipc/companion.h"
#include "machine/hooks.h"

namespace player_start {

void StartSoundPlayer() {
  if (!companion::Start(kPlayerProgram, companion::Show::Minimised).ok) hooks::ShowMessage(kOpenError);
}

}  // namespace player_start
