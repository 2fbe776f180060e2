// The earlier build's start of the sound player companion, which plays the blocks it hands over.
#pragma once

namespace player_start {

constexpr const char* kPlayerProgram = "Sonvel";   // its program file in the program's folder
constexpr const char* kOpenError = "Sonvel open error!";

// Starts the player, minimised, every time, without looking for a running one (a second player ends itself);
// a failed start shows "Sonvel open error!" and start-up goes on.
void StartSoundPlayer();

}  // namespace player_start
