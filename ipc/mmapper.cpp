// Shared-memory blocks as POSIX shm objects: a shared flock per holder, attach and release serialised.
#include "ipc/mmapper.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "ipc/presence.h"
#include "ipc/shared_names.h"
#include "machine/hooks.h"

MMapperError::MMapperError(uint32_t error_number, const std::string& description)
    : std::runtime_error(description), number(error_number) {}

namespace MMapperErrors {

void ReportUnhandled(const MMapperError& error) {
  char number[16];
  std::snprintf(number, sizeof number, error.number < 0x10000 ? "%u" : "0x%08X", error.number);
  hooks::ShowMessage(error.source + " error " + number + ": " + error.what(), "", hooks::MessageIcon::Critical);
  hooks::EndProgram();
}

}  // namespace MMapperErrors

namespace {

using namespace MMapperErrors;

[[noreturn]] void Raise(uint32_t number, const char* description) { throw MMapperError(number, description); }

// The failed call's error code, in decimal after the fixed text (which ends with a blank).
[[noreturn]] void RaiseSystem(uint32_t number, const char* text, int code) {
  throw MMapperError(number, text + std::to_string(code));
}

// Object names carry the shared prefix and the block name with every byte outside [A-Za-z0-9._-]
// escaped, so any block name gives one valid object name of its own.
std::string ObjectName(const char* kind, const std::string& name) {
  std::string object = "/" + shared_names::Prefix() + "." + kind + ".";
  for (const unsigned char c : name) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                       c == '_' || c == '-';
    if (plain) {
      object += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      object += escaped;
    }
  }
  return object;
}

int Flock(int fd, int operation) {
  int result;
  do result = ::flock(fd, operation);
  while (result != 0 && errno == EINTR);
  return result;
}

// Held across one attach or release step of a block name: a presence name, so it leaves nothing
// behind and goes with a holder that dies. The name is a hash of the block name, which fits any
// block name into a socket address; two names sharing a hash only wait for each other.
class NameLock {
 public:
  explicit NameLock(const std::string& name) {
    uint64_t hash = 0xcbf29ce484222325u;   // FNV-1a
    for (const unsigned char c : name) hash = (hash ^ c) * 0x100000001b3u;
    char lock_name[32];
    std::snprintf(lock_name, sizeof lock_name, "block.%016llx", static_cast<unsigned long long>(hash));
    // Holders keep it for a few system calls only; a waiter retries every millisecond.
    // A name refused although nobody holds it may just have been freed; refused again, it is unusable.
    int refused_while_free = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      if (holder_.Claim(presence::Kind::Lock, lock_name)) return;
      if (!presence::Exists(presence::Kind::Lock, lock_name)) {
        if (++refused_while_free == 3) {
          error_ = ENOLCK;
          return;
        }
        continue;
      }
      refused_while_free = 0;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    error_ = ETIMEDOUT;
  }

  int error() const { return error_; }

 private:
  static constexpr int kAttempts = 5000;
  presence::Holder holder_;
  int error_ = 0;
};

// True when no other live process holds the block; the caller then holds it exclusively.
// Any other failure is returned as false with errno set and `failed`.
bool NoOtherHolder(int fd, bool& failed) {
  failed = false;
  if (Flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
  failed = errno != EWOULDBLOCK;
  return false;
}

// Drops a block descriptor; the last live holder removes the object. Runs under the name's lock.
void Release(int fd, const std::string& object) {
  bool failed = false;
  if (NoOtherHolder(fd, failed)) ::shm_unlink(object.c_str());
  ::close(fd);
}

// Every open attachment of this process, for CloseAll. Never destroyed: attachments with static
// lifetime close at exit, after it would have gone. exit() and quick_exit() leave automatic objects
// undestroyed (Qt calls exit() when the X server goes): their blocks close in CloseAll, run by both.
std::vector<MMapper*>& OpenAttachments() {
  static auto* const open = [] {
    std::atexit(MMapper::CloseAll);
    std::at_quick_exit(MMapper::CloseAll);
    return new std::vector<MMapper*>;
  }();
  return *open;
}

void Forget(MMapper* attachment) { std::erase(OpenAttachments(), attachment); }

off_t ObjectSize(int fd) {
  struct stat status {};
  return ::fstat(fd, &status) == 0 ? status.st_size : -1;
}

}  // namespace

MMapper::~MMapper() {
  if (IsOpen()) CloseMap();
}

void MMapper::CloseMap() {
  if (!IsOpen()) return;
  ::munmap(pView, view_length_);
  const NameLock lock(name_);
  if (lock.error() == 0) {
    Release(hMap, object_);
  } else {
    ::close(hMap);   // the object stays; the next creator finds no holder and zeroes it
  }
  pView = nullptr;
  hMap = -1;
  Forget(this);
}

void MMapper::CloseAll() {
  while (!OpenAttachments().empty()) OpenAttachments().back()->CloseMap();
}

bool MMapper::CreateMap(const std::string& Name, int32_t Size) {
  if (Size < 1) Raise(kSize, "Size must be at least 1 byte");
  bool existed = false;
  Reattach([&] { existed = CreateAttachment(Name, Size); });
  return existed;
}

