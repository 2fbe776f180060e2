// SIGTERM, SIGHUP and SIGINT close the program's window from its event loop, as the user's close does; signals that
// come together ask for that one close; a later signal, or one after the user's close, ends the program at
// once. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <pthread.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "machine/file_io.h"
#include "platform/QtEndSignals.h"
#include "qt_environment.h"

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Another end signal than the given one.
int Other(int end_signal) { return end_signal == SIGTERM ? SIGHUP : SIGTERM; }

// A shown window whose program takes the end signals; it starts with them at their default effect, as a
// program started from a terminal does (a test run in a script's background ignores SIGINT).
class CountingWindow : public QWidget {
 public:
  explicit CountingWindow(int ignored_at_start = 0) {
    for (const int s : kEndSignals) ::signal(s, s == ignored_at_start ? SIG_IGN : SIG_DFL);
    platform::CloseOnEndSignals(*this);
    show();
  }
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    event->accept();
  }
};

class EndSignals : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Waits until the window has closed; the process ends with 0 when it closed exactly once.
[[noreturn]] void ExitOnOneClose(CountingWindow& window) {
  const bool closed = QTest::qWaitFor([&] { return window.isHidden(); }, 2000);
  QTest::qWait(100);   // a second close would come now
  std::_Exit(closed && window.closes == 1 ? 0 : 1);
}

TEST_P(EndSignals, FirstClosesTheWindowAsItsCloseDoes) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        if (!QTest::qWaitForWindowExposed(&window)) std::_Exit(2);
        ::raise(end_signal);   // the process lives on: the signal is the window's to act on
        ExitOnOneClose(window);
      },
      ::testing::ExitedWithCode(0), "");
}

// A service manager's stop sends SIGTERM and SIGHUP at once: one close, and the program ends through it.
TEST_P(EndSignals, SignalsThatComeTogetherAreOneClose) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        if (!QTest::qWaitForWindowExposed(&window)) std::_Exit(2);
        ::raise(Other(end_signal));
        ::raise(end_signal);
        ExitOnOneClose(window);
      },
      ::testing::ExitedWithCode(0), "");
}

// The two signals handled at the same moment on two threads: one of them is the first, the other joins it.
TEST_P(EndSignals, SignalsHandledAtOnceOnTwoThreadsAreOneClose) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        if (!QTest::qWaitForWindowExposed(&window)) std::_Exit(2);
        sigset_t both;
        sigemptyset(&both);
        for (const int s : kEndSignals) sigaddset(&both, s);
        pthread_sigmask(SIG_BLOCK, &both, nullptr);   // only the two threads below take them
        std::atomic<int> ready{0};
        auto receiver = [&] {
          pthread_sigmask(SIG_UNBLOCK, &both, nullptr);
          ++ready;
          while (ready.load() < 3) {
          }
        };
        std::thread first(receiver);
        std::thread second(receiver);
        while (ready.load() < 2) {
        }
        pthread_kill(first.native_handle(), end_signal);
        pthread_kill(second.native_handle(), Other(end_signal));
        ++ready;
        first.join();
        second.join();
        ExitOnOneClose(window);
      },
      ::testing::ExitedWithCode(0), "");
}

// A program that serves no event (hung in a handler, say) is still ended by a signal that comes later.
TEST_P(EndSignals, ALaterSignalEndsAProgramThatServesNoEvent) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        ::raise(Other(end_signal));
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        ::raise(end_signal);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(end_signal), "");
}

TEST_P(EndSignals, OnceTheWindowIsClosedTheSignalHasItsDefaultEffect) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        window.close();
        ::raise(end_signal);
        std::_Exit(0);
      },
      ::testing::KilledBySignal(end_signal), "");
}

// nohup's SIGHUP, or SIGINT of a script's background job: the signal stays without effect, the others close.
TEST_P(EndSignals, ASignalIgnoredAtTheStartStaysIgnored) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window(end_signal);
        if (!QTest::qWaitForWindowExposed(&window)) std::_Exit(2);
        ::raise(end_signal);
        QTest::qWait(300);
        if (window.isHidden()) std::_Exit(3);
        ::raise(Other(end_signal));
        ExitOnOneClose(window);
      },
      ::testing::ExitedWithCode(0), "");
}

// A user's shell or a service may limit the size of files (ulimit -f): a save past it fails as on a full disk,
// keeps the old file and says so, and the program runs on instead of ending by SIGXFSZ without its close.
TEST(FileSizeLimit, ASaveThatWouldPassItFailsAndTheProgramRunsOn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("tvc_size_limit_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::vector<uint8_t> old_dump(16, 0xAA);
  std::string error;
  ASSERT_TRUE(file_io::WriteSafely(folder / "ramdump.bin", old_dump, error)) << error;
  EXPECT_EXIT(
      {
        ::signal(SIGXFSZ, SIG_DFL);   // as the program finds it when started
        CountingWindow window;
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 40'000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const std::vector<uint8_t> dump(65'536, 0x55);
        std::string failure;
        const bool saved = file_io::WriteSafely(folder / "ramdump.bin", dump, failure);
        std::_Exit(!saved && failure.ends_with(": File too large") && window.isVisible() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(file_io::ReadWhole(folder / "ramdump.bin"), old_dump);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(EverySignal, EndSignals, ::testing::ValuesIn(kEndSignals),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : info.param == SIGHUP ? "SIGHUP" : "SIGINT");
                         });

}  // namespace
