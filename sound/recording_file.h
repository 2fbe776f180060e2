// One WAV recording file, written a whole unit at a time; a write that fails ends it at its last whole unit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "sound/wav_file.h"

namespace SoundFX {

// Removes what stands at name, then makes an empty file there exclusively. What stood there is never
// opened: a pipe (which would block the program or take the recording) or a link that could not be removed
// is refused. Gives the descriptor, or -1 with the reason in failure.
int CreateAfresh(const char* name, std::string& failure);

class RecordingFile {
 public:
  // Called once a failed write or the size limit has finished the file, so its control can show it stopped.
  using StopHandler = void (*)();
  using Header = std::array<uint8_t, kWavHeaderBytes>;

  // The longest file whose RIFF size, L - 8, still fits the 32-bit field (and so its data size, L - 44).
  static constexpr uint64_t kWavLimit = 0xFFFFFFFFull + 8;

  explicit RecordingFile(uint64_t limit = kWavLimit) : limit_(limit) {}
  ~RecordingFile() { Close(); }
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // Finishes the file that is open, then makes `name` afresh (CreateAfresh) with the header. Gives the
  // reason when it cannot, and leaves no file of its own at that name then.
  std::string Create(const char* name, const Header& header, StopHandler on_stop = nullptr);

  // Writes one unit at the end of the file. When the write fails, the file is cut back to the units before
  // it; a unit that would take the file past the limit is not written. Either way the file is finished, a
  // message names it and the reason, on_stop is called, and Append gives false, as it does while closed.
  bool Append(std::span<const uint8_t> unit);

  // Fills in the size fields for the file's length and closes it; a failure is told in a message.
  void Finish();

  bool IsOpen() const { return fd_ >= 0; }

 private:
  std::string Close();   // Finish without the message: the system's reason when a write or the close failed
  void Stop(const std::string& reason);

  int fd_ = -1;
  std::string name_;
  Header header_{};   // rewritten in place with its sizes: that needs no room on the disk
  uint64_t length_ = 0;
  uint64_t limit_;
  StopHandler on_stop_ = nullptr;
};

}  // namespace SoundFX
