// The keyboard group names between reads of the host: a good read is kept until a new keyboard
// description, a failed one is made again at the next key that needs the names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "display/keyboard_group_names.h"

namespace {

using KeyboardGroups::GroupNames;
using KeyboardGroups::NameCache;

TEST(KeyboardGroupNames, ReadAgainOnlyAfterAFailureOrANewKeyboard) {
  const std::optional<GroupNames> kFailed;
  const std::optional<GroupNames> kUsHungarian = GroupNames{"English (US)", "Hungarian", "", ""};
  const std::optional<GroupNames> kHungarian = GroupNames{"Hungarian", "", "", ""};
  // A key asks for its group's name; a new keyboard is what the XKB events report.
  struct Step {
    bool new_keyboard;
    int group;
    const char* name;
    int reads;   // the host's reads so far
  };
  constexpr bool kKey = false;
  constexpr bool kNewKeyboard = true;
  struct Sequence {
    const char* what;
    std::vector<std::optional<GroupNames>> answers;
    std::vector<Step> steps;
  };
  const Sequence sequences[] = {
      {"a good read is kept",
       {kUsHungarian},
       {{kKey, 1, "Hungarian", 1}, {kKey, 0, "English (US)", 1}, {kKey, 1, "Hungarian", 1}}},
      {"a failed read is made again at the next key",
       {kFailed, kFailed, kUsHungarian},
       {{kKey, 1, "", 1}, {kKey, 1, "", 2}, {kKey, 1, "Hungarian", 3}, {kKey, 1, "Hungarian", 3}}},
      {"a new keyboard is read at the next key",
       {kUsHungarian, kHungarian},
       {{kKey, 1, "Hungarian", 1}, {kNewKeyboard, 0, "", 1}, {kKey, 0, "Hungarian", 2}, {kKey, 1, "", 2}}},
      {"a failed read of a new keyboard drops the old names and is made again",
       {kUsHungarian, kFailed, kHungarian},
       {{kKey, 1, "Hungarian", 1},
        {kNewKeyboard, 0, "", 1},
        {kKey, 1, "", 2},
        {kKey, 0, "Hungarian", 3},
        {kKey, 0, "Hungarian", 3}}},
      {"a new keyboard before the first key reads once",
       {kHungarian},
       {{kNewKeyboard, 0, "", 0}, {kKey, 0, "Hungarian", 1}, {kKey, 0, "Hungarian", 1}}},
  };
  for (const Sequence& sequence : sequences) {
    size_t reads = 0;
    NameCache cache([&] {
      ++reads;
      return reads <= sequence.answers.size() ? sequence.answers[reads - 1] : kFailed;
    });
    for (size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      if (step.new_keyboard)
        cache.MarkStale();
      else
        EXPECT_EQ(cache.Name(step.group), step.name) << sequence.what << ", step " << i;
      EXPECT_EQ(reads, static_cast<size_t>(step.reads)) << sequence.what << ", step " << i;
    }
  }
}

}  // namespace
