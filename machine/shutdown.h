// What every end of the emulator leaves behind: each recording that is on finished, as stopping it by hand does.
#pragma once

namespace Shutdown {

// From now on every end that runs code writes out and closes each recording that is on, its sizes filled
// in ("record.wav" of either recording, the cassette output "save.wav"): a return from main, exit() (as Qt
// ends at the X server's end) and quick_exit() (the end after an error message). Called once per program.
void FinishRecordingsAtEveryEnd();

}  // namespace Shutdown
