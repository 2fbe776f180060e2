// Presence names: one holder at a time, free again after release; the single-instance test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include "ipc/presence.h"
#include "ipc/single_instance.h"
#include "machine/hooks.h"

using presence::Holder;
using presence::Kind;

namespace {

// Each test uses names of its own, so tests may run side by side.
std::string Name(const std::string& what) {
  return "test-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + what;
}

}  // namespace

TEST(Presence, SecondHolderIsRefusedUntilTheFirstReleases) {
  const std::string name = Name("KavriTVC");
  EXPECT_FALSE(presence::Exists(Kind::Window, name));

  Holder first;
  ASSERT_TRUE(first.Claim(Kind::Window, name));
  EXPECT_TRUE(first.held());
  EXPECT_TRUE(presence::Exists(Kind::Window, name));
  EXPECT_TRUE(presence::Exists(Kind::Window, name));   // probing does not take the name

  Holder second;
  std::string error;
  EXPECT_FALSE(second.Claim(Kind::Window, name, &error));
  EXPECT_FALSE(second.held());
  EXPECT_NE(error.find("in use"), std::string::npos);

  // A program name and a window caption of the same text are different names.
  EXPECT_FALSE(presence::Exists(Kind::Program, name));
  Holder program;
  EXPECT_TRUE(program.Claim(Kind::Program, name));

  first.Release();
  EXPECT_FALSE(presence::Exists(Kind::Window, name));
  EXPECT_TRUE(second.Claim(Kind::Window, name));
}

TEST(Presence, MovedHolderKeepsTheNameAndDestructionFreesIt) {
  const std::string name = Name("moved");
  {
    Holder outer;
    {
      Holder inner;
      ASSERT_TRUE(inner.Claim(Kind::Program, name));
      outer = std::move(inner);
    }
    EXPECT_TRUE(outer.held());
    EXPECT_TRUE(presence::Exists(Kind::Program, name));
  }
  EXPECT_FALSE(presence::Exists(Kind::Program, name));
}

TEST(Presence, NameTooLongIsReported) {
  Holder holder;
  std::string error;
  EXPECT_FALSE(holder.Claim(Kind::Window, std::string(200, 'x'), &error));
  EXPECT_NE(error.find("too long"), std::string::npos);
  EXPECT_FALSE(presence::Exists(Kind::Window, std::string(200, 'x')));
}

TEST(SingleInstance, SecondStartOfTheSameProgramIsRefused) {
  std::vector<std::pair<std::string, hooks::MessageIcon>> messages;
  hooks::installed = {};
  hooks::installed.ShowMessage = [&](const std::string& text, const std::string& title, hooks::MessageIcon icon) {
    EXPECT_EQ(title, "");
    messages.emplace_back(text, icon);
  };
  const std::string program = Name("KavriTVC");
  const std::string earlier = Name("KavriTVC29");

  // Another process holding the name: a holder the single-instance test does not own.
  Holder other_process;
  ASSERT_TRUE(other_process.Claim(Kind::Program, program));
  EXPECT_FALSE(single_instance::Claim(program));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, "Application is already running!");
  EXPECT_EQ(messages[0].second, hooks::MessageIcon::Critical);

  // Only the same program is refused, and its own window caption is no obstacle either.
  Holder window;
  EXPECT_TRUE(window.Claim(Kind::Window, earlier));
  EXPECT_TRUE(single_instance::Claim(earlier));
  EXPECT_EQ(messages.size(), 1u);

  // Once the other instance is gone the name is this process's, and stays so.
  other_process.Release();
  EXPECT_TRUE(single_instance::Claim(program));
  EXPECT_FALSE(single_instance::AnotherInstanceRuns(program));
  EXPECT_TRUE(presence::Exists(Kind::Program, program));
  EXPECT_FALSE(other_process.Claim(Kind::Program, program));
  hooks::installed = {};
}
