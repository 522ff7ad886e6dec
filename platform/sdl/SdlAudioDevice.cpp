/*
 * Opens the default SDL output device and feeds it from the mixer. Once Start has unpaused the
 * device, SDL calls Callback on its own thread to have mixer_ fill each buffer, while CreateVoice
 * is called from the game's side. Lock and Unlock are handed to the mixer to keep the two apart.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <string>

#include "platform/Log.h"

namespace platform::sdl {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
  auto audio = std::make_unique<SdlSubsystem>(SDL_INIT_AUDIO);
  if (!audio->Ok()) {
    return nullptr;
  }
  auto device = std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(audio)));
  if (!device->Start()) {
    return nullptr;
  }
  return device;
}

SdlAudioDevice::SdlAudioDevice(std::unique_ptr<SdlSubsystem> audio) : audio_(std::move(audio)) {}

bool SdlAudioDevice::Start() {
  SDL_AudioSpec wanted{};
  wanted.freq = kDeviceRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = static_cast<Uint8>(kDeviceChannels);
  wanted.samples = 1024;
  wanted.callback = &SdlAudioDevice::Callback;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // The last 0 allows no change to the wanted format, so obtained needs no check.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device_ == 0) {
    Log(std::string("sound device could not be opened: ") + SDL_GetError());
    return false;
  }
  // SDL opens a device paused; callbacks begin here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device_ != 0) {
    // Closing waits for a running callback, so the mixer is idle afterwards.
    SDL_CloseAudioDevice(device_);
    // With device_ at 0, Lock and Unlock do nothing while the members are destroyed.
    device_ = 0;
  }
}

std::unique_ptr<IVoice> SdlAudioDevice::CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples) {
  return mixer_.CreateVoice(format, samples);
}

// The length is in bytes: 1024 stereo frames arrive as 4096 bytes and are mixed as 2048 samples.
void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // SDL hands a buffer of whole 16-bit samples in the format it was asked for.
  std::span<std::int16_t> out(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / 2);
  device->mixer_.Mix(out);
}

void SdlAudioDevice::Lock() {
  if (device_ != 0) {
    SDL_LockAudioDevice(device_);
  }
}

void SdlAudioDevice::Unlock() {
  if (device_ != 0) {
    SDL_UnlockAudioDevice(device_);
  }
}

}  // namespace platform::sdl
