// The serial window offscreen: hidden, its timer serves the mailbox; closed, the exchange stops;
// shown again, it resumes with the queues intact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <functional>

#include "peripherals/TSerial.h"
#include "qt_environment.h"
#include "serial_fixture.h"

using namespace tvc_test;

namespace {

// Lets the window's timer run until the condition holds, for at most a second.
bool EventsUntil(const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < 1000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  return condition();
}

using SerialWindow = SerialFixture;

}  // namespace

// The exchange runs while the window exists; a window made anew shows what came in before it.
TEST_F(SerialWindow, TimerServesTheMailboxWhileTheWindowExists) {
  {
    TSerial window;
    EXPECT_EQ(window.windowTitle(), "Serial Port");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Timer1->interval(), 20);

    BridgeSends({'H', 'i'});
    ASSERT_TRUE(EventsUntil([&] { return BlockByte(512) == 0; }));
    EXPECT_EQ(window.Text2->toPlainText(), "Hi");
    EXPECT_EQ(window.Text2->textCursor().position(), 2);
    EXPECT_TRUE(window.Text2->isReadOnly());
  }
  BridgeSends({'!'});
  EventsUntil([] { return false; });   // a second of events, without the exchange
  EXPECT_EQ(BlockByte(512), 1);
  EXPECT_EQ(SerialPort::SerialRx.size(), 2u);

  TSerial window;   // what the menu's "Serial" makes after a close
  EXPECT_EQ(window.Text2->toPlainText(), "Hi");
  ASSERT_TRUE(EventsUntil([&] { return BlockByte(512) == 0; }));
  EXPECT_EQ(window.Text2->toPlainText(), "Hi!");
}
