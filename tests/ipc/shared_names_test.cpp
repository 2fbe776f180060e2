// The shared-name prefix: one test run's presence names and blocks are unseen by another run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "ipc/mmapper.h"
#include "ipc/presence.h"
#include "ipc/shared_names.h"

namespace {

// Fixture that records the test-run variable in SetUp and puts it back, or unsets it, in TearDown,
// so a test that changes the variable leaves the environment as it found it.
class SharedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // When the variable is unset, saved_ stays empty, and TearDown then unsets it rather than
    // setting it to an empty value.
    if (const char* run = std::getenv(shared_names::kTestRunVariable)) saved_ = run;
  }
  void TearDown() override {
    if (saved_) ::setenv(shared_names::kTestRunVariable, saved_->c_str(), 1);
    else ::unsetenv(shared_names::kTestRunVariable);
  }
  void UseRun(const std::string& run) { ::setenv(shared_names::kTestRunVariable, run.c_str(), 1); }
  // The process id keeps concurrent test processes apart; in process 4321, Run("a") gives
  // "names-4321-a".
  std::string Run(const char* what) const { return "names-" + std::to_string(::getpid()) + "-" + what; }

 private:
  std::optional<std::string> saved_;
};

TEST_F(SharedNames, PresenceNamesAndBlocksOfOneRunAreUnseenByAnother) {
  UseRun(Run("a"));
  presence::Holder caption;
  ASSERT_TRUE(caption.Claim(presence::Kind::Window, "KavriTVC"));
  MMapper block;
  EXPECT_FALSE(block.CreateMap("MMDemo2", 1));
  const uint8_t marked = 7;
  block.WriteMap(&marked, 1);

  // The holder and block made under run "a" stay alive here, so nothing seen under "b" can come
  // from their having been released.
  UseRun(Run("b"));
  EXPECT_FALSE(presence::Exists(presence::Kind::Window, "KavriTVC"));
  presence::Holder other_caption;
  EXPECT_TRUE(other_caption.Claim(presence::Kind::Window, "KavriTVC"));
  MMapper other;
  EXPECT_THROW(other.OpenMap("MMDemo2", 1), MMapperError);
  EXPECT_FALSE(other.CreateMap("MMDemo2", 1));   // a block of its own, zeroed
  uint8_t seen = 0xEE;
  other.ReadMap(&seen, 1);
  EXPECT_EQ(seen, 0);
  other.CloseMap();
  other_caption.Release();

  UseRun(Run("a"));
  EXPECT_TRUE(presence::Exists(presence::Kind::Window, "KavriTVC"));
  MMapper again;
  // Back under run "a", this reaches the block that block still holds and that got the byte
  // written earlier.
  again.OpenMap("MMDemo2", 1);
  again.ReadMap(&seen, 1);
  EXPECT_EQ(seen, marked);
}

TEST_F(SharedNames, PrefixIsPerUserAndKeepsOnlyPlainBytesOfTheRun) {
  const std::string user = "tvc." + std::to_string(::getuid());
  ::unsetenv(shared_names::kTestRunVariable);
  // The prefix is "tvc." and the user id; an empty run adds nothing, and a non-empty run keeps
  // only letters, digits, '_' and '-', so "run/1 .x_Y-2" becomes ".run1x_Y-2".
  EXPECT_EQ(shared_names::Prefix(), user);
  UseRun("");
  EXPECT_EQ(shared_names::Prefix(), user);
  UseRun("run/1 .x_Y-2");
  EXPECT_EQ(shared_names::Prefix(), user + ".run1x_Y-2");
}

}  // namespace
