// Starting and stopping the two recordings of the hardware monitor's "Record" box.
#include "tools/monitor_recording.h"

#include "machine/controls.h"
#include "machine/hooks.h"
#include "peripherals/tape.h"
#include "sound/sound_recording.h"

namespace HwMonitor {

namespace {

// The box is one control for both files: when one of them stops on a failed write, so does the other.
void StoppedByFailure() {
  RecordStop();
  Controls::TVCmon::Check1 = false;
}

}  // namespace

RecordResult RecordStart() {
  Controls::TVCmon::Check1 = false;
  if (!SoundFX::RecordFileFree(SoundFX::Recorder::Tvc)) return RecordResult::FileTaken;
  const bool sound = SoundFX::TvcRecording::Start(StoppedByFailure);
  const bool tape = Tape::TapeRecordOpen(StoppedByFailure);
  Controls::TVCmon::Check1 = sound || tape;
  if (sound && tape) return RecordResult::Started;
  hooks::ShowMessage(kRecordError);
  return RecordResult::FileError;
}

void RecordStop() {
  SoundFX::TvcRecording::Stop();
  Tape::TapeRecordClose();
}

}  // namespace HwMonitor
