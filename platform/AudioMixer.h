#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/Audio.h"

namespace platform {

class MixerVoice;

// Guards the voices against the thread that mixes them; the SDL device locks
// its audio device, a mixer used on one thread needs none.
class MixerLock {
 public:
  virtual ~MixerLock() = default;
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

// Sums the playing voices into 16-bit stereo at the device rate, each at its
// gain 10^(volume/2000), saturating at the sample limits. The voices it makes
// belong to the caller; a voice that outlives its mixer stays silent.
class AudioMixer final : public IAudioDevice {
 public:
  explicit AudioMixer(MixerLock* lock = nullptr);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  std::unique_ptr<IVoice> CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples) override;

  // Fills the interleaved stereo buffer and advances the playing voices. The
  // caller holds the lock (the audio callback runs under it).
  void Mix(std::span<std::int16_t> interleavedStereo);

 private:
  friend class MixerVoice;
  void Lock();
  void Unlock();
  void Remove(MixerVoice* voice);

  MixerLock* lock_;
  std::vector<MixerVoice*> voices_;
  std::vector<float> sums_;
};

}  // namespace platform
