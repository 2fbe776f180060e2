// Deck animation and file choice of the cassette window, free of the window toolkit.
#include "peripherals/tape_deck.h"

#include <algorithm>
#include <cctype>

#include "machine/rounding.h"
#include "machine/state.h"
#include "peripherals/tape.h"

namespace TapeDeck {

namespace {

// While this bit of the port 5 latch is set, Tick runs the motor and counts ticks; when it is
// clear, the reels move only by the wind speed.
constexpr uint8_t kFirstMotorBit = 0x40;
constexpr int kMotorSpeed = 2;
constexpr float kFullTurn = 5;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Zeroing the ticks makes the shown counter start again at 0 on the next Tick.
void RestartTape(Deck& deck) {
  Tape::TapeRewind();
  deck.ticks = 0;
}

}  // namespace

int Deck::ReelFrame() const {
  // Rounds half to even, so 2.5 shows frame 2 and 3.5 shows frame 4; the clamp keeps any angle
  // within 0 to 5.
  return std::clamp(static_cast<int>(numeric::RoundHalfEven(reel_angle)), 0, kReelFrames - 1);
}

void Tick(Deck& deck) {
  if (z80::Ports[5] & kFirstMotorBit) {
    deck.motor_speed = kMotorSpeed;
    ++deck.ticks;
  } else {
    deck.motor_speed = 0;
  }
  deck.counter = std::to_string(deck.ticks / kTicksPerCount);
  // wind_speed / 10 is integer division before the cast, so winds of -9 to 9 add nothing; play's
  // 10 adds 1 plus the motor's 0.2. At the buttons' speeds a step is at most 4.2, so one wrap
  // below corrects it.
  deck.reel_angle += static_cast<float>(deck.motor_speed) / 10 + static_cast<float>(deck.wind_speed / 10);
  if (deck.reel_angle > kFullTurn) deck.reel_angle -= kFullTurn;
  if (deck.reel_angle < 0) deck.reel_angle += kFullTurn;
  // Each tick moves the wind one step toward 0, so rewind's -40 dies out after 40 ticks.
  if (deck.wind_speed < 0) ++deck.wind_speed;
  if (deck.wind_speed > 0) --deck.wind_speed;
}

void Wind(Deck& deck, int wind_speed) {
  deck.wind_speed = wind_speed;
  RestartTape(deck);
}

bool Choose(Deck& deck, const std::string& file_name) {
  // The deck changes only after the tape takes the file, so a refused file keeps the old label and
  // counter.
  if (!Tape::TapeOpen(file_name)) return false;
  RestartTape(deck);
  deck.label = Lower(file_name);
  return true;
}

std::vector<std::string> WavFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // Errors go to ec, so an unreadable folder gives an empty list instead of throwing.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const auto& path = entry.path();
    // The extension is compared in lower case, so "GAME.WAV" is listed too; the sort is by bytes,
    // so capitals come first.
    if (Lower(path.extension().string()) == ".wav") names.push_back(path.filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace TapeDeck
