// Presence names: one holder of a program name at a time, several of a caption; the single-instance test.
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

TEST(Presence, SecondHolderOfAProgramNameIsRefusedUntilTheFirstReleases) {
  for (const Kind kind : {Kind::Program, Kind::Lock}) {
    SCOPED_TRACE(kind == Kind::Program ? "program" : "lock");
    const std::string name = Name("KavriTVC");
    EXPECT_FALSE(presence::Exists(kind, name));

    Holder first;
    ASSERT_TRUE(first.Claim(kind, name));
    EXPECT_TRUE(first.held());
    EXPECT_TRUE(presence::Exists(kind, name));
    EXPECT_TRUE(presence::Exists(kind, name));   // probing does not take the name

    Holder second;
    std::string error;
    EXPECT_FALSE(second.Claim(kind, name, &error));
    EXPECT_FALSE(second.held());
    EXPECT_NE(error.find("in use"), std::string::npos);

    // A window caption of the same text is a different name.
    EXPECT_FALSE(presence::Exists(Kind::Window, name));

    first.Release();
    EXPECT_FALSE(presence::Exists(kind, name));
    EXPECT_TRUE(second.Claim(kind, name));
  }
}

// Both builds show "KavriTVC": the caption exists while either window does, whichever goes first.
TEST(Presence, ACaptionExistsWhileAnyOfItsWindowsHoldsIt) {
  const std::string caption = Name("KavriTVC");
  for (const bool first_goes_first : {true, false}) {
    SCOPED_TRACE(first_goes_first ? "the first window closes first" : "the second window closes first");
    Holder first, second;
    ASSERT_TRUE(first.Claim(Kind::Window, caption));
    std::string error;
    ASSERT_TRUE(second.Claim(Kind::Window, caption, &error)) << error;
    (first_goes_first ? first : second).Release();
    EXPECT_TRUE(presence::Exists(Kind::Window, caption));
    Holder third;   // a window opened meanwhile takes the freed place
    ASSERT_TRUE(third.Claim(Kind::Window, caption));
    (first_goes_first ? second : first).Release();
    EXPECT_TRUE(presence::Exists(Kind::Window, caption));
    third.Release();
    EXPECT_FALSE(presence::Exists(Kind::Window, caption));
  }

  // The places are bounded: one window too many is told so.
  std::vector<Holder> windows(presence::kWindowsPerCaption);
  for (Holder& window : windows) ASSERT_TRUE(window.Claim(Kind::Window, caption));
  Holder extra;
  std::string error;
  EXPECT_FALSE(extra.Claim(Kind::Window, caption, &error));
  EXPECT_NE(error.find("in use"), std::string::npos);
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
