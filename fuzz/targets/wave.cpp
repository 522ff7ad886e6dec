// WAV files from data through the sound manager's own RIFF reader, and the
// samples it finds into a voice of the mixer, which converts them to the
// device format as the game's voices are made.

#include <cstddef>
#include <cstdint>

#include "engine/sound/WaveFile.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = InputOf(data, size);
  const auto wave = ParseWave(bytes);
  if (!wave) {
    return 0;
  }
  FuzzCheck(!wave->samples.empty() && wave->samples.data() >= bytes.data() &&
                wave->samples.data() + wave->samples.size() <= bytes.data() + bytes.size(),
            "the samples lie within the file");
  if (wave->formatTag != kWaveFormatPcm) {
    return 0;
  }
  platform::AudioMixer mixer;
  if (const auto voice = mixer.CreateVoice(wave->format, wave->samples)) {
    voice->Play(false);
    std::int16_t mixed[512] = {};
    mixer.Mix(mixed);
  }
  return 0;
}
