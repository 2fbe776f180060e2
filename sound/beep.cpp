// Beep on SDL's queued audio: a device of its own, opened for the tone and closed once it has played.
#include "sound/beep.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "sound/sound_cells.h"

namespace SoundFX {

namespace {

using Clock = std::chrono::steady_clock;

constexpr uint8_t kHigh = 128 + 48;
constexpr uint8_t kLow = 128 - 48;
constexpr Uint16 kDeviceChunkFrames = 512;
// How long the queue may take to drain beyond the tone's own length before the device is closed.
constexpr auto kDrainLimit = std::chrono::milliseconds(500);

void PlayOnOwnDevice(const std::vector<uint8_t>& tone, Clock::time_point end) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");   // SIGTERM and SIGINT keep ending the program
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_U8;
  want.channels = 1;
  want.samples = kDeviceChunkFrames;
  // The system's default output; SDL converts to what the device takes.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device != 0) {
    SDL_QueueAudio(device, tone.data(), static_cast<Uint32>(tone.size()));
    SDL_PauseAudioDevice(device, 0);
    std::this_thread::sleep_until(end);
    while (SDL_GetQueuedAudioSize(device) > 0 && Clock::now() < end + kDrainLimit)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The last chunk the device took from the queue is still being played.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 * kDeviceChunkFrames / kSampleRate + 1));
    SDL_CloseAudioDevice(device);
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace

std::vector<uint8_t> BeepTone(int frequency, int milliseconds, int rate) {
  if (milliseconds <= 0 || rate <= 0) return {};
  const int64_t count = static_cast<int64_t>(rate) * milliseconds / 1000;
  std::vector<uint8_t> samples(static_cast<size_t>(count), 128);
  if (frequency < 1) return samples;
  // Half periods counted exactly: sample i lies in half period i * 2f / rate.
  for (int64_t i = 0; i < count; ++i) samples[static_cast<size_t>(i)] = (i * 2 * frequency / rate) % 2 == 0 ? kHigh : kLow;
  return samples;
}

void Beep(int frequency, int milliseconds) {
  if (milliseconds <= 0) return;
  const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
  PlayOnOwnDevice(BeepTone(frequency, milliseconds, kSampleRate), end);
  std::this_thread::sleep_until(end);
}

}  // namespace SoundFX
