// The streaming player on SDL's queued audio.
#include "sound/dx_play.h"

#include <SDL.h>

#include <vector>

namespace SoundFX {

namespace {

constexpr int32_t kDefaultHalfLength = 4410;
constexpr Uint16 kDeviceChunkFrames = 512;   // what SDL takes from the queue at a time

// The error numbers are the player's steps: 1 the audio system, 3 the device, 5 the buffer format.
std::string ErrorText(int number, const std::string& description, const std::string& source) {
  return "Error: " + std::to_string(number) + "\r\n" + "Desription: " + description + "\r\n" + "Source: " + source;
}

}  // namespace

frmDX_Play::~frmDX_Play() { UninitializeSound(); }

std::string frmDX_Play::Initialize(int32_t samples_per_second, int16_t bits, int16_t channels, int32_t half_length,
                                   const std::string& device) {
  UninitializeSound();
  auto fail = [this](int number, const std::string& description, const std::string& source) {
    UninitializeSound();
    return ErrorText(number, description, source);
  };
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // SIGTERM and SIGINT keep ending the program
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(1, SDL_GetError(), "SDL_InitSubSystem");
  audio_subsystem_ = true;

  // No device named: the system's default output, as SDL chooses it.
  const char* name = device.empty() ? nullptr : device.c_str();

  block_align_ = static_cast<int16_t>((bits * channels) / 8);
  if ((bits != 8 && bits != 16) || channels < 1 || block_align_ <= 0 || samples_per_second <= 0)
    return fail(5, "Unsupported wave format", "CreateSoundBuffer");
  half_length_ = half_length > 0 ? half_length : kDefaultHalfLength;
  half_length_ -= half_length_ % block_align_;
  if (half_length_ <= 0) return fail(5, "Buffer smaller than one sample", "CreateSoundBuffer");

  SDL_AudioSpec want{};
  want.freq = samples_per_second;
  want.format = bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  want.channels = static_cast<Uint8>(channels);
  want.samples = kDeviceChunkFrames;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(name, 0, &want, &have, 0);
  if (device_ == 0) return fail(3, SDL_GetError(), "SDL_OpenAudioDevice");
  silence_ = have.silence;
  return "";
}

void frmDX_Play::UninitializeSound() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
  playing_ = false;
  if (audio_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_subsystem_ = false;
}

bool frmDX_Play::SoundPlay() {
  if (device_ == 0) return true;
  SDL_PauseAudioDevice(device_, 0);
  playing_ = true;
  return true;
}

bool frmDX_Play::SoundStop() {
  if (device_ == 0) return true;
  SDL_PauseAudioDevice(device_, 1);
  playing_ = false;
  return true;
}

uint32_t frmDX_Play::QueuedBytes() const { return device_ == 0 ? 0 : SDL_GetQueuedAudioSize(device_); }

void frmDX_Play::Poll() {
  if (device_ == 0 || !playing_) return;
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  if (queued > static_cast<Uint32>(half_length_)) return;
  std::vector<uint8_t> data(static_cast<size_t>(half_length_), 0);
  // An empty queue (playback just started, or the owner fell behind) gets a silent half first, so that
  // the requests keep their pace of one per half.
  if (queued == 0) {
    ++underruns_;
    std::vector<uint8_t> quiet(data.size(), silence_);
    SDL_QueueAudio(device_, quiet.data(), static_cast<Uint32>(quiet.size()));
  }
  if (NeedWavData) NeedWavData(data);
  if (device_ == 0) return;
  SDL_QueueAudio(device_, data.data(), static_cast<Uint32>(data.size()));
}

}  // namespace SoundFX
