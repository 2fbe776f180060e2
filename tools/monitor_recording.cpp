// Starting and stopping the two recordings of the hardware monitor's "Record" box.
#include "tools/monitor_recording.h"

#include "machine/hooks.h"
#include "peripherals/tape.h"
#include "sound/sound_recording.h"

namespace HwMonitor {

bool RecordStart() {
  const bool sound = SoundFX::TvcRecording::Start();
  const bool tape = Tape::TapeRecordOpen();
  if (sound && tape) return true;
  hooks::ShowMessage(kRecordError);
  return false;
}

void RecordStop() {
  SoundFX::TvcRecording::Stop();
  Tape::TapeRecordClose();
}

}  // namespace HwMonitor
