// SIGTERM and SIGHUP close the program's window from its event loop, as the user's close does.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QTest>
#include <QWidget>

#include <csignal>

#include "platform/QtEndSignals.h"
#include "qt_environment.h"

namespace {

class CountingWindow : public QWidget {
 public:
  int closes = 0;

 protected:
  void closeEvent(QCloseEvent* event) override {
    ++closes;
    event->accept();
  }
};

TEST(EndSignals, EachClosesTheWindowAsItsCloseDoes) {
  CountingWindow window;
  platform::CloseOnEndSignals(window);
  int expected = 0;
  for (const int end_signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(end_signal);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(::raise(end_signal), 0);   // the process lives on: the signal is the window's to act on
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isHidden(); }, 2000));
    EXPECT_EQ(window.closes, ++expected);
  }
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGHUP, SIG_DFL);
}

}  // namespace
