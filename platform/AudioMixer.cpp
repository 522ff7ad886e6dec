/*
 * Converts each sound to device samples once, when its voice is made; mixing then only scales
 * those samples by the voice's gain and adds them into a float buffer. The mixer lists plain
 * pointers to voices that others own, so each side unhooks the other: a dying voice removes itself
 * from the list, and a dying mixer clears the back pointer of the voices still listed. Calls on a
 * voice and the mix meet in its position, flags and gain, which the mixer's lock protects.
 */
#include "platform/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/PcmConversion.h"

namespace platform {
namespace {

constexpr auto kChannels = static_cast<std::size_t>(kDeviceChannels);

// The gain of a volume in hundredths of a decibel; -10000 is exactly silent.
float GainOfVolume(int hundredthsOfDecibel) {
  // The formula below would still give 0.00001 at -10000, so silence needs its own case.
  if (hundredthsOfDecibel <= kVolumeSilence) {
    return 0.0f;
  }
  // Twenty decibels are a factor of ten in amplitude, hence 2000 hundredths: -600 gives 10^-0.3,
  // about 0.5.
  return static_cast<float>(std::pow(10.0, hundredthsOfDecibel / 2000.0));
}

}  // namespace

// Every operation takes the mixer's lock, since the mix reads and advances the
// same fields on the audio thread.
class MixerVoice final : public IVoice {
 public:
  MixerVoice(AudioMixer* mixer, std::vector<std::int16_t> samples) : mixer_(mixer), samples_(std::move(samples)) {}
  ~MixerVoice() override {
    if (mixer_ != nullptr) {
      mixer_->Remove(this);
    }
  }
  MixerVoice(const MixerVoice&) = delete;
  MixerVoice& operator=(const MixerVoice&) = delete;

  void Play(bool loop) override {
    Guard guard(mixer_);
    playing_ = true;
    looping_ = loop;
  }
  void Stop() override {
    Guard guard(mixer_);
    playing_ = false;
  }
  bool IsPlaying() const override {
    Guard guard(mixer_);
    return playing_;
  }
  bool IsLooping() const override {
    Guard guard(mixer_);
    // Stop leaves looping_ set, so the flag counts only while the voice plays.
    return playing_ && looping_;
  }
  std::size_t Position() const override {
    Guard guard(mixer_);
    return position_;
  }
  void SetPosition(std::size_t frame) override {
    Guard guard(mixer_);
    // The end itself is allowed: from there the next mix rewinds, then ends a one-shot voice
    // without a sound or starts a loop over.
    position_ = std::min(frame, Length());
  }
  std::size_t Length() const override { return samples_.size() / kChannels; }
  bool SetVolume(int hundredthsOfDecibel) override {
    if (hundredthsOfDecibel > kVolumeFull || hundredthsOfDecibel < kVolumeSilence) {
      Log("voice volume " + std::to_string(hundredthsOfDecibel) + " refused");
      return false;
    }
    Guard guard(mixer_);
    volume_ = hundredthsOfDecibel;
    gain_ = GainOfVolume(hundredthsOfDecibel);
    return true;
  }
  int Volume() const override {
    Guard guard(mixer_);
    return volume_;
  }

  // Adds this voice into the sums; called by the mix with the lock held.
  void AddInto(std::span<float> sums) {
    std::size_t out = 0;
    const std::size_t length = Length();
    // Each pass adds one run, up to the end of the buffer or of the samples. A looping voice of
    // 100 frames fills a 256-frame buffer with runs of 100, 100 and 56, and stays at position 56.
    while (playing_ && sums.size() - out >= kChannels) {
      if (position_ >= length) {
        position_ = 0;
        if (!looping_) {
          playing_ = false;
          break;
        }
      }
      const std::size_t frames = std::min((sums.size() - out) / kChannels, length - position_);
      const std::int16_t* from = samples_.data() + position_ * kChannels;
      for (std::size_t i = 0; i < frames * kChannels; ++i) {
        sums[out + i] += static_cast<float>(from[i]) * gain_;
      }
      out += frames * kChannels;
      position_ += frames;
    }
    // Otherwise IsPlaying would stay true until the next mix noticed the end.
    if (playing_ && !looping_ && position_ >= length) {
      // Played to its end exactly at the end of the buffer.
      position_ = 0;
      playing_ = false;
    }
  }

  // Called with the lock held; afterwards Guard locks nothing and the destructor skips Remove.
  void Detach() { mixer_ = nullptr; }

 private:
  class Guard {
   public:
    explicit Guard(AudioMixer* mixer) : mixer_(mixer) {
      if (mixer_ != nullptr) {
        mixer_->Lock();
      }
    }
    ~Guard() {
      if (mixer_ != nullptr) {
        mixer_->Unlock();
      }
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    AudioMixer* mixer_;
  };

  AudioMixer* mixer_;
  // Const, so Length can read it without the lock.
  const std::vector<std::int16_t> samples_;
  std::size_t position_ = 0;
  bool playing_ = false;
  bool looping_ = false;
  int volume_ = kVolumeFull;
  // Kept beside volume_ so that the power is computed per volume change, not per mix.
  float gain_ = 1.0f;
};

AudioMixer::AudioMixer(MixerLock* lock) : lock_(lock) {}

AudioMixer::~AudioMixer() {
  Lock();
  for (MixerVoice* voice : voices_) {
    voice->Detach();
  }
  voices_.clear();
  Unlock();
}

std::unique_ptr<IVoice> AudioMixer::CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples) {
  // Converted before locking, so a long sound does not hold up the mix.
  auto converted = ConvertToDeviceFormat(format, samples);
  if (!converted) {
    return nullptr;
  }
  auto voice = std::make_unique<MixerVoice>(this, std::move(*converted));
  Lock();
  voices_.push_back(voice.get());
  Unlock();
  return voice;
}

void AudioMixer::Mix(std::span<std::int16_t> interleavedStereo) {
  sums_.assign(interleavedStereo.size(), 0.0f);
  for (MixerVoice* voice : voices_) {
    voice->AddInto(sums_);
  }
  constexpr float kLow = std::numeric_limits<std::int16_t>::min();
  constexpr float kHigh = std::numeric_limits<std::int16_t>::max();
  for (std::size_t i = 0; i < interleavedStereo.size(); ++i) {
    // Clamping waits for the full sum: 30000 + 10000 - 15000 gives 25000, where clamping after
    // each voice would give 17767.
    interleavedStereo[i] = static_cast<std::int16_t>(std::lround(std::clamp(sums_[i], kLow, kHigh)));
  }
}

void AudioMixer::Lock() {
  if (lock_ != nullptr) {
    lock_->Lock();
  }
}

void AudioMixer::Unlock() {
  if (lock_ != nullptr) {
    lock_->Unlock();
  }
}

void AudioMixer::Remove(MixerVoice* voice) {
  Lock();
  std::erase(voices_, voice);
  Unlock();
}

}  // namespace platform