void MMapper::OpenMap(const std::string& Name, int32_t Size) {
  if (Size < 1) Raise(kSize, "Size must be at least 1 byte");
  Reattach([&] { OpenAttachment(Name, Size); });
}

void MMapper::Reattach(const std::function<void()>& attach) {
  // The earlier attachment goes only once the new one holds, so attaching again to the same
  // block keeps it and its contents; when the new one fails, the earlier one stays.
  MMapper previous;
  previous.TakeFrom(*this);
  try {
    attach();
  } catch (...) {
    TakeFrom(previous);
    throw;
  }
}

void MMapper::TakeFrom(MMapper& other) {
  if (other.IsOpen()) {
    Forget(&other);
    OpenAttachments().push_back(this);
  }
  hMap = other.hMap;
  pView = other.pView;
  MappedSize = other.MappedSize;
  view_length_ = other.view_length_;
  name_ = std::move(other.name_);
  object_ = std::move(other.object_);
  other.hMap = -1;
  other.pView = nullptr;
}

bool MMapper::CreateAttachment(const std::string& Name, int32_t Size) {
  constexpr const char* kFailed = "CreateFileMapping system error ";
  const NameLock lock(Name);
  if (lock.error() != 0) RaiseSystem(kCreate, kFailed, lock.error());
  const std::string object = ObjectName("block", Name);
  const int fd = ::shm_open(object.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) RaiseSystem(kCreate, kFailed, errno);

  auto fail = [&](int code) {
    Release(fd, object);
    RaiseSystem(kCreate, kFailed, code);
  };
  bool failed = false;
  const bool existed = !NoOtherHolder(fd, failed);
  if (failed) fail(errno);
  // The block's memory is reserved now: on a full /dev/shm the first write would fault instead.
  auto reserve = [&] {
    if (const int code = ::posix_fallocate(fd, 0, Size); code != 0) fail(code);
  };
  if (!existed) {
    // Whatever a holder that is gone left behind is dropped: a new block starts zeroed.
    if (::ftruncate(fd, 0) != 0) fail(errno);
    reserve();
  }
  if (Flock(fd, LOCK_SH) != 0) fail(errno);
  const off_t size = ObjectSize(fd);
  if (size < 0) fail(errno);
  if (size < Size) reserve();
  Attach(fd, Name, object, Size, static_cast<size_t>(size < Size ? Size : size), kCreateView);
  return existed;
}

void MMapper::OpenAttachment(const std::string& Name, int32_t Size) {
  constexpr const char* kFailed = "OpenFileMapping system error ";
  const NameLock lock(Name);
  if (lock.error() != 0) RaiseSystem(kOpen, kFailed, lock.error());
  const std::string object = ObjectName("block", Name);
  const int fd = ::shm_open(object.c_str(), O_RDWR | O_CLOEXEC, 0);
  if (fd < 0) RaiseSystem(kOpen, kFailed, errno);

  bool failed = false;
  if (NoOtherHolder(fd, failed) || failed) {
    // Only a crashed holder's remains: no block of that name exists.
    const int code = failed ? errno : ENOENT;
    Release(fd, object);
    RaiseSystem(kOpen, kFailed, code);
  }
  if (Flock(fd, LOCK_SH) != 0) {
    const int code = errno;
    Release(fd, object);
    RaiseSystem(kOpen, kFailed, code);
  }
  if (ObjectSize(fd) < Size) {
    // A view longer than the block would fault at its first access past the end.
    Release(fd, object);
    RaiseSystem(kOpenView, "MapViewOfFile system error ", EINVAL);
  }
  Attach(fd, Name, object, Size, static_cast<size_t>(Size), kOpenView);
}

void MMapper::Attach(int fd, const std::string& name, const std::string& object, int32_t Size, size_t length,
                     uint32_t view_error) {
  void* view = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (view == MAP_FAILED) {
    const int code = errno;
    Release(fd, object);
    RaiseSystem(view_error, "MapViewOfFile system error ", code);
  }
  hMap = fd;
  pView = view;
  MappedSize = Size;
  view_length_ = length;
  name_ = name;
  object_ = object;
  OpenAttachments().push_back(this);
}

void MMapper::CheckRange(int32_t Size, int32_t offset) const {
  // Negative sizes and offsets lie outside the block as surely as ranges past its end.
  if (Size < 0 || offset < 0 || static_cast<int64_t>(offset) + Size > MappedSize)
    Raise(kSize, "Size must not exceed mapped size");
}

void MMapper::ReadMap(void* lpData, int32_t Size, int32_t offset) const {
  CheckRange(Size, offset);
  if (!IsOpen()) Raise(kReadNotOpen, "ReadMap: Map not open");
  if (Size == 0) return;
  std::memcpy(lpData, static_cast<const uint8_t*>(pView) + offset, static_cast<size_t>(Size));
}

void MMapper::WriteMap(const void* lpData, int32_t Size, int32_t offset) {
  CheckRange(Size, offset);
  if (!IsOpen()) Raise(kWriteNotOpen, "WriteMap: Map not open");
  if (Size == 0) return;
  std::memcpy(static_cast<uint8_t*>(pView) + offset, lpData, static_cast<size_t>(Size));
}
