// The hardware monitor's "Record" box: the cassette output into "save.wav" and the TVC sound into "record.wav".
#pragma once

namespace HwMonitor {

constexpr const char* kRecordError = "Wav File create error";

enum class RecordResult { Started, FileError, FileTaken };

// The box checked: both files afresh, each with its 44-byte header. When either cannot be created
// or written, shows "Wav File create error" and gives FileError; the one that opened stays open.
// While the SAA1099 window records into "record.wav", says so, opens nothing and gives FileTaken.
// The box's cell Controls::TVCmon::Check1 is left ticked only when at least one of the files records.
// Once started, a write that fails in either file (told by that file's message) finishes both and
// clears the box's cell Controls::TVCmon::Check1, which the window then shows.
RecordResult RecordStart();

// The box unchecked: both files get their sizes filled in and are closed.
void RecordStop();

}  // namespace HwMonitor
