#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "engine/app/Singletons.h"
#include "tests/program/GameRun.h"
#include "tests/program/ScenarioSteps.h"
#include "tests/program/TownSteps.h"

// The demo's music: the front end's tune loops from the main menu through the
// story to the map without starting over, and a district plays its own in
// its place.
namespace {

constexpr std::u16string_view kFrontEndTune = u"sound\\music\\frontend.wav";
constexpr std::u16string_view kDistrictTune = u"sound\\music\\districts.wav";

// The channels that play the file as looping music; the one channel that plays
// it is given in channel.
int MusicChannels(std::u16string_view file, std::size_t* channel = nullptr) {
  int count = 0;
  for (std::size_t c = 0; c < kSoundChannels; ++c) {
    const SoundChannel& slot = gSoundManager->Channel(c);
    if (slot.request && slot.request->path == file && gSoundManager->IsChannelPlaying(c)) {
      EXPECT_TRUE(slot.music) << "channel " << c;
      EXPECT_TRUE(slot.request->loop) << "channel " << c;
      ++count;
      if (channel != nullptr) {
        *channel = c;
      }
    }
  }
  return count;
}

TEST(Music, TheFrontEndsTunePlaysOnToTheMapAndTheDistrictsTuneReplacesIt) {
  GameFolder folder;
  GameRun run(folder);
  std::size_t menuChannel = kSoundChannels;
  // A tune started again would hold a new voice.
  const platform::IVoice* menuVoice = nullptr;
  StartAsTheFirstPlayer(run, "Ada");
  run.Check("the main menu plays the front end's tune",
            [&](Screen&) {
              EXPECT_EQ(MusicChannels(kFrontEndTune, &menuChannel), 1);
              EXPECT_EQ(MusicChannels(kDistrictTune), 0);
              ASSERT_LT(menuChannel, kSoundChannels);
              menuVoice = gSoundManager->Channel(menuChannel).voice.get();
              EXPECT_NE(menuVoice, nullptr);
            });
  PlayToTheMap(run);
  run.Check("the map keeps it playing on its channel, not started again", [&](Screen&) {
    std::size_t mapChannel = kSoundChannels;
    EXPECT_EQ(MusicChannels(kFrontEndTune, &mapChannel), 1);
    ASSERT_EQ(mapChannel, menuChannel);
    EXPECT_EQ(gSoundManager->Channel(mapChannel).voice.get(), menuVoice);
  });
  EnterTheEasternSuburbs(run);
  run.Check("the district plays its tune and no longer the front end's", [](Screen&) {
    EXPECT_EQ(MusicChannels(kDistrictTune), 1);
    EXPECT_EQ(MusicChannels(kFrontEndTune), 0);
  });
  run.Then("the window is closed", [](Input& input) { input.Close(); });
  EXPECT_EQ(run.Run(), 0);
}

}  // namespace
