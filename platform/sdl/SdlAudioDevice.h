#pragma once

#include <SDL.h>

#include <memory>

#include "platform/AudioMixer.h"
#include "platform/sdl/SdlSubsystem.h"

namespace platform::sdl {

// The mixer in SDL's audio callback, at 22050 Hz, 16-bit stereo (SDL converts
// when the hardware differs). Every voice change is made under
// SDL_LockAudioDevice, the lock SDL holds while the callback runs.
class SdlAudioDevice final : public IAudioDevice, private MixerLock {
 public:
  // Nothing, with a log line, when there is no sound device.
  static std::unique_ptr<SdlAudioDevice> Open();
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  std::unique_ptr<IVoice> CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples) override;

 private:
  explicit SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio);
  bool Start();
  static void Callback(void* self, Uint8* stream, int length);
  void Lock() override;
  void Unlock() override;

  std::unique_ptr<SdlSubsystem> audio_;
  SDL_AudioDeviceID device_ = 0;
  AudioMixer mixer_{this};
};

}  // namespace platform::sdl
