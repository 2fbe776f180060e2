// Bounded reads of regular files, whole or a part at a time, and whole writes through a descriptor.
#include "machine/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace file_io {

namespace {

// Cap on one read call: ReadFull asks for at most 1 MiB at a time, so a 3.5 MiB request takes four
// calls.
constexpr size_t kBlock = size_t{1} << 20;

// A descriptor of a regular file, or the fault: opened without blocking, so a pipe or a device
// is refused rather than waited on.
int OpenRegular(const std::filesystem::path& path, Fault& fault, uint64_t& size) {
  // O_NOCTTY keeps a terminal device from becoming the controlling terminal while it is being
  // checked and refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    fault = Fault::CannotOpen;
    return -1;
  }
  struct stat st {};
  const bool known = ::fstat(fd, &st) == 0;
  if (!known || !S_ISREG(st.st_mode)) {
    // A failed fstat is reported as CannotOpen, not NotAFile, and size is left as it was, so a
    // ReadResult keeps file_size 0.
    fault = known ? Fault::NotAFile : Fault::CannotOpen;
    ::close(fd);
    return -1;
  }
  fault = Fault::None;
  size = static_cast<uint64_t>(st.st_size);
  return fd;
}

// Reads until out is full or the file ends; -1 on a read error.
ssize_t ReadFull(int fd, uint8_t* out, size_t count) {
  size_t got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd, out + got, std::min(count - got, kBlock));
    // A read interrupted by a signal is retried at the same position.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    // End of file stops the loop early: asked for 10 bytes with 4 left, it returns 4.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

}  // namespace

ReadResult Read(const std::filesystem::path& path, uint64_t limit, Excess excess) {
  ReadResult result;
  const int fd = OpenRegular(path, result.fault, result.file_size);
  if (fd < 0) return result;
  // Only a file strictly longer than the limit is refused; one of exactly limit bytes is read.
  // With Truncate the read goes on for the first limit bytes.
  if (result.file_size > limit && excess == Excess::Refuse) {
    ::close(fd);
    result.fault = Fault::TooLarge;
    return result;
  }
  // The buffer is sized before reading, so a file that grew after fstat is still read no further
  // than this: size 5000 with limit 4096 under Truncate reads 4096 bytes.
  result.bytes.resize(static_cast<size_t>(std::min(result.file_size, limit)));
  const ssize_t got = ReadFull(fd, result.bytes.data(), result.bytes.size());
  ::close(fd);
  // A failed read returns no bytes, but file_size keeps the size that was learned.
  if (got < 0) {
    result.bytes.clear();
    result.fault = Fault::ReadFailed;
    return result;
  }
  result.bytes.resize(static_cast<size_t>(got));   // the file shrank since its size was learned
  return result;
}

std::string Describe(const ReadResult& result, const std::string& name, uint64_t limit) {
  // Only TooLarge carries the two sizes; every other fault takes the shorter message.
  if (result.fault != Fault::TooLarge) return Describe(result.fault, name);
  return name + " is too large: " + std::to_string(result.file_size) + " bytes, at most " + std::to_string(limit) +
         " are taken";
}

std::string Describe(Fault fault, const std::string& name) {
  switch (fault) {
    case Fault::None:
      return {};
    case Fault::NotAFile:
      return name + " is not a file";
    case Fault::TooLarge:
      return name + " is too large";
    case Fault::CannotOpen:
    case Fault::ReadFailed:
      break;
  }
  // Open and read failures share this message, as does any value the switch does not name.
  return "Cannot read " + name;
}

std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path, uint64_t limit) {
  // Refuse makes a file over the limit a TooLarge result, which ReadWhole turns into nullopt.
  ReadResult result = Read(path, limit, Excess::Refuse);
  if (!result) return std::nullopt;
  return std::move(result.bytes);
}

std::optional<std::vector<uint8_t>> ReadPadded(const std::filesystem::path& path, size_t size) {
  ReadResult result = Read(path, size, Excess::Truncate);
  if (!result) return std::nullopt;
  // Truncate has already cut a longer file to size; a shorter one is padded with zeros, so a
  // 10-byte file read at size 16 gets 6 zero bytes.
  result.bytes.resize(size, 0);
  return std::move(result.bytes);
}

