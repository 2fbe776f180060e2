// The cassette interface: port 0x59 reads a sample of the input WAV, ports 0x50 to 0x57 write an edge.
#pragma once

#include <cstdint>
#include <string>

#include "sound/recording_file.h"

namespace Tape {

constexpr const char* kLoadFile = "load.wav";   // the tape in the deck from start-up on
constexpr const char* kSaveFile = "save.wav";   // the recording of the cassette output

constexpr int32_t kTstatesPerSample = 80;       // one output sample per 80 T-states
constexpr int32_t kOutputRate = 39062;          // 3.125 MHz / 80 = 39062.5, halves to even
constexpr int32_t kEdgeGapLimit = 62001;        // a longer gap is silence, not a run
constexpr uint8_t kLowLevel = 30;
constexpr uint8_t kHighLevel = 220;

inline int32_t TapeLastCycle = 0;   // Tstates at the previous output edge
inline int32_t TapeOutPos = 0;      // byte offset of the next output samples
inline uint8_t TapeLevel = 0;       // the output level, 30 or 220; 0 before the first edge

// Puts the file into the deck, positioned at its first sample; a missing file is created empty and
// plays as a blank tape. A WAV file plays its data chunk; any other file plays from byte 44 on.
// A file that cannot be created or read, is larger than any tape, or is a WAV file of other than
// 8-bit mono PCM is refused with a message and the tape in the deck stays as it was. True when
// the file is in the deck.
bool TapeOpen(const std::string& path);

// The next TapeIn reads the first sample.
void TapeRewind();

// Consumes one sample and returns the input bit: 1 for a sample of 91 to 255. The end of the tape
// reads 0.
int TapeIn();

// One output edge: the time since the previous edge becomes a run of samples of the new level.
void TapeOut();

// The next output samples go right behind the 44-byte header.
void TapeSaveStart();

// The recording of the hardware monitor's "Record" box: a fresh "save.wav" with its header, then
// TapeSaveStart. False when the file cannot be created or written. A run that cannot be written ends the
// recording at its last whole run, with a message, and calls on_stop.
bool TapeRecordOpen(SoundFX::RecordingFile::StopHandler on_stop = nullptr);
// Fills in the header's sizes and closes the recording.
void TapeRecordClose();
bool TapeRecording();

}  // namespace Tape
