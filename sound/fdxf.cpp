// The sound output window's routines: the bridge between the player and the frame pipeline.
#include "sound/fdxf.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "ipc/single_instance.h"
#include "machine/hooks.h"
#include "sound/periodic_clock.h"
#include "sound/sound_cells.h"

namespace FDXF {

namespace {

// One request period equals one 100 ms block, which matches the player's half length used in
// cmdStartPlay_Click.
constexpr auto kRequestPeriod = std::chrono::milliseconds(100);   // one block of playback

std::unique_ptr<SoundFX::frmDX_Play> player;
// Gives Timer2Tick its pace; it is due on the first tick and then every 100 ms.
SoundFX::PeriodicClock timer2_clock(kRequestPeriod);

}  // namespace

bool DXinit() {
  if (single_instance::AnotherInstanceRuns(ProgramName)) hooks::EndProgram();
  player = std::make_unique<SoundFX::frmDX_Play>();
  player->NeedWavData = DirectSoundPlay_NeedWavData;
  return cmdStartPlay_Click();
}

bool cmdStartPlay_Click() {
  if (!player) return false;
  // With 8 bits and 2 channels a sample frame is 2 bytes, and half length 0 selects 4410 bytes:
  // 2205 frames, which is 100 ms at 22050 Hz.
  const std::string error = player->Initialize(SoundFX::kSampleRate, 8, 2, 0, "");
  if (!error.empty()) {
    hooks::ShowMessage(error, "DirectSound Error", hooks::MessageIcon::Exclamation);
    return false;
  }
  player->SoundPlay();
  // Paced is set only after a successful start.
  SFX::Paced = true;
  return true;
}

void Cstop_Click() {
  if (player) player->SoundStop();
}

void DirectSoundPlay_NeedWavData(std::span<uint8_t> data) {
  SFX::NeedData = 1;
  // memmove: ForceNeedWavData hands MixBuf itself.
  std::memmove(data.data(), SoundFX::MixBuf.data(), std::min(data.size(), SoundFX::MixBuf.size()));
  ++TextR;
  // The pictures are drawn from the handed data, after the copy.
  if (Check7) Scopes.Draw(data);
  if (BlockHanded) BlockHanded();
}

void ForceNeedWavData() { DirectSoundPlay_NeedWavData(SoundFX::MixBuf); }

void PollPlayer() {
  if (player) player->Poll();
}

void Timer2Tick(std::chrono::steady_clock::time_point now) {
  // The first call is due at once, so the first forced request does not wait 100 ms.
  if (timer2_clock.Due(now)) ForceNeedWavData();
}

void Timer2Tick() { Timer2Tick(std::chrono::steady_clock::now()); }

void Form_QueryUnload() {
  if (!player) return;
  player->SoundStop();
  // The player is stopped before it is destroyed; its destructor then closes the device.
  player.reset();
}

SoundFX::frmDX_Play* DirectSoundPlay() { return player.get(); }

}  // namespace FDXF

namespace SFX {

void SoundOff() {
  if (FDXF::DirectSoundPlay()) FDXF::DirectSoundPlay()->SoundStop();
}

}  // namespace SFX
