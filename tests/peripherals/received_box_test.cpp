// The box "Buffer in: " followed tick by tick: after any mix of bytes received and read, what the
// box was changed to is what it would show made anew, and no line grows past the longest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "peripherals/received_box.h"
#include "peripherals/serial_card.h"

using SerialPort::ReceivedBox;

namespace {

class ReceivedBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { SerialPort::SerialRx.clear(); }
  void TearDown() override { SerialPort::SerialRx.clear(); }

  static void Receive(const std::string& bytes) { SerialPort::SerialRx.insert(SerialPort::SerialRx.end(), bytes.begin(), bytes.end()); }
  static void TvcReads(size_t count) {
    for (size_t i = 0; i < count; ++i) SerialPort::SerialDataRead();
  }

  // The box's text after a change; its texts here are ASCII, one character a byte.
  void Apply(const ReceivedBox::Change& change) {
    if (change.replace) {
      text_ = change.text;
      return;
    }
    ASSERT_LE(change.dropped, text_.size());
    text_.erase(0, change.dropped);
    text_ += change.text;
  }

  static std::string MadeAnew() { return ReceivedBox().ShowAll().text; }

  ReceivedBox box_;
  std::string text_;
};

struct Tick {
  size_t reads;            // bytes the TVC reads before the tick
  std::string received;    // then the bytes the tick takes in
};

struct Scenario {
  const char* name;
  std::vector<Tick> ticks;
  std::string shown;       // the box at the end
};

}  // namespace

TEST_F(ReceivedBoxTest, FollowsReadsAndReceivesLikeTheBoxMadeAnew) {
  const Scenario scenarios[] = {
      {"CR LF split between two slots", {{0, "ab\r"}, {0, "\ncd"}}, "ab\ncd"},
      {"CR of a CR LF read, its LF stays", {{0, "ab\r\ncd"}, {3, ""}}, "\ncd"},
      {"all read up to a CR, its LF comes next", {{0, "ab\r"}, {3, "\nx"}}, "\nx"},
      {"lone CR and LF, and LF CR", {{0, "a\rb\nc\n\rd"}, {2, "e"}}, "b\nc\n\nde"},
      {"reads across several lines", {{0, "l1\r\nl2\r\nl3\r\n"}, {8, "l4"}, {2, "\r\n"}}, "\nl4\n"},
      {"everything read", {{0, "ab\r\n"}, {4, ""}, {0, "c"}}, "c"},
  };
  for (const Scenario& scenario : scenarios) {
    SCOPED_TRACE(scenario.name);
    SerialPort::SerialRx.clear();
    Apply(box_.ShowAll());
    for (const Tick& tick : scenario.ticks) {
      TvcReads(tick.reads);
      Receive(tick.received);
      const ReceivedBox::Change change = box_.Follow();
      EXPECT_FALSE(change.replace);
      Apply(change);
      EXPECT_EQ(text_, MadeAnew());
    }
    EXPECT_EQ(text_, scenario.shown);
  }
}

// A device that never sends a line break: every line stays within the longest, and no line break
// is left in front of what is still unread.
TEST_F(ReceivedBoxTest, LineWithoutBreaksIsBrokenAtTheLongestLine) {
  Apply(box_.ShowAll());
  std::string sent;
  for (size_t i = 0; i < 3 * ReceivedBox::kLongestLine; ++i) sent += static_cast<char>('a' + i % 26);
  for (size_t from = 0; from < sent.size(); from += 32) {
    TvcReads(from % 7 == 0 ? 31 : 0);
    Receive(sent.substr(from, 32));
    Apply(box_.Follow());
    std::string without_breaks = text_;
    std::erase(without_breaks, '\n');
    EXPECT_EQ(without_breaks, std::string(SerialPort::SerialRx.begin(), SerialPort::SerialRx.end()));
    EXPECT_NE(text_.front(), '\n');
    size_t line = 0;
    for (const char c : text_) line = c == '\n' ? 0 : line + 1;
    EXPECT_LE(line, ReceivedBox::kLongestLine);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_NE(text_.find('\n'), std::string::npos);
  TvcReads(SerialPort::SerialRx.size());
  Receive("z");
  Apply(box_.Follow());
  EXPECT_EQ(text_, "z");
}

// The drop counts characters, not the UTF-8 bytes of the OEM letters.
TEST_F(ReceivedBoxTest, DropsOneCharacterForEachLetterRead) {
  Receive("\x82\xA0x");
  box_.ShowAll();
  TvcReads(2);
  const ReceivedBox::Change change = box_.Follow();
  EXPECT_EQ(change.dropped, 2u);
  EXPECT_EQ(change.text, "");
}

// A queue changed otherwise than by the TVC's reads and the ticks is shown whole again.
TEST_F(ReceivedBoxTest, QueueChangedBehindTheBoxIsShownWhole) {
  Receive("abc");
  box_.ShowAll();
  SerialPort::SerialRx.assign({'x', 'y'});
  ReceivedBox::Change change = box_.Follow();
  EXPECT_TRUE(change.replace);
  EXPECT_EQ(change.text, "xy");

  SerialPort::RxReadCount += 3;   // more read than the box showed
  change = box_.Follow();
  EXPECT_TRUE(change.replace);
  EXPECT_EQ(change.text, "xy");
}