PartReader::~PartReader() { Close(); }

// The members start at their defaults, so the Close inside the assignment closes nothing here.
PartReader::PartReader(PartReader&& other) noexcept { *this = std::move(other); }

PartReader& PartReader::operator=(PartReader&& other) noexcept {
  if (this != &other) {
    Close();
    // exchange leaves other at -1, so its destructor or Close cannot close the descriptor it
    // handed over.
    fd_ = std::exchange(other.fd_, -1);
    buffer_ = std::move(other.buffer_);
    at_ = std::exchange(other.at_, 0);
    ended_ = std::exchange(other.ended_, false);
  }
  return *this;
}

Fault PartReader::Open(const std::filesystem::path& path) {
  Fault fault = Fault::None;
  uint64_t size = 0;
  const int fd = OpenRegular(path, fault, size);
  if (fd < 0) return fault;
  // The old file is closed only after the new open succeeds, so a refused path keeps the current
  // descriptor and its buffered bytes.
  Close();
  fd_ = fd;
  return Fault::None;
}

void PartReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  at_ = 0;
  ended_ = false;
}

bool PartReader::Fill() {
  if (fd_ < 0 || ended_) return false;
  // Bytes already handed out are dropped before reading, so the buffer holds at most the unread
  // rest plus one 64 KiB part.
  buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(at_));
  at_ = 0;
  const size_t had = buffer_.size();
  constexpr size_t kPart = 64 * 1024;
  buffer_.resize(had + kPart);
  const ssize_t n = ReadFull(fd_, buffer_.data() + had, kPart);
  // A read error counts as zero bytes, and the short part below marks the end as well.
  const size_t got = n > 0 ? static_cast<size_t>(n) : 0;
  buffer_.resize(had + got);
  // Once a part comes back short, later calls return false without reading again; only Close
  // clears this.
  if (got < kPart) ended_ = true;
  return got > 0;
}

size_t PartReader::ReadSome(std::span<uint8_t> out) {
  size_t given = 0;
  while (given < out.size()) {
    // A refill happens only when every buffered byte has been handed out.
    if (at_ == buffer_.size() && !Fill()) break;
    const size_t n = std::min(out.size() - given, buffer_.size() - at_);
    std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(at_), n, out.begin() + static_cast<std::ptrdiff_t>(given));
    at_ += n;
    given += n;
  }
  return given;
}

bool PartReader::ReadLine(std::string& line, size_t longest) {
  line.clear();
  size_t length = 0;   // of the whole line, the dropped part included
  for (;;) {
    // At the end of the file, a final line without "\n" still counts when it had any characters;
    // nothing after the last "\n" gives false.
    if (at_ == buffer_.size() && !Fill()) return length > 0;
    const char* begin = reinterpret_cast<const char*>(buffer_.data() + at_);
    const size_t left = buffer_.size() - at_;
    const void* stop = std::memchr(begin, '\n', left);
    const size_t run = stop ? static_cast<size_t>(static_cast<const char*>(stop) - begin) : left;
    // Characters beyond longest are counted but not kept: with longest 4 and "abc" then "def\n" in
    // two parts, line is "abcd" and length is 6.
    if (length < longest) line.append(begin, std::min(run, longest - length));
    length += run;
    at_ += run;
    if (stop) break;
  }
  // Steps past the "\n" so the next call starts on the following line.
  ++at_;
  // The "\r" of a "\r\n" is part of the end, not of the line; past the kept part it was not kept.
  if (length <= longest && line.ends_with('\r')) line.pop_back();
  return true;
}

bool WriteAllAt(int fd, std::span<const uint8_t> bytes, uint64_t offset, PositionalWrite write) {
  while (!bytes.empty()) {
    // A partial write moves both the data and the offset on, and the rest is written by the next
    // call.
    const ssize_t done = write(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A write that takes nothing sets ENOSPC, so the caller still finds a reason in errno.
      if (done == 0) errno = ENOSPC;
      return false;
    }
    bytes = bytes.subspan(static_cast<size_t>(done));
    offset += static_cast<uint64_t>(done);
  }
  return true;
}

}  // namespace file_io
