// The sound player's window logic: asks the earlier build for each 100 ms block and plays it, with its watchdog.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ipc/mmapper.h"
#include "sound/dx_play.h"
#include "sound/scope_trace.h"
#include "sound/sound_cells.h"
#include "sound/sound_handoff.h"

namespace Sonvel {

constexpr const char* kCaption = "Vanechor";
constexpr int kWatchdogMs = 5000;      // Timer1
constexpr int kMinimiseMs = 800;       // Timer2
constexpr int kEndDelayMs = 200;       // between stopping the sound and the end
// The scope boxes' own scale: x = i / 20 for i up to 4408, y = 62 - sample / 4.
constexpr float kScopeScaleWidth = 221;
constexpr float kScopeScaleHeight = 64;

// What the player looks for and attaches to; tests give names of their own.
struct Names {
  std::string program = "Sonvel";
  std::string block = SoundHandOff::kBlockName;
  std::string flag = SoundHandOff::kFlagName;
  std::string emulator_caption = "KavriTVC";
};

class SonvelPlayer {
 public:
  explicit SonvelPlayer(Names names = {});
  SonvelPlayer(const SonvelPlayer&) = delete;
  SonvelPlayer& operator=(const SonvelPlayer&) = delete;

  // Start: false when another player runs (the program then ends without a message). Attaches the blocks
  // (one that cannot be attached is reported and ends the program), shows the window restored and
  // presses "Play".
  bool Form_Load();
  // "Play": 22050 Hz, 8 bits, stereo, one block per half; a failure shows its text titled "DirectSound Error".
  bool cmdStartPlay_Click();
  void Cstop_Click();   // "Stop"
  // The window closes: stops and releases the player, and ends a request that is waiting.
  void Form_QueryUnload();
  // Timer1, 5 s after the last delivered block: keeps running while the emulator's window exists,
  // else stops the sound and ends the program.
  void Timer1_Timer();

  // The player's request for the next half: waits for the emulator's block (state 2) and plays it, or
  // plays the last block again when the state is neither 0, 1 nor 2.
  void DirectSoundPlay_NeedWavData(std::span<uint8_t> data);

  // Lets the player deliver a due request; does nothing while a request waits (its events run nested).
  void Poll();

  // Set by the window: showing it restored (minimised when the emulator started it so), Timer1's restart, the scopes' refresh, the end of the program
  // (none: hooks::EndProgram).
  std::function<void()> ShowRestored;
  std::function<void()> RestartTimer1;
  std::function<void()> ScopesDrawn;
  std::function<void()> End;

  int64_t TextR = 0;      // blocks handed to the audio output
  bool Check7 = false;    // "Osc"
  std::vector<SoundFX::ScopePoint> PL, PR;   // the points of the two scopes, in their own scale

  uint8_t SoundFlag = SoundHandOff::kIdle;
  SoundFX::WavBlock SoundBlock{};
  SoundFX::WavBlock PlayBuffer{};   // repeated while no new block is ready

  SoundFX::frmDX_Play* DirectSoundPlay() { return player_.get(); }
  bool Waiting() const { return in_request_; }

 private:
  uint8_t ReadFlag();
  void WriteFlag(uint8_t state);
  void TakeBlock();
  void DrawScopes(std::span<const uint8_t> data);
  void EndProgram();

  Names names_;
  MMapper SoundMap;
  MMapper SoundFlagMap;
  std::unique_ptr<SoundFX::frmDX_Play> player_;
  bool in_request_ = false;
  bool closing_ = false;
};

}  // namespace Sonvel
