// Named shared-memory blocks between the programs: one attachment of this process to one block.
//
// A block is a POSIX shared-memory object of the user, named after the block. Every holder keeps a
// shared flock on it; the attach and release steps of one name run under a lock of that name
// (a presence name, ipc/presence.h), so "does a live holder exist?" has one answer at a time. A block that no
// live process holds (the last one closed it, or crashed) counts as gone: the next CreateMap starts
// it zeroed, and the last CloseMap removes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// A failed block operation, with the number and fixed description that its callers report.
struct MMapperError : std::runtime_error {
  MMapperError(uint32_t number, const std::string& description);
  uint32_t number;
  std::string source = "MMapper";
};

namespace MMapperErrors {

constexpr uint32_t kSize = 5;
constexpr uint32_t kCreate = 0x80049300;
constexpr uint32_t kCreateView = 0x80049302;
constexpr uint32_t kOpen = 0x80049304;
constexpr uint32_t kOpenView = 0x80049306;
constexpr uint32_t kReadNotOpen = 0x80049308;
constexpr uint32_t kWriteNotOpen = 0x8004930A;

// The report of an error that no caller handles: shown, then the program ends.
[[noreturn]] void ReportUnhandled(const MMapperError& error);

}  // namespace MMapperErrors

class MMapper {
 public:
  MMapper() = default;
  ~MMapper();   // closes the block when it is still open
  MMapper(const MMapper&) = delete;
  MMapper& operator=(const MMapper&) = delete;

  // Unmaps and releases the attachment; the block goes with its last holder. Closed: nothing.
  void CloseMap();
  // Creates the block zeroed, or attaches to the one a live process holds; true when it existed.
  // An attachment this object already has is given up once the new one holds.
  // An attacher asking for more than the existing block has grows it, so no view ends short.
  bool CreateMap(const std::string& Name, int32_t Size);
  // Attaches to a block that a live process holds and maps Size bytes of it.
  void OpenMap(const std::string& Name, int32_t Size);
  // Byte copies from and to the block, from `offset` on; the range must lie inside the mapped size.
  void ReadMap(void* lpData, int32_t Size, int32_t offset = 0) const;
  void WriteMap(const void* lpData, int32_t Size, int32_t offset = 0);

  bool IsOpen() const { return hMap >= 0; }

  // Closes every attachment this process holds: an end that skips the destructors still leaves no
  // block behind that only this process held. Runs by itself at exit() and quick_exit().
  static void CloseAll();

 private:
  void CheckRange(int32_t Size, int32_t offset) const;
  void Reattach(const std::function<void()>& attach);
  void TakeFrom(MMapper& other);
  bool CreateAttachment(const std::string& Name, int32_t Size);
  void OpenAttachment(const std::string& Name, int32_t Size);
  // Takes the view and the descriptor that holds the block's shared lock.
  void Attach(int fd, const std::string& name, const std::string& object, int32_t Size, size_t length,
              uint32_t view_error);

  int hMap = -1;               // the block's descriptor; -1 = not open
  void* pView = nullptr;       // the mapped view
  int32_t MappedSize = 0;      // the upper bound of every transfer; kept after CloseMap
  size_t view_length_ = 0;
  std::string name_;           // the block name, whose lock serialises attach and release
  std::string object_;         // the block's object name, removed by its last holder
};
