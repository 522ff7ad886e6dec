#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Platform.h"

namespace {

// With the dummy driver SDL still runs the callback on its own thread, so the
// voice changes here race it exactly as they do in the game.
TEST(SdlAudioDevice, PlaysAVoiceToItsEndOnTheAudioThread) {
  auto device = platform::OpenSdlAudioDevice();
  if (!device) {
    GTEST_SKIP() << "no SDL audio driver";
  }
  std::vector<std::uint8_t> tenthOfASecond(2205 * 4, 0);
  auto voice = device->CreateVoice(platform::PcmFormat{2, 22050, 16}, tenthOfASecond);
  ASSERT_TRUE(voice);
  voice->Play(false);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (voice->IsPlaying() && std::chrono::steady_clock::now() < deadline) {
    EXPECT_TRUE(voice->SetVolume(-100));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(voice->IsPlaying());
  auto looping = device->CreateVoice(platform::PcmFormat{1, 8000, 8}, std::vector<std::uint8_t>(100, 200));
  looping->Play(true);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(looping->IsPlaying());
  device.reset();
}

}  // namespace
