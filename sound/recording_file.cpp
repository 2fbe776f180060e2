// Recording files written through a descriptor, so a failed write is seen at once and cut back exactly.
#include "sound/recording_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "machine/file_io.h"
#include "machine/hooks.h"

namespace SoundFX {

namespace {

constexpr const char* kStopped = ". The recording has stopped.";
constexpr const char* kLimitReached = "The file has reached the 4 GiB that a WAV file can hold";

void RemoveQuietly(const char* name) {
  std::error_code ignored;
  std::filesystem::remove(name, ignored);
}

}  // namespace

int CreateAfresh(const char* name, std::string& failure) {
  std::error_code removal;
  std::filesystem::remove(name, removal);
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd >= 0) return fd;
  const int error = errno;
  std::error_code unused;
  if (error != EEXIST || !removal)
    failure = std::strerror(error);
  else if (std::filesystem::is_directory(std::filesystem::symlink_status(name, unused)))
    failure = std::strerror(EISDIR);   // a folder with files in it
  else
    failure = "what stands at that name cannot be removed (" + removal.message() + ")";
  return -1;
}

std::string RecordingFile::Create(const char* name, const Header& header, StopHandler on_stop) {
  Finish();
  std::string failure;
  const int fd = CreateAfresh(name, failure);
  if (fd < 0) return failure;
  if (!file_io::WriteAllAt(fd, header, 0)) {
    const int error = errno;
    ::close(fd);
    RemoveQuietly(name);
    return std::strerror(error);
  }
  fd_ = fd;
  name_ = name;
  header_ = header;
  length_ = header.size();
  on_stop_ = on_stop;
  return {};
}

bool RecordingFile::Append(std::span<const uint8_t> unit) {
  if (fd_ < 0) return false;
  if (length_ + unit.size() > limit_) {
    Stop(kLimitReached);
    return false;
  }
  if (!file_io::WriteAllAt(fd_, unit, length_)) {
    const int error = errno;
    // What went in of this unit goes again; the units before it stay whole.
    static_cast<void>(::ftruncate(fd_, static_cast<off_t>(length_)));
    Stop(std::strerror(error));
    return false;
  }
  length_ += unit.size();
  return true;
}

void RecordingFile::Finish() {
  const std::string failure = Close();
  if (!failure.empty()) hooks::ShowMessage(name_ + ": " + failure + kStopped);
}

std::string RecordingFile::Close() {
  if (fd_ < 0) return {};
  FinishWavSizes(header_, length_);
  std::string failure;
  if (!file_io::WriteAllAt(fd_, header_, 0)) failure = std::strerror(errno);
  if (::close(fd_) != 0 && failure.empty()) failure = std::strerror(errno);
  fd_ = -1;
  return failure;
}

void RecordingFile::Stop(const std::string& reason) {
  static_cast<void>(Close());   // the first failure is the one told
  // The control shows the recording stopped while the message is up.
  if (on_stop_) on_stop_();
  hooks::ShowMessage(name_ + ": " + reason + kStopped);
}

}  // namespace SoundFX
