#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

// The device plays 22050 Hz, 16-bit, stereo; every voice is converted to it.
inline constexpr int kDeviceRate = 22050;
inline constexpr int kDeviceChannels = 2;

// Volumes are hundredths of a decibel: 0 is full, -10000 is silence.
inline constexpr int kVolumeFull = 0;
inline constexpr int kVolumeSilence = -10000;

// The format of the samples handed to CreateVoice (a WAV file's "fmt ").
struct PcmFormat {
  int channels = 0;
  int samplesPerSecond = 0;
  int bitsPerSample = 0;
};

// One sound, holding all of its samples.
class IVoice {
 public:
  virtual ~IVoice() = default;

  // Plays from the current position, once or looping. A voice that played to
  // its end is back at the start.
  virtual void Play(bool loop) = 0;
  // Stops where it is; the next Play carries on from there.
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsLooping() const = 0;

  // Position and length in frames of the device format.
  virtual std::size_t Position() const = 0;
  virtual void SetPosition(std::size_t frame) = 0;
  virtual std::size_t Length() const = 0;

  // A value above 0 or below -10000 is refused (false) and the old volume kept.
  virtual bool SetVolume(int hundredthsOfDecibel) = 0;
  virtual int Volume() const = 0;
};

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;

  // 8-bit unsigned or 16-bit signed PCM, mono or stereo, at any rate from 100
  // to 200000 Hz. Anything else gives nothing and a log line.
  virtual std::unique_ptr<IVoice> CreateVoice(const PcmFormat& format, std::span<const std::uint8_t> samples) = 0;
};

}  // namespace platform
