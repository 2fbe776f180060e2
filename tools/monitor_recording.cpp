// Starting and stopping the two recordings of the hardware monitor's "Record" box.
#include "tools/monitor_recording.h"

#include "machine/hooks.h"
#include "peripherals/tape.h"
#include "sound/sound_recording.h"

namespace HwMonitor {

RecordResult RecordStart() {
  if (!SoundFX::RecordFileFree(SoundFX::Recorder::Tvc)) return RecordResult::FileTaken;
  const bool sound = SoundFX::TvcRecording::Start();
  const bool tape = Tape::TapeRecordOpen();
  if (sound && tape) return RecordResult::Started;
  hooks::ShowMessage(kRecordError);
  return RecordResult::FileError;
}

void RecordStop() {
  SoundFX::TvcRecording::Stop();
  Tape::TapeRecordClose();
}

}  // namespace HwMonitor
