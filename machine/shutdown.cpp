// The recordings are finished by exit and quick_exit handlers: one place serves every way the program ends.
#include "machine/shutdown.h"

#include <cstdio>
#include <cstdlib>

#include "machine/hooks.h"
#include "sound/sound_recording.h"
#include "tools/monitor_recording.h"

namespace Shutdown {

namespace {

void FinishRecordings() {
  // No window can show a message any more: a file that cannot be finished is told on stderr.
  hooks::installed.ShowMessage = [](const std::string& text, const std::string&, hooks::MessageIcon) {
    std::fprintf(stderr, "%s\n", text.c_str());
  };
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
