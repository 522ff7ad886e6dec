/*
 * Drives the mixer by hand, without an audio device: tests make voices from small PCM buffers,
 * start them and pull frames through the Mix helper to compare exact samples. Playback advances
 * only by the frames pulled, so a voice's position and playing state are predictable after each
 * call. Apart from the conversion test, the playable sounds are already in the device format, so
 * at full volume their samples come out unchanged.
 */
#include "platform/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/LogCapture.h"

namespace {

using platform::AudioMixer;
using platform::PcmFormat;

// The Mix helper assumes these two channels, and the conversion test's doubled length follows from
// this rate.
constexpr PcmFormat kDeviceFormat{2, 22050, 16};

// 16-bit little-endian stereo frames of the given left and right values.
std::vector<std::uint8_t> Stereo16(const std::vector<std::pair<std::int16_t, std::int16_t>>& frames) {
  std::vector<std::uint8_t> bytes;
  for (const auto& [left, right] : frames) {
    for (const std::int16_t value : {left, right}) {
      // The unsigned type gives the two's complement bits of negative values: -1000 is 0xFC18 and
      // is stored as 0x18, 0xFC.
      const auto bits = static_cast<std::uint16_t>(value);
      bytes.push_back(static_cast<std::uint8_t>(bits));
      bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
    }
  }
  return bytes;
}

std::vector<std::int16_t> Mix(AudioMixer& mixer, std::size_t frames) {
  // The nonzero filler shows that the mixer overwrites the whole buffer: frames that no voice
  // covers must come back as 0.
  std::vector<std::int16_t> out(frames * 2, 12345);
  mixer.Mix(out);
  return out;
}

TEST(AudioMixer, SumsVoicesAtTheirGainsAndSaturates) {
  AudioMixer mixer;
  auto loud = mixer.CreateVoice(kDeviceFormat, Stereo16({{1000, -1000}, {30000, -30000}, {0, 0}}));
  auto quiet = mixer.CreateVoice(kDeviceFormat, Stereo16({{8000, 8000}, {20000, -20000}, {-4000, 4000}}));
  ASSERT_TRUE(loud && quiet);
  ASSERT_TRUE(quiet->SetVolume(-1250));
  loud->Play(false);
  quiet->Play(false);
  const auto out = Mix(mixer, 4);
  // Volume is in hundredths of a decibel, so the amplitude factor is 10^(volume / 2000). Here
  // -1250 gives about 0.237, which turns 8000 into about 1897.
  const double gain = std::pow(10.0, -1250 / 2000.0);
  EXPECT_EQ(out[0], std::lround(1000 + 8000 * gain));
  EXPECT_EQ(out[1], std::lround(-1000 + 8000 * gain));
  EXPECT_EQ(out[2], 32767);   // 30000 + 4742 saturates
  EXPECT_EQ(out[3], -32768);
  EXPECT_EQ(out[4], std::lround(-4000 * gain));
  EXPECT_EQ(out[5], std::lround(4000 * gain));
  EXPECT_EQ(out[6], 0);  // both ended
  EXPECT_EQ(out[7], 0);
}

TEST(AudioMixer, SilenceIsExactlyZero) {
  AudioMixer mixer;
  // Full-scale samples make even a tiny leftover gain show up as a nonzero result.
  auto voice = mixer.CreateVoice(kDeviceFormat, Stereo16({{32767, -32768}}));
  ASSERT_TRUE(voice->SetVolume(platform::kVolumeSilence));
  voice->Play(false);
  EXPECT_EQ(Mix(mixer, 1), std::vector<std::int16_t>({0, 0}));
}

TEST(AudioMixer, OneShotStopsByItselfAndStartsOverNextTime) {
  AudioMixer mixer;
  auto voice = mixer.CreateVoice(kDeviceFormat, Stereo16({{1, 1}, {2, 2}, {3, 3}}));
  voice->Play(false);
  EXPECT_TRUE(voice->IsPlaying());
  Mix(mixer, 2);
  EXPECT_TRUE(voice->IsPlaying());
  EXPECT_EQ(voice->Position(), 2u);
  Mix(mixer, 1);  // the last frame, exactly at the end of the buffer
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_FALSE(voice->IsLooping());
  // A voice that ran out starts again at frame 0, unlike one halted by Stop, which resumes at its
  // position.
  voice->Play(false);
  EXPECT_EQ(Mix(mixer, 1), std::vector<std::int16_t>({1, 1}));
}

TEST(AudioMixer, StopKeepsThePositionAndPlayResumesThere) {
  AudioMixer mixer;
  auto voice = mixer.CreateVoice(kDeviceFormat, Stereo16({{1, 1}, {2, 2}, {3, 3}, {4, 4}}));
  voice->Play(false);
  Mix(mixer, 2);
  voice->Stop();
  EXPECT_FALSE(voice->IsPlaying());
  EXPECT_EQ(Mix(mixer, 1), std::vector<std::int16_t>({0, 0}));
  EXPECT_EQ(voice->Position(), 2u);
  voice->Play(false);
  EXPECT_EQ(Mix(mixer, 2), std::vector<std::int16_t>({3, 3, 4, 4}));
  // Positions count frames, not bytes or single samples, so 1 selects {2, 2}.
  voice->SetPosition(1);
  voice->Play(false);
  EXPECT_EQ(Mix(mixer, 1), std::vector<std::int16_t>({2, 2}));
}

TEST(AudioMixer, LoopingWrapsAround) {
  AudioMixer mixer;
  auto voice = mixer.CreateVoice(kDeviceFormat, Stereo16({{1, -1}, {2, -2}}));
  voice->Play(true);
  EXPECT_TRUE(voice->IsLooping());
  EXPECT_EQ(Mix(mixer, 5), std::vector<std::int16_t>({1, -1, 2, -2, 1, -1, 2, -2, 1, -1}));
  EXPECT_TRUE(voice->IsPlaying());
  // Five frames of a two-frame loop are two full rounds and one frame more.
  EXPECT_EQ(voice->Position(), 1u);
}

TEST(AudioMixer, EightBitMonoAtHalfTheRateIsConverted) {
  AudioMixer mixer;
  const std::vector<std::uint8_t> samples = {128, 255, 0};
  auto voice = mixer.CreateVoice(PcmFormat{1, 11025, 8}, samples);
  ASSERT_TRUE(voice);
  // The length is in device frames: three at 11025 Hz become six at 22050 Hz.
  EXPECT_EQ(voice->Length(), 6u);
  voice->Play(false);
  // Unsigned 8-bit around 128, widened to 16 bits, each frame on both sides,
  // with the frames between the originals interpolated.
  const std::vector<std::int16_t> expected = {0, 0, 16256, 16256, 32512, 32512, -128, -128, -32768, -32768, -32768, -32768};
  // 255 becomes (255 - 128) * 256 = 32512 and 0 becomes -32768. The frame between them is their
  // mean, -128. The last original has no successor to blend with, so it is repeated.
  EXPECT_EQ(Mix(mixer, 6), expected);
}

TEST(AudioMixer, VolumesOutsideTheRangeAreRefusedAndTheOldOneKept) {
  AudioMixer mixer;
  auto voice = mixer.CreateVoice(kDeviceFormat, Stereo16({{100, 100}}));
  ASSERT_TRUE(voice->SetVolume(-2500));
  // Positive volumes are refused too: a voice can be attenuated but not amplified.
  for (const int bad : {-10001, 1, 5000}) {
    LogCapture log;
    EXPECT_FALSE(voice->SetVolume(bad)) << bad;
    EXPECT_EQ(voice->Volume(), -2500);
    EXPECT_TRUE(log.Contains("refused")) << bad;
  }
}

TEST(AudioMixer, FormatsItCannotPlayAreRefused) {
  AudioMixer mixer;
  // Enough bytes for whole frames, so that the format alone is the reason for each refusal.
  const std::vector<std::uint8_t> bytes(64, 0);
  for (const PcmFormat format : {PcmFormat{3, 22050, 16}, PcmFormat{0, 22050, 16}, PcmFormat{2, 22050, 24},
                                 PcmFormat{1, 22050, 32}, PcmFormat{1, 0, 8}, PcmFormat{2, 1000000, 16}}) {
    LogCapture log;
    EXPECT_EQ(mixer.CreateVoice(format, bytes), nullptr);
    EXPECT_TRUE(log.Contains("sound refused"));
  }
  LogCapture log;
  // A 16-bit stereo frame takes 2 * 2 = 4 bytes.
  EXPECT_EQ(mixer.CreateVoice(kDeviceFormat, std::vector<std::uint8_t>(3, 0)), nullptr);  // no whole frame
}

TEST(AudioMixer, VoicesOutlivingTheMixerAreHarmless) {
  auto mixer = std::make_unique<AudioMixer>();
  auto voice = mixer->CreateVoice(kDeviceFormat, Stereo16({{1, 1}}));
  mixer.reset();
  // A voice keeps its own state, so it can still be started and queried once the mixer is gone.
  voice->Play(true);
  EXPECT_TRUE(voice->IsPlaying());
}

}  // namespace
