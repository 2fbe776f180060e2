// The recordings are finished by exit and quick_exit handlers: one place serves every way the program ends.
#include "machine/shutdown.h"

#include <cstdlib>

#include "sound/sound_recording.h"
#include "tools/monitor_recording.h"

namespace Shutdown {

namespace {

void FinishRecordings() {
  SoundFX::MixRecording::Stop();
  HwMonitor::RecordStop();
}

}  // namespace

void FinishRecordingsAtEveryEnd() {
  // The recording files are objects of static lifetime made before main: they close after these handlers.
  std::atexit(FinishRecordings);
  std::at_quick_exit(FinishRecordings);
}

}  // namespace Shutdown
