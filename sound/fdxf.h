// The hidden sound output window: owns the player, answers its requests with MixBuf and sets NeedData.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "sound/block_scope.h"
#include "sound/dx_play.h"

namespace FDXF {

inline int32_t TextR = 0;     // blocks handed to the player, one more per request
inline bool Check7 = false;   // "Osc": each handed block is drawn into PL and PR
inline SoundFX::BlockScopes Scopes;

// The window's refresh of the counter and, with "Osc", of the two pictures after each request.
inline std::function<void()> BlockHanded;

// The program whose second instance DXinit refuses.
inline std::string ProgramName = "KavriTVC";

// Ends the program when another instance runs; else creates the player and presses "Play". False when the
// player could not be started ("DirectSound Error" has then been shown): start-up then enables Timer2.
bool DXinit();

// "Play": opens 22050 Hz unsigned 8-bit stereo with 4410-byte halves and starts it; on failure shows the
// error text titled "DirectSound Error" and answers false.
bool cmdStartPlay_Click();
void Cstop_Click();    // "Stop"

// A request as the device would make it, on MixBuf itself: NeedData := 1 and the counter, no sound.
void ForceNeedWavData();

// The player's request: NeedData := 1, MixBuf into data, the counter and, with "Osc", the pictures.
void DirectSoundPlay_NeedWavData(std::span<uint8_t> data);

// Lets the player deliver a due request; runs wherever window events run.
void PollPlayer();

// The main window's Timer2 when there is no sound device: ForceNeedWavData once per 100 ms of wall-clock
// time, whatever the timer's own interval.
void Timer2Tick(std::chrono::steady_clock::time_point now);
void Timer2Tick();

// The window's unload: stops and releases the player.
void Form_QueryUnload();

SoundFX::frmDX_Play* DirectSoundPlay();   // null before DXinit and after the unload

}  // namespace FDXF

namespace SFX {

void SoundOff();   // stops the playback, when there is a player

}  // namespace SFX
