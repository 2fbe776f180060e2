// The keyboard group names as the host last gave them: a good read is kept until the keyboard
// description changes, a failed one is tried again at the next key that needs the names.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace KeyboardGroups {

// The names of the four groups, empty where the host names no such group.
using GroupNames = std::array<std::string, 4>;

class NameCache {
 public:
  // read gives the four names, or nothing where the host gave no answer.
  explicit NameCache(std::function<std::optional<GroupNames>()> read) : read_(std::move(read)) {}

  // The name of group 0 to 3, read first where none is held; empty while the host gives none.
  const std::string& Name(int group);

  // A new keyboard description: the names are read again at the next use.
  void MarkStale() { stale_ = true; }

 private:
  std::function<std::optional<GroupNames>()> read_;
  GroupNames names_;
  bool stale_ = true;
};

}  // namespace KeyboardGroups
