// The sound player's request handler, watchdog and buttons.
#include "sound_player/sonvel_player.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "ipc/presence.h"
#include "ipc/single_instance.h"
#include "machine/hooks.h"

namespace Sonvel {

namespace {

constexpr auto kPollWait = std::chrono::milliseconds(1);

}  // namespace

SonvelPlayer::SonvelPlayer(Names names) : names_(std::move(names)) {}

bool SonvelPlayer::Form_Load() {
  if (single_instance::AnotherInstanceRuns(names_.program)) return false;
  player_ = std::make_unique<SoundFX::frmDX_Play>();
  player_->NeedWavData = [this](std::span<uint8_t> data) { DirectSoundPlay_NeedWavData(data); };
  try {
    // Whichever program starts first creates the blocks zeroed: the hand-shake starts idle.
    SoundMap.CreateMap(names_.block, SoundHandOff::kBlockSize);
    SoundFlagMap.CreateMap(names_.flag, SoundHandOff::kFlagSize);
  } catch (const MMapperError& error) {
    MMapperErrors::ReportUnhandled(error);
  }
  if (ShowRestored) ShowRestored();
  cmdStartPlay_Click();
  return true;
}

bool SonvelPlayer::cmdStartPlay_Click() {
  if (!player_) return false;
  const std::string error = player_->Initialize(SoundFX::kSampleRate, 8, 2, 0, "");
  if (!error.empty()) {
    hooks::ShowMessage(error, "DirectSound Error", hooks::MessageIcon::Exclamation);
    return false;
  }
  player_->SoundPlay();
  return true;
}

void SonvelPlayer::Cstop_Click() {
  if (player_) player_->SoundStop();
}

void SonvelPlayer::Form_QueryUnload() {
  closing_ = true;
  if (!player_) return;
  player_->SoundStop();
  // A waiting request runs inside the player's Poll: the player goes once that has returned.
  if (in_request_) {
    player_->UninitializeSound();
  } else {
    player_.reset();
  }
}

void SonvelPlayer::Timer1_Timer() {
  if (presence::Exists(presence::Kind::Window, names_.emulator_caption)) {
    if (RestartTimer1) RestartTimer1();
    return;
  }
  Cstop_Click();
  std::this_thread::sleep_for(std::chrono::milliseconds(kEndDelayMs));
  EndProgram();
}

void SonvelPlayer::EndProgram() {
  // Released here, the blocks go with their last holder even though the end skips the destructors.
  SoundMap.CloseMap();
  SoundFlagMap.CloseMap();
  if (End) End();
  hooks::EndProgram();
}

uint8_t SonvelPlayer::ReadFlag() {
  uint8_t state = 0;
  SoundFlagMap.ReadMap(&state, 1);
  std::atomic_thread_fence(std::memory_order_acquire);   // the block is read only after state 2
  return state;
}

void SonvelPlayer::WriteFlag(uint8_t state) {
  std::atomic_thread_fence(std::memory_order_release);   // the block is copied before state 0
  SoundFlagMap.WriteMap(&state, 1);
  SoundFlag = state;
}

void SonvelPlayer::TakeBlock() {
  SoundMap.ReadMap(SoundBlock.data(), SoundHandOff::kBlockSize);
  PlayBuffer = SoundBlock;
  WriteFlag(SoundHandOff::kIdle);
  if (RestartTimer1) RestartTimer1();
}

void SonvelPlayer::DirectSoundPlay_NeedWavData(std::span<uint8_t> data) {
  in_request_ = true;
  // Window events run during the waits; closing the window ends the wait.
  while (!closing_) {
    SoundFlag = ReadFlag();
    if (SoundFlag == SoundHandOff::kReady) {
      TakeBlock();
      break;
    }
    if (SoundFlag != SoundHandOff::kIdle && SoundFlag != SoundHandOff::kRequested) break;
    if (SoundFlag == SoundHandOff::kIdle) WriteFlag(SoundHandOff::kRequested);
    std::this_thread::sleep_for(kPollWait);
    hooks::Yield();
  }
  in_request_ = false;
  const size_t n = std::min(data.size(), PlayBuffer.size());
  std::memcpy(data.data(), PlayBuffer.data(), n);
  std::fill(data.begin() + static_cast<std::ptrdiff_t>(n), data.end(), uint8_t{128});
  ++TextR;
  if (Check7) DrawScopes(data);
}

void SonvelPlayer::DrawScopes(std::span<const uint8_t> data) {
  PL.clear();
  PR.clear();
  for (size_t i = 0; i + 1 < data.size(); i += 2) {
    const float x = static_cast<float>(i) / 20.0f;
    PL.push_back({x, 62.0f - static_cast<float>(data[i]) / 4.0f});
    PR.push_back({x, 62.0f - static_cast<float>(data[i + 1]) / 4.0f});
  }
  if (ScopesDrawn) ScopesDrawn();
}

void SonvelPlayer::Poll() {
  if (in_request_ || !player_) return;
  player_->Poll();
  if (closing_) player_.reset();
}

}  // namespace Sonvel
