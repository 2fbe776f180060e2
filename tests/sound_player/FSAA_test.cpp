// The sound player's window offscreen: its controls, blocks played from its own event loop, "Osc", the
// minimising timer, and closing while a request waits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <string>

#include "ipc/mmapper.h"
#include "machine/hooks.h"
#include "qt_environment.h"
#include "sound_player/FSAA.h"

namespace {

namespace hs = SoundHandOff;

std::string Unique(const std::string& what) { return "test-ui-" + std::to_string(::getpid()) + "-" + what; }

// Each test starts without hooks; the audio driver and the hooks from before it are put back
// however it ends, a failed assertion included, so the tests after it run as they would alone.
class FSAAWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* driver = std::getenv(kDriverVariable)) driver_before_ = driver;
    hooks_before_ = hooks::installed;
    hooks::installed = {};
  }
  void TearDown() override {
    hooks::installed = hooks_before_;
    if (driver_before_) {
      setenv(kDriverVariable, driver_before_->c_str(), 1);
    } else {
      unsetenv(kDriverVariable);
    }
  }

  static void UseDriver(const char* name) { setenv(kDriverVariable, name, 1); }

 private:
  static constexpr const char* kDriverVariable = "SDL_AUDIODRIVER";
  std::optional<std::string> driver_before_;
  hooks::Hooks hooks_before_;
};

TEST_F(FSAAWindow, PlaysDeliveredBlocksAndClosesWhileARequestWaits) {
  UseDriver("dummy");
  hooks::installed.Yield = [] { QCoreApplication::processEvents(); };
  const Sonvel::Names names{Unique("Sonvel"), Unique("MMDemo"), Unique("MMDemo2"), Unique("KavriTVC")};
  Sonvel::SonvelPlayer player(names);
  FSAA window(player);
  EXPECT_EQ(window.windowTitle(), "Vanechor");
  EXPECT_EQ(window.cmdStartPlay->text(), "Play");
  EXPECT_EQ(window.Cstop->text(), "Stop");
  EXPECT_EQ(window.Check7->text(), "Osc");
  EXPECT_EQ(window.TextR->text(), "0");
  EXPECT_EQ(window.Timer1->interval(), 5000);
  EXPECT_EQ(window.Timer2->interval(), 800);

  ASSERT_TRUE(window.Form_Load());
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.windowState() & Qt::WindowMinimized);
  window.Check7->click();

  // The earlier build's side, polled from the same event loop: five blocks, then nothing more.
  MMapper block_map, flag_map;
  block_map.CreateMap(names.block, hs::kBlockSize);
  flag_map.CreateMap(names.flag, hs::kFlagSize);
  int delivered = 0;
  QTimer emulator;
  QObject::connect(&emulator, &QTimer::timeout, [&] {
    uint8_t state = 0;
    flag_map.ReadMap(&state, 1);
    if (state != hs::kRequested || delivered == 5) return;
    const SoundFX::WavBlock block = [&] {
      SoundFX::WavBlock b{};
      b.fill(static_cast<uint8_t>(40 + delivered));
      return b;
    }();
    block_map.WriteMap(block.data(), hs::kBlockSize);
    const uint8_t ready = hs::kReady;
    flag_map.WriteMap(&ready, 1);
    ++delivered;
  });
  emulator.start(1);

  bool waiting_at_close = false;
  QTimer::singleShot(1200, [&] {
    waiting_at_close = player.Waiting();
    window.close();
  });
  QTest::qWait(1400);

  EXPECT_EQ(delivered, 5);
  EXPECT_TRUE(waiting_at_close);
  EXPECT_EQ(window.TextR->text(), "6");   // the five blocks, and the last one again when the wait ended
  ASSERT_EQ(player.Scopes.PL.size(), 2205u);
  EXPECT_FLOAT_EQ(player.Scopes.PL[0].y, 62.0f - 44 / 4.0f);
  EXPECT_FALSE(window.Timer2->isActive());
  EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
  EXPECT_EQ(player.DirectSoundPlay(), nullptr);
}

// "DirectSound Error" waits for its OK: the emulator watch already runs meanwhile.
TEST_F(FSAAWindow, TheWatchdogRunsWhileTheStartsMessageIsShown) {
  UseDriver("no_such_driver");
  const Sonvel::Names names{Unique("Sonvel-box"), Unique("MMDemo-box"), Unique("MMDemo2-box"), Unique("KavriTVC")};
  Sonvel::SonvelPlayer player(names);
  FSAA window(player);
  std::string title;
  bool watching = false;
  hooks::installed.ShowMessage = [&](const std::string&, const std::string& box_title, hooks::MessageIcon) {
    title = box_title;
    watching = window.Timer1->isActive();
  };
  ASSERT_TRUE(window.Form_Load());
  EXPECT_EQ(title, "DirectSound Error");
  EXPECT_TRUE(watching);
  window.close();
}

}  // namespace
