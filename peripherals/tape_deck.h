// The cassette deck of the "TAPE" window: its buttons, its file list, and the reels and counter it animates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace TapeDeck {

// Wind speeds the deck's buttons give the reels; each one also rewinds the tape.
constexpr int kRewindWind = -40;    // Command1
constexpr int kPlayWind = 10;       // Command2
constexpr int kForwardWind = 40;    // Command3

constexpr int kReelFrames = 6;      // Picture3(0) to Picture3(5)
constexpr int kTicksPerCount = 50;  // Timer1 ticks (10 ms) per step of the shown counter

struct Deck {
  float reel_angle = 0;     // 0 to 5
  int motor_speed = 0;      // 2 while the first deck's motor bit is set
  int wind_speed = 0;       // decays by one per tick
  int32_t ticks = 0;        // the hidden tick counter (Label1)
  std::string counter = "0000";   // Label5
  std::string label = "TVC-1";    // Label3: the loaded file's name in lower case

  int ReelFrame() const;    // the frame both reels show
};

// Timer1: the motor bit (bit 6 of the port 5 latch) drives the counter; the reels turn by the
// motor and the wind speed.
void Tick(Deck& deck);

// Command1 to Command3: spins the reels at the given speed and rewinds the tape.
void Wind(Deck& deck, int wind_speed);

// File1's double click: the named file goes into the deck, rewound. False, with nothing changed,
// when the tape refuses it.
bool Choose(Deck& deck, const std::string& file_name);

// File1: the "*.wav" files of the folder, sorted.
std::vector<std::string> WavFiles(const std::filesystem::path& folder);

}  // namespace TapeDeck
