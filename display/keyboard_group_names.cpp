// The keyboard group names held between reads.
#include "display/keyboard_group_names.h"

namespace KeyboardGroups {

const std::string& NameCache::Name(int group) {
  if (stale_) {
    std::optional<GroupNames> read = read_();
    // Until a read succeeds the keys go by their US positions, and the next key asks again.
    stale_ = !read.has_value();
    names_ = read ? std::move(*read) : GroupNames{};
  }
  return names_[group & 3];
}

}  // namespace KeyboardGroups
