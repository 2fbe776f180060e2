// The deck of the cassette window: counter and reels by the motor bit and the buttons, the file choice.
#include "peripherals/tape_deck.h"
#include "tape_fixture.h"

namespace tvc_test {
namespace {

using TapeDeck::Deck;

// Every test starts inside its own temporary folder with the empty blank.wav already opened as the
// tape, and with ShowMessage calls recorded in messages_.
class TapeDeckTest : public TapeFixture {
 protected:
  // Calls TapeDeck::Tick n times in a row on the same deck, so the counter, reels and winding move
  // on just as they would over n ticks of the window.
  static void Ticks(Deck& deck, int n) {
    for (int i = 0; i < n; ++i) TapeDeck::Tick(deck);
  }
};

TEST_F(TapeDeckTest, TheCounterStepsEvery50TicksOnlyWhileTheFirstMotorRuns) {
  Deck deck;
  Ticks(deck, 100);
  EXPECT_EQ(deck.counter, "0");
  EXPECT_EQ(deck.ReelFrame(), 0) << "no motor, no wind: the reels stand";

  // Only bit 6 (0x40) counts as the first deck's motor: with bit 7 alone, 100 ticks leave the tick
  // count at 0.
  z80::Ports[5] = 0x80;   // the second deck's motor only
  Ticks(deck, 100);
  EXPECT_EQ(deck.ticks, 0);

  z80::Ports[5] = 0x40;
  Ticks(deck, 49);
  EXPECT_EQ(deck.counter, "0");
  Ticks(deck, 1);
  EXPECT_EQ(deck.counter, "1");
  Ticks(deck, 50);
  EXPECT_EQ(deck.counter, "2");
  EXPECT_EQ(deck.motor_speed, 2);
}

TEST_F(TapeDeckTest, TheMotorTurnsTheReelsAFifthOfAFrameATickAndWrapsAfterFive) {
  // The motor bit is set before the deck is made, so the very first tick already turns the reels.
  z80::Ports[5] = 0x40;
  Deck deck;
  std::vector<int> frames;
  for (int i = 0; i < 30; ++i) {
    TapeDeck::Tick(deck);
    frames.push_back(deck.ReelFrame());
  }
  // 0.2 a tick: frame 1 from 0.6 on (0.5 rounds to 0), frame 5 at 4.6 to 5, then round again.
  const std::vector<int> expected = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3,
                                     3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 0, 0, 1, 1, 1};
  EXPECT_EQ(frames, expected);
}

TEST_F(TapeDeckTest, ButtonsSpinTheReelsForAMomentAndAllRewindTheTape) {
  WriteFile("t.wav", Wav({255, 0, 0}));
  ASSERT_TRUE(Tape::TapeOpen("t.wav"));
  struct Case { int wind; int first_frame; int spinning_ticks; };
  const Case cases[] = {
      {TapeDeck::kRewindWind, 1, 40},   // 0 - 4, wrapped by 5
      {TapeDeck::kPlayWind, 1, 10},
      {TapeDeck::kForwardWind, 4, 40},
  };
  // A fresh deck for each case. Seven ticks with the motor on and one read move the tape past its
  // start, so the rewind check after Wind means something.
  for (const Case& c : cases) {
    Deck deck;
    z80::Ports[5] = 0x40;
    Ticks(deck, 7);
    Tape::TapeIn();
    z80::Ports[5] = 0;
    // The reel angle is zeroed so the first frame after winding depends on the wind alone.
    deck.reel_angle = 0;
    TapeDeck::Wind(deck, c.wind);
    EXPECT_EQ(deck.ticks, 0);
    EXPECT_EQ(Tape::TapeIn(), 1) << "rewound to the first sample, wind " << c.wind;
    TapeDeck::Tick(deck);
    EXPECT_EQ(deck.ReelFrame(), c.first_frame) << "wind " << c.wind;
    // The first tick plus spinning_ticks minus 2 more leave the reels still spinning; the next
    // tick, number spinning_ticks, stops them. For rewind that is 39 ticks spinning and a stop on
    // the 40th.
    Ticks(deck, c.spinning_ticks - 2);
    EXPECT_NE(deck.wind_speed, 0);
    TapeDeck::Tick(deck);
    EXPECT_EQ(deck.wind_speed, 0) << "wind " << c.wind;
  }
}

TEST_F(TapeDeckTest, ChoosingAFileRewindsItAndShowsItsNameUnlessTheTapeRefusesIt) {
  WriteFile("GAME.WAV", Wav({255}));
  // A two-channel file, which the tape refuses.
  WriteFile("bad.wav", Wav({0, 0}, 2, 8));
  Deck deck;
  deck.ticks = 99;
  ASSERT_TRUE(TapeDeck::Choose(deck, "GAME.WAV"));
  // The label is the chosen name in lower case: GAME.WAV shows as game.wav.
  EXPECT_EQ(deck.label, "game.wav");
  EXPECT_EQ(deck.ticks, 0);
  EXPECT_EQ(Tape::TapeIn(), 1) << "rewound: the first read is the first sample";

  // Rewinding first means the 1 read below proves game.wav is still loaded from its start after
  // the refused choice.
  Tape::TapeRewind();
  deck.ticks = 5;
  EXPECT_FALSE(TapeDeck::Choose(deck, "bad.wav"));
  EXPECT_EQ(deck.label, "game.wav");
  EXPECT_EQ(deck.ticks, 5);
  EXPECT_EQ(Tape::TapeIn(), 1) << "the chosen tape stays in the deck";
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(TapeDeckTest, TheFileListHoldsTheWavFilesOfTheFolderInOrder) {
  for (const char* name : {"b.wav", "A.WAV", "c.cas", "wav", "d.wav.bak"}) WriteFile(name, {});
  std::filesystem::create_directory("dir.wav");
  // Only regular files whose names end in .wav, in any case, are listed: dir.wav is a folder and
  // is left out. The order ignores case, so A.WAV comes before b.wav, and blank.wav comes from
  // SetUp. A missing folder gives an empty list.
  EXPECT_EQ(TapeDeck::WavFiles("."), (std::vector<std::string>{"A.WAV", "b.wav", "blank.wav"}));
  EXPECT_TRUE(TapeDeck::WavFiles("no-such-folder").empty());
}

}  // namespace
}  // namespace tvc_test
