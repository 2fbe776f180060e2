// The two "record.wav" recordings: the mixed 100 ms blocks and the TVC generator's frames.
#pragma once

#include "sound/recording_file.h"
#include "sound/sound_cells.h"

namespace SoundFX {

constexpr const char* kRecordFile = "record.wav";     // in the current directory, for both recordings
constexpr const char* kMixTemplateFile = "techno.wav";
constexpr const char* kMixSideFile = "saa.dat";       // opened beside the mixed recording, never written

// "record.wav" holds one recording at a time. When the other recording writes it, shows a message saying so
// and returns false; the start asked for then changes nothing and that recording goes on.
enum class Recorder { Mix, Tvc };
bool RecordFileFree(Recorder starting);
constexpr const char* kRecordFileTakenByMix =
    "The SAA1099 window's \"Record\" is writing record.wav. Stop that recording first.";
constexpr const char* kRecordFileTakenByTvc =
    "The hardware monitor's \"Record\" is writing record.wav. Stop that recording first.";

// The mixed sound, started and stopped by the SAA1099 window's "Record" button. The file keeps the
// template's 44-byte header (a standard unsigned 8-bit stereo header when the template is missing) and
// its sizes are filled in when the recording stops, or when a block cannot be written: then it ends at
// its last whole block and a message says why.
namespace MixRecording {

// Set only by the tests: the earlier build records every block it hands over from its start on.
constexpr const char* kTestRecordVariable = "KAVRITVC_TEST_RECORD_MIX";

// False, with a message, when "record.wav" cannot be made. on_stop is called when a failed write has
// stopped the recording.
bool Start(RecordingFile::StopHandler on_stop = nullptr);
void Stop();
bool Active();
void Append(const WavBlock& block);    // the next 4410 bytes, from byte 44 on

}  // namespace MixRecording

// The TVC sound, started and stopped by the hardware monitor's "Record" box: signed 16-bit mono samples
// behind a header whose sizes are filled in when the recording stops, or when a frame cannot be written:
// then it ends at its last whole frame, a message says why and on_stop is called.
namespace TvcRecording {

// False when "record.wav" cannot be created; the box then shows "Wav File create error".
bool Start(RecordingFile::StopHandler on_stop = nullptr);
void Stop();
bool Active();
void Append(const SampleBlock& frame);

}  // namespace TvcRecording

}  // namespace SoundFX
