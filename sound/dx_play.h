// The streaming player: unsigned PCM through SDL audio as a loop of two halves, asking its owner for each half.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace SoundFX {

// The device plays from a queue that holds the half now playing and the one after it. Each time playback
// enters the last queued half, Poll raises NeedWavData and queues what the owner filled in, so the owner
// is asked once per half length of playback. Everything runs on the caller's thread: Poll is called where
// window events run, and no audio thread touches the owner's data.
class frmDX_Play {
 public:
  frmDX_Play() = default;
  frmDX_Play(const frmDX_Play&) = delete;
  frmDX_Play& operator=(const frmDX_Play&) = delete;
  ~frmDX_Play();   // the window's unload: UninitializeSound

  // Opens the device (an empty device text means the system's default output); a half length of 0
  // or less means 4410, rounded down to whole sample frames. Empty on success, else "Error: ..." with the description.
  std::string Initialize(int32_t samples_per_second, int16_t bits, int16_t channels, int32_t half_length,
                         const std::string& device);
  void UninitializeSound();
  bool SoundPlay();   // true when started or when there is no device
  bool SoundStop();   // true when stopped or when there is no device

  // The owner fills the whole half before it returns; it may release the player meanwhile.
  std::function<void(std::span<uint8_t> data)> NeedWavData;

  // Delivers the notification that is due, if any.
  void Poll();

  bool HasBuffer() const { return device_ != 0; }
  int32_t HalfLength() const { return half_length_; }
  int32_t BufferLength() const { return 2 * half_length_; }
  int32_t BlockAlign() const { return block_align_; }
  // Bytes queued and not yet played.
  uint32_t QueuedBytes() const;
  // Silent halves queued because the queue had run dry: the first request and each time the owner fell behind.
  int32_t Underruns() const { return underruns_; }

 private:
  uint32_t device_ = 0;
  bool audio_subsystem_ = false;
  bool playing_ = false;
  uint8_t silence_ = 0;
  int32_t half_length_ = 0;
  int32_t block_align_ = 0;
  int32_t underruns_ = 0;
};

}  // namespace SoundFX
