// Snapshot files (".tvs"): the processor, port latches, requests, run flag, CRTC and memory image.
#pragma once

#include <cstddef>
#include <string>

namespace Media {

constexpr size_t kSnapshotSize = 246360;
constexpr const char* kSnapshotMagic = "KavriTVC02";
constexpr const char* kSnapshotExtension = ".tvs";

// Writes name + ".tvs" in the current directory; an empty name or a failed write is reported
// and any old file of that name is kept.
bool SaveSnapshot(const std::string& name);

// Loads the file of that bare name from the current directory. A missing file, or one that is
// not exactly a snapshot (size and magic), shows "Snapshot not valid!" and changes nothing. A
// loaded processor is out of HALT and runs from the loaded PC.
bool LoadSnapShot(const std::string& name);

}  // namespace Media
