// Reading and writing whole files: reads learn the size first and read no more than asked for;
// writes never lose the old file.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace file_io {

// Above the largest file any loader takes whole (a long tape is tens of MB).
constexpr uint64_t kLargestFile = uint64_t{256} << 20;

// Why a read gave nothing.
enum class Fault { None, CannotOpen, NotAFile, TooLarge, ReadFailed };

// What to do with a file longer than the limit: refuse it unread, or read its first limit bytes.
enum class Excess { Refuse, Truncate };

struct ReadResult {
  std::vector<uint8_t> bytes;
  Fault fault = Fault::None;
  uint64_t file_size = 0;   // as the file system gave it; 0 when it could not be learned
  explicit operator bool() const { return fault == Fault::None; }
};

// At most limit bytes from the start of a regular file, in large blocks. Devices, pipes and
// folders are refused without being read (or blocked on).
ReadResult Read(const std::filesystem::path& path, uint64_t limit, Excess excess);

// Why the read of the file called name failed, as a message.
std::string Describe(const ReadResult& result, const std::string& name, uint64_t limit);
std::string Describe(Fault fault, const std::string& name);

// The whole regular file, or nothing when it cannot be read or is longer than limit.
std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path, uint64_t limit = kLargestFile);

// Exactly size bytes: the file's first bytes, the rest 0 when it is shorter; nothing when it
// cannot be read.
std::optional<std::vector<uint8_t>> ReadPadded(const std::filesystem::path& path, size_t size);

// A regular file read a part at a time, for the inputs that are played as they are read.
class PartReader {
 public:
  PartReader() = default;
  ~PartReader();
  PartReader(PartReader&& other) noexcept;
  PartReader& operator=(PartReader&& other) noexcept;
  PartReader(const PartReader&) = delete;
  PartReader& operator=(const PartReader&) = delete;

  // Fault::None when the file is open at its first byte; a refusal leaves this reader as it was.
  Fault Open(const std::filesystem::path& path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // Up to out.size() bytes; fewer only at the end of the file (or on a read error).
  size_t ReadSome(std::span<uint8_t> out);
  // The next line without its end ("\n" or "\r\n"); of a line longer than longest only its first
  // longest characters, the rest read through to the line's end and dropped. False at the end of
  // the file.
  bool ReadLine(std::string& line, size_t longest);

 private:
  bool Fill();

  int fd_ = -1;
  std::vector<uint8_t> buffer_;
  size_t at_ = 0;
  bool ended_ = false;
};

using PositionalWrite = ssize_t (*)(int fd, const void* data, size_t count, off_t offset);

// All of bytes at offset, however many calls it takes; false with errno set when a write fails or takes
// nothing (ENOSPC then).
bool WriteAllAt(int fd, std::span<const uint8_t> bytes, uint64_t offset, PositionalWrite write = ::pwrite);

// A name for a safe write's new file that nobody can guess: ".kavritvc-" and 12 random letters and digits.
std::string RandomTemporaryName();

// The system calls of a safe write that can fail after the data was handed over, and the source of its
// new file's names; the tests make the calls fail and choose the names.
struct WriteCalls {
  PositionalWrite write;
  int (*fsync)(int fd);
  int (*close)(int fd);
  std::string (*temporary_name)() = RandomTemporaryName;
};
extern const WriteCalls kSystemWriteCalls;

// Replaces the file that path names (through any symbolic links, which stay) with bytes: a new file,
// made exclusively under an unused random name in the same folder, takes the old file's permission bits,
// is written, synced and closed, then renamed over it, and the folder is synced where it can be opened.
// A file the user may not write is refused. On failure the old file is untouched, no new file is left,
// and error says why.
bool WriteSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error,
                 const WriteCalls& calls = kSystemWriteCalls);

}  // namespace file_io
