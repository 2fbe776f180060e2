// Safe whole-file writes: a new file made beside the old one, on the disk before it replaces it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <system_error>

#include "machine/file_io.h"

namespace file_io {

const WriteCalls kSystemWriteCalls = {::pwrite, ::fsync, ::close, RandomTemporaryName};

std::string RandomTemporaryName() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device system_entropy;
  std::uniform_int_distribution<size_t> letter(0, sizeof kLetters - 2);
  std::string name = ".kavritvc-";
  for (int i = 0; i < 12; ++i) name += kLetters[letter(system_entropy)];
  return name + ".tmp";
}

namespace {

constexpr int kLongestLinkChain = 40;   // as the kernel's own limit

std::string Reason(int error_number) { return std::strerror(error_number); }

// The file a save replaces: path itself, or the end of its chain of symbolic links, which may not exist yet.
bool FollowLinks(std::filesystem::path& path, int& failure) {
  for (int hop = 0; hop < kLongestLinkChain; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::error_code ec;
    const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
    if (ec) {
      failure = ec.value();
      return false;
    }
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  failure = ELOOP;
  return false;
}

// A file of a name nobody uses in folder, made exclusively: no existing file, link or pipe is opened.
int CreateUnused(const WriteCalls& calls, const std::filesystem::path& folder, mode_t mode,
                 std::filesystem::path& made) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = folder / calls.temporary_name();
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The rename is on the disk once the folder is synced; a file system that cannot sync folders says EINVAL.
// A folder the user may enter and write but not read (a drop folder) cannot be opened for it: the save is
// done all the same, and the rename reaches the disk with the file system's own writeback.
int SyncFolder(const WriteCalls& calls, const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int failure = calls.fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
  ::close(fd);
  return failure;
}

}  // namespace

bool WriteSafely(const std::filesystem::path& path, std::span<const uint8_t> bytes, std::string& error,
                 const WriteCalls& calls) {
  if (path.filename().empty()) {
    error = "No file name given";
    return false;
  }
  const auto fail = [&](int error_number) {
    error = "Cannot write " + path.string() + ": " + Reason(error_number);
    return false;
  };
  std::filesystem::path target = path;
  int failure = 0;
  if (!FollowLinks(target, failure)) return fail(failure);
  struct stat old {};
  const bool replacing = ::stat(target.c_str(), &old) == 0;
  if (replacing && !S_ISREG(old.st_mode)) {
    error = "Cannot write " + path.string() + ": it is not a regular file";
    return false;
  }
  // The rename would pass over the file's own protection: a file the user may not write (one its owner
  // made read-only, another user's) is refused as opening it for writing would be. Root may write.
  if (replacing && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  // A new file gets the mode the user's umask gives; a replacement the bits of the file it replaces.
  std::filesystem::path temporary;
  const int fd = CreateUnused(calls, folder, replacing ? S_IRUSR | S_IWUSR : 0666, temporary);
  if (fd < 0) return fail(errno);
  bool written = WriteAllAt(fd, bytes, 0, calls.write) && (!replacing || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                 calls.fsync(fd) == 0;
  failure = errno;
  if (calls.close(fd) != 0 && written) {
    written = false;
    failure = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) {
    written = false;
    failure = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return fail(failure);
  }
  if (const int unsynced = SyncFolder(calls, folder); unsynced != 0) {
    error = path.string() + " is written, but its folder could not be synced: " + Reason(unsynced);
    return false;
  }
  return true;
}

}  // namespace file_io
