// SIGTERM and SIGHUP close the program's window from its event loop, as the user's close does; a second
// signal, or one after the close, ends the program at once. Each case runs in a process of its own.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/QtEndSignals.h"
#include "qt_environment.h"

namespace {

// A shown window whose program takes the end signals.
class CountingWindow : public QWidget {
 public:
  CountingWindow() {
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

constexpr int kEndSignals[] = {SIGTERM, SIGHUP};

class EndSignals : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(EndSignals, FirstClosesTheWindowAsItsCloseDoes) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        if (!QTest::qWaitForWindowExposed(&window)) std::_Exit(2);
        ::raise(end_signal);   // the process lives on: the signal is the window's to act on
        const bool closed = QTest::qWaitFor([&] { return window.isHidden(); }, 2000);
        std::_Exit(closed && window.closes == 1 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A program that serves no event (hung in a handler, say) is still ended by the second signal.
TEST_P(EndSignals, SecondEndsAProgramThatServesNoEvent) {
  const int end_signal = GetParam();
  EXPECT_EXIT(
      {
        CountingWindow window;
        ::raise(SIGTERM + SIGHUP - end_signal);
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

INSTANTIATE_TEST_SUITE_P(BothSignals, EndSignals, ::testing::ValuesIn(kEndSignals),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGHUP");
                         });

}  // namespace
