// Run, Stop, Step and Resume with the entry rule: one loop at a time, Step alone may nest.
#include "machine/run_control.h"

#include "display/screen_refresh.h"
#include "machine/controls.h"
#include "machine/run_loop.h"
#include "machine/state.h"
#include "sound/sound_frame.h"

namespace core {

void Resume() {
  Running = 1;
  if (RunLoopDepth() > 0) return;
  SoundFX::RestartFrameSlots();
  RunLoop();
}

void Run() {
  Controls::CPUmon::StopButtonRed = false;
  z80::Tstates = 0;
  HW::TotalT = 0;
  Resume();
}

void Stop() {
  Running = 0;
  z80::Tstates = 0;
  HW::TotalT = 0;
}

void Step() {
  Running = 0;
  RunLoop();
  Screen::redraw();
}

}  // namespace core
