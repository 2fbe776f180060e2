// The serial window offscreen: hidden, its timer serves the mailbox; closed, the exchange stops;
// shown again, it resumes with the queues intact.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <string>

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

// A tick rewrites the box only at its front, by the bytes the TVC read, and at its end, by the bytes
// that came in, however many still wait.
TEST_F(SerialWindow, TickChangesTheBoxOnlyByWhatWasReadAndReceived) {
  std::string lines;
  for (int i = 0; i < 2000; ++i) lines += "line " + std::to_string(i) + "\r\n";
  SerialPort::SerialRx.assign(lines.begin(), lines.end());
  TSerial window;
  int most_changed = 0;
  QObject::connect(window.Text2->document(), &QTextDocument::contentsChange,
                   [&](int, int removed, int added) { most_changed = std::max({most_changed, removed, added}); });
  const std::string incoming[] = {"new\r", "\nmore", "!"};
  for (const std::string& slot : incoming) {
    for (int i = 0; i < 7; ++i) SerialPort::SerialDataRead();   // the first reads end inside a CR LF
    BridgeSends(std::vector<uint8_t>(slot.begin(), slot.end()));
    window.Timer1_Timer();
  }
  EXPECT_LE(most_changed, 10);
  QString unread = QString::fromLatin1(std::string(SerialPort::SerialRx.begin(), SerialPort::SerialRx.end()));
  EXPECT_EQ(window.Text2->toPlainText(), unread.replace("\r\n", "\n").replace('\r', '\n'));
  EXPECT_EQ(window.Text2->textCursor().position(), window.Text2->document()->characterCount() - 1);
}
