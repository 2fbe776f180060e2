// The SAA1099 window's controls that the machine reads or writes, as plain cells; the window shows them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Controls::Fsaa {

inline bool Check2 = false;      // "Manual": the machine's writes are dropped, the editor writes instead
inline bool Check11 = true;      // "patch": channel 2's tone always enabled
inline bool Check12 = true;      // "patch": channel 5's tone always enabled

inline std::string Label8;       // shape of envelope 0's mode
inline std::string Label9;       // shape of envelope 1's mode
inline std::string Label11 = "0";  // frames filled when the audio pacing ended its wait

// The oscilloscopes Pic1(0) to Pic1(5): after a clear the pen stands at (0, 0) and draws a line through
// (b, Pic1[c][b]) for b = 0 to 220. Pic1Drawn counts the redraws, so the window repaints only on a change.
constexpr int kScopePoints = 221;
inline std::array<std::array<int16_t, kScopePoints>, 6> Pic1{};
inline uint32_t Pic1Drawn = 0;

// Back colours of the "Record" button (Command1), 0x00BBGGRR.
constexpr uint32_t kLightRed = 0x00C0C0FF;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;
inline uint32_t Command1BackColor = kLightRed;

}  // namespace Controls::Fsaa
