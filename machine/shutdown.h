// What every end of the emulator leaves behind: each recording that is on finished, as stopping it by hand does.
#pragma once

namespace Shutdown {

// Writes out and closes every recording that is on, its sizes filled in: "record.wav" of either
// recording and the cassette output "save.wav".
void FinishRecordings();

// From now on FinishRecordings runs at every end that runs code: a return from main, exit() (as Qt ends
// at the X server's end) and quick_exit() (the end after an error message). Called once per program.
void FinishRecordingsAtEveryEnd();

}  // namespace Shutdown
