/*
 * Drives the sound manager against the mixer with short generated tones, so sound time passes only
 * when a test calls Mix. The mixer moves the voices on; the manager's Update then finds those that
 * have ended, frees their channels and tells the event engine that waits for them, which lets its
 * script go on. Some tests start sounds directly with Play, others through script commands run
 * frame by frame. Volumes come from the global settings, which the fixture sets to level 10 and
 * puts back afterwards.
 */
#include "engine/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/WideText.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "platform/AudioMixer.h"
#include "tests/support/ArchiveFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneWave.h"

namespace {

// Frames of the mono 22050 Hz test sounds, which the mixer plays one to one.
constexpr size_t kShortFrames = 100;
constexpr size_t kLongFrames = 1000;

// Member order matters, as destruction runs backwards: events_ goes while sounds_ still lives and
// can forget it as a target, and sounds_ goes before the mixer that plays its voices.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    WriteArchive(dir_, "sounds",
                 {{u"sounds\\short.wav", ToneWave(kShortFrames)},
                  {u"sounds\\long.wav", ToneWave(kLongFrames)},
                  {u"sounds\\a_click.wav", ToneWave(kLongFrames)},
                  {u"sounds\\b_click.wav", ToneWave(kLongFrames)},
                  {u"sounds\\broken.wav", Bytes("not a wave at all")},
                  {u"sounds\\music\\theme.wav", ToneWave(kLongFrames)},
                  {u"sounds\\music\\other.wav", ToneWave(kLongFrames)}});
    // Here menu.mp3 holds WAV bytes and gets a voice, while real.mp3 does not: the content
    // decides, not the ending.
    WriteArchive(dir_, "sound", {{u"sound\\music\\menu.mp3", ToneWave(kLongFrames)},
                                 {u"sound\\music\\real.mp3", Bytes("ID3\x04 mpeg frames")}});
    archives_ = std::make_unique<CArchiveManager>(dir_ / "data");
    EXPECT_EQ(sounds_.Init(&mixer_), 0);
    gSettings.music = 10;
    gSettings.sound = 10;
  }
  // The settings are global, so levels changed by one test would otherwise carry over into the
  // next.
  ~SoundManagerTest() override { gSettings = AppSettings{}; }

  // Lets the mixer play on by that many frames.
  void Mix(size_t frames) {
    // Two samples for each frame; what is mixed is thrown away, as only the voices' progress
    // matters.
    std::vector<std::int16_t> buffer(frames * 2);
    mixer_.Mix(buffer);
  }
  // The channel that plays a sound of that name; -1 when none.
  int ChannelOf(std::u16string_view part) const {
    // Looks at the request, not the voice, so a sound that has ended still counts until its
    // channel is freed. With several matches the lowest channel wins.
    for (size_t channel = 0; channel < kSoundChannels; ++channel) {
      const SoundChannel& slot = sounds_.Channel(channel);
      if (slot.request && ContainsNoCase(slot.request->path, part)) {
        return static_cast<int>(channel);
      }
    }
    return -1;
  }
  // The sound must be on a channel and have a voice: a name that matches nothing gives -1, which
  // is no valid index, and a file that will not play has no voice to refer to.
  const platform::IVoice& VoiceOf(std::u16string_view part) const {
    return *sounds_.Channel(static_cast<size_t>(ChannelOf(part))).voice;
  }
  // Runs one frame of the event engine and then of the sound manager, as the shell does.
  void Frame() {
    // Events run first, so a sound started by a command is already seen by the manager in the same
    // frame, while a command released by an ended sound makes way for the next one a frame later.
    events_.Update(0.01f);
    sounds_.Update(0.01f);
  }

  LogCapture log_;
  TempDir dir_;
  std::unique_ptr<CArchiveManager> archives_;
  platform::AudioMixer mixer_;
  CSoundManager sounds_;
  CEventManager events_;
};

TEST_F(SoundManagerTest, TenChannelsAndNoEleventh) {
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(sounds_.Play(u"sounds\\short.wav", false, nullptr)) << i;
    EXPECT_TRUE(sounds_.IsChannelPlaying(static_cast<size_t>(i)));
  }
  EXPECT_FALSE(sounds_.Play(u"sounds\\long.wav", false, nullptr));
  // Ended but not yet freed: still taken.
  Mix(kShortFrames + 10);
  EXPECT_FALSE(sounds_.IsChannelPlaying(0));
  EXPECT_FALSE(sounds_.Play(u"sounds\\long.wav", false, nullptr));
  sounds_.Update(0.01f);
  EXPECT_TRUE(sounds_.Play(u"sounds\\long.wav", false, nullptr));
  // One update freed all ten channels, and the lowest free one is taken first.
  EXPECT_EQ(ChannelOf(u"long"), 0);
  // A file the archives do not hold takes no channel.
  EXPECT_FALSE(sounds_.Play(u"sounds\\missing.wav", false, nullptr));
  EXPECT_TRUE(log_.Contains("missing.wav not found"));
  EXPECT_EQ(ChannelOf(u"missing"), -1);
}

TEST_F(SoundManagerTest, AnEndedSoundIsReportedOnceAndItsChannelFreed) {
  events_.RunCommands(u"sound short, sound long", nullptr);
  Frame();
  ASSERT_EQ(events_.CurrentCommand(), u"sound");
  ASSERT_EQ(ChannelOf(u"short"), 0);
  EXPECT_EQ(sounds_.Channel(0).request->target, &events_);
  Mix(kShortFrames / 2);
  Frame();
  // After 50 of 100 frames the running command is still queued, along with the one behind it.
  EXPECT_EQ(events_.Queue().size(), 2u);
  Mix(kShortFrames);
  sounds_.Update(0.01f);
  // The manager's update alone takes the finished command off the queue; the event engine has not
  // run in between.
  EXPECT_EQ(events_.Queue().size(), 1u);
  EXPECT_FALSE(sounds_.Channel(0).request);
  EXPECT_FALSE(sounds_.Channel(0).voice);
  // The next "sound" starts and waits; the freed channel reports no more.
  Frame();
  EXPECT_EQ(ChannelOf(u"long"), 0);
  sounds_.Update(0.01f);
  sounds_.Update(0.01f);
  EXPECT_EQ(events_.Queue().size(), 1u);
  EXPECT_TRUE(events_.IsBusy());
}

TEST_F(SoundManagerTest, AFileThatWillNotPlayEndsAtTheNextUpdate) {
  for (std::u16string_view path : {u"sounds\\broken.wav", u"sound\\music\\real.mp3"}) {
    // Play succeeds because the file exists, even though it gives no voice. The channel stays
    // taken until the next update, so the end is reported the same way as for a sound that played.
    ASSERT_TRUE(sounds_.Play(path, false, &events_));
    // Play was called directly, so the "sound" whose wait must end is put in the queue by hand.
    events_.QueueEvent(u"sound");
    events_.SpawnNextEvent();
    EXPECT_FALSE(sounds_.Channel(0).voice);
    EXPECT_TRUE(sounds_.IsPlaying(path));
    sounds_.Update(0.01f);
    EXPECT_FALSE(sounds_.IsPlaying(path));
    EXPECT_FALSE(events_.IsBusy()) << ToUtf8(path);
  }
  EXPECT_TRUE(log_.Contains("broken.wav holds no RIFF WAV sound"));
}

TEST_F(SoundManagerTest, PauseAndResumeKeepPositionAndLoop) {
  ASSERT_TRUE(sounds_.Play(u"sounds\\long.wav", true, nullptr));
  ASSERT_TRUE(sounds_.Play(u"sounds\\a_click.wav", false, nullptr));
  // After 1030 frames the loop has wrapped to 30 and the click has ended at 1000. The click is
  // stopped and started afresh, so 100 frames later the loop stands at 130 and the click at 100.
  Mix(kLongFrames + 30);
  sounds_.Stop(u"a_click");
  ASSERT_TRUE(sounds_.Play(u"sounds\\a_click.wav", false, nullptr));
  Mix(kShortFrames);
  sounds_.PauseAll();
  const size_t looped = VoiceOf(u"long").Position();
  EXPECT_EQ(looped, 130u);
  EXPECT_EQ(VoiceOf(u"a_click").Position(), kShortFrames);
  // Held sounds are not playing, yet have not ended.
  Mix(300);
  sounds_.Update(0.01f);
  EXPECT_FALSE(sounds_.IsChannelPlaying(0));
  EXPECT_FALSE(sounds_.IsChannelPlaying(1));
  EXPECT_EQ(VoiceOf(u"long").Position(), looped);
  EXPECT_EQ(VoiceOf(u"a_click").Position(), kShortFrames);

  sounds_.ResumeAll();
  EXPECT_TRUE(VoiceOf(u"long").IsLooping());
  EXPECT_TRUE(VoiceOf(u"a_click").IsPlaying());
  EXPECT_FALSE(VoiceOf(u"a_click").IsLooping());
  EXPECT_EQ(VoiceOf(u"a_click").Position(), kShortFrames);
  // 899 frames bring the click from 100 to 999, one short of its end, so this update must leave
  // it; the single frame after that ends it.
  Mix(kLongFrames - kShortFrames - 1);
  sounds_.Update(0.01f);
  EXPECT_TRUE(sounds_.IsPlaying(u"a_click"));
  Mix(1);
  sounds_.Update(0.01f);
  EXPECT_FALSE(sounds_.IsPlaying(u"a_click"));
  EXPECT_TRUE(sounds_.IsPlaying(u"long"));
}

TEST_F(SoundManagerTest, NoChannelStaysPausedForGood) {
  ASSERT_TRUE(sounds_.Play(u"sounds\\broken.wav", false, nullptr));
  sounds_.PauseAll();
  // Nothing plays on the broken sound's channel, so nothing is held there.
  EXPECT_FALSE(sounds_.Channel(0).paused);
  // A sound started while everything is held ends as any other.
  ASSERT_TRUE(sounds_.Play(u"sounds\\short.wav", false, nullptr));
  EXPECT_FALSE(sounds_.Channel(1).paused);
  Mix(kShortFrames);
  sounds_.Update(0.01f);
  EXPECT_FALSE(sounds_.IsPlaying(u"short"));
  EXPECT_FALSE(sounds_.IsPlaying(u"broken"));
  sounds_.ResumeAll();
  // Channels that were idle through the pause end their next sounds too.
  for (size_t channel = 0; channel < kSoundChannels; ++channel) {
    // A paused mark left on any channel would make the update below pass over its ended sound, and
    // the request would stay.
    ASSERT_TRUE(sounds_.Play(u"sounds\\short.wav", false, nullptr));
  }
  Mix(kShortFrames);
  sounds_.Update(0.01f);
  for (size_t channel = 0; channel < kSoundChannels; ++channel) {
    EXPECT_FALSE(sounds_.Channel(channel).request) << channel;
  }
}

TEST_F(SoundManagerTest, ASoundThatEndedBeforeThePauseIsNotPlayedAgain) {
  events_.RunCommands(u"sound short", nullptr);
  Frame();
  ASSERT_EQ(ChannelOf(u"short"), 0);
  // Ended in the mixer, but no update has seen it yet.
  Mix(kShortFrames + 1);
  // Only a voice that still plays may be held. Were this one marked as paused, the resume would
  // start it again and the script would wait through it a second time.
  sounds_.PauseAll();
  EXPECT_FALSE(sounds_.Channel(0).paused);
  sounds_.ResumeAll();
  EXPECT_FALSE(sounds_.IsChannelPlaying(0));
  sounds_.Update(0.01f);
  EXPECT_FALSE(sounds_.IsPlaying(u"short"));
  EXPECT_FALSE(events_.IsBusy());
}

TEST_F(SoundManagerTest, StopByPartOfTheNameStopsTheFirstMatchOnly) {
  events_.RunCommands(u"sound a_click", nullptr);
  Frame();
  ASSERT_TRUE(sounds_.Play(u"sounds\\b_click.wav", true, nullptr));
  ASSERT_TRUE(sounds_.Play(u"sounds\\A_CLICK.wav", false, nullptr));
  EXPECT_TRUE(sounds_.IsPlaying(u"CLICK"));
  sounds_.Stop(u"Click");
  // "Click" matches all three sounds, but only channel 0 is stopped, so the first a_click left is
  // the one on channel 2.
  EXPECT_EQ(ChannelOf(u"a_click"), 2);
  EXPECT_EQ(ChannelOf(u"b_click"), 1);
  EXPECT_FALSE(sounds_.Channel(0).voice);
  // The "sound" command that waited for it goes on.
  EXPECT_FALSE(events_.IsBusy());
  sounds_.Stop(u"b_");
  EXPECT_FALSE(sounds_.IsPlaying(u"b_click"));
  sounds_.Stop(u"nothing");
  EXPECT_TRUE(sounds_.IsPlaying(u"a_click"));
}

TEST(SoundVolume, LevelTable) {
  struct Case {
    int level;
    int volume;
  };
  // From 1 to 10 each level below 10 takes off 250, so level 5 gives -1250. Level 0 leaves that
  // line and drops to -10000 instead of -2500. The INT_MIN and INT_MAX cases need the level
  // clamped before any arithmetic, which could overflow.
  for (const Case& c : {Case{0, -10000}, Case{1, -2250}, Case{5, -1250}, Case{9, -250}, Case{10, 0},
                        Case{-1, -10000}, Case{11, 0}, Case{INT_MIN, -10000}, Case{INT_MAX, 0}}) {
    EXPECT_EQ(VolumeOfLevel(c.level), c.volume) << c.level;
  }
}

TEST_F(SoundManagerTest, MusicInThePathFollowsTheMusicSetting) {
  gSettings.music = 5;
  gSettings.sound = 9;
  ASSERT_TRUE(sounds_.Play(u"sounds\\music\\theme.wav", false, nullptr));
  ASSERT_TRUE(sounds_.Play(u"sounds\\long.wav", true, nullptr));
  // The folder is matched without case, and neither looping nor the file's ending plays a part:
  // the theme, which does not loop, follows the music level as well.
  ASSERT_TRUE(sounds_.Play(u"sound\\MUSIC\\menu.mp3", true, nullptr));
  EXPECT_EQ(VoiceOf(u"theme").Volume(), -1250);
  EXPECT_EQ(VoiceOf(u"long").Volume(), -250);
  EXPECT_EQ(VoiceOf(u"menu").Volume(), -1250);
  gSettings.music = 0;
  gSettings.sound = 1;
  // Carries changed settings over to sounds that are already playing.
  sounds_.ApplyVolumes();
  EXPECT_EQ(VoiceOf(u"theme").Volume(), -10000);
  EXPECT_EQ(VoiceOf(u"long").Volume(), -2250);
  // A setting out of range is taken as its nearest end, not refused.
  gSettings.music = 12;
  gSettings.sound = -4;
  sounds_.ApplyVolumes();
  EXPECT_EQ(VoiceOf(u"menu").Volume(), 0);
  EXPECT_EQ(VoiceOf(u"long").Volume(), -10000);
}

TEST_F(SoundManagerTest, ForeignMusicIsTheLoopingMusicTheSceneDoesNotPlay) {
  ASSERT_TRUE(sounds_.Play(u"sounds\\music\\theme.wav", true, nullptr));
  ASSERT_TRUE(sounds_.Play(u"sounds\\music\\other.wav", true, nullptr));
  ASSERT_TRUE(sounds_.Play(u"sound\\music\\menu.mp3", false, nullptr));
  ASSERT_TRUE(sounds_.Play(u"sounds\\long.wav", true, nullptr));
  // Only "other" meets every condition: the callback claims the theme, menu does not loop, and
  // long is not music.
  sounds_.StopForeignMusic([](std::u16string_view path) { return EqualsNoCase(path, u"SOUNDS\\music\\theme.wav"); });
  EXPECT_TRUE(sounds_.IsPlaying(u"theme"));
  EXPECT_FALSE(sounds_.IsPlaying(u"other"));
  EXPECT_TRUE(sounds_.IsPlaying(u"menu"));
  EXPECT_TRUE(sounds_.IsPlaying(u"long"));
  // An empty callback claims nothing, so the theme goes too; it must not be called.
  sounds_.StopForeignMusic({});
  EXPECT_FALSE(sounds_.IsPlaying(u"theme"));
  EXPECT_TRUE(sounds_.IsPlaying(u"long"));
}

TEST_F(SoundManagerTest, StopAllFreesEveryChannelAndEndsTheWait) {
  events_.RunCommands(u"sound long", nullptr);
  Frame();
  ASSERT_TRUE(sounds_.Play(u"sounds\\music\\theme.wav", true, nullptr));
  // Stopping also reports to the target, or the script would wait on for a sound that is gone.
  sounds_.StopAll();
  for (size_t channel = 0; channel < kSoundChannels; ++channel) {
    EXPECT_FALSE(sounds_.Channel(channel).request) << channel;
    EXPECT_FALSE(sounds_.Channel(channel).voice) << channel;
  }
  EXPECT_FALSE(events_.IsBusy());
}

TEST_F(SoundManagerTest, Commands) {
  // "sound" waits for its sound; "sounda" and a looping "sound" do not.
  events_.RunCommands(u"sound short, sounda a_click, sound b_click loop, sound missing, tag done 1", nullptr);
  // The store is never handed to events_; the closing "tag" command reaches it as the current
  // store, so it has to exist before the frames run.
  CVariableStore store;
  Frame();
  EXPECT_EQ(events_.CurrentCommand(), u"sound");
  Mix(kShortFrames + 1);
  Frame();
  // Four frames are enough for the four commands left. The missing sound must not hold up the
  // list, or "done" would stay unset.
  for (int frame = 0; frame < 4; ++frame) {
    Frame();
  }
  EXPECT_EQ(store.GetTag(u"done"), 1);
  // The bare name in the command was completed with the folder and the ending.
  EXPECT_TRUE(sounds_.IsPlaying(u"sounds\\a_click.wav"));
  EXPECT_TRUE(sounds_.Channel(static_cast<size_t>(ChannelOf(u"b_click"))).request->loop);
  EXPECT_FALSE(sounds_.Channel(static_cast<size_t>(ChannelOf(u"a_click"))).request->loop);

  // Names with their own ending keep it; "stop" takes its name as it stands.
  events_.RunCommands(u"stop a_click, stop sounds\\b_click.wav, sound music\\theme.WAV, musica menu", nullptr);
  for (int frame = 0; frame < 3; ++frame) {
    Frame();
  }
  EXPECT_FALSE(sounds_.IsPlaying(u"click"));
  EXPECT_TRUE(sounds_.IsPlaying(u"sounds\\music\\theme.WAV"));
  EXPECT_FALSE(sounds_.IsPlaying(u".WAV.wav"));
  // Ends the theme that "sound" waits for, so that "musica" gets its turn.
  Mix(kLongFrames + 1);
  Frame();
  Frame();
  EXPECT_FALSE(events_.IsBusy());
  const int menu = ChannelOf(u"sound\\music\\menu.mp3");
  ASSERT_GE(menu, 0);
  EXPECT_TRUE(sounds_.Channel(static_cast<size_t>(menu)).request->loop);
  // Looped music has no end to wait for, so it gets no target and the script is free at once.
  EXPECT_EQ(sounds_.Channel(static_cast<size_t>(menu)).request->target, nullptr);
  EXPECT_TRUE(sounds_.Channel(static_cast<size_t>(menu)).music);
  EXPECT_TRUE(sounds_.IsChannelPlaying(static_cast<size_t>(menu)));
}

TEST_F(SoundManagerTest, StoppingALoopLeavesTheWaitingSoundWaiting) {
  events_.RunCommands(u"sound b_click loop, sound short, tag done 1", nullptr);
  CVariableStore store;
  Frame();
  Frame();
  ASSERT_EQ(events_.CurrentCommand(), u"sound");
  ASSERT_TRUE(sounds_.IsPlaying(u"short"));
  // This is what keeps the two sounds apart: with a target, stopping the loop would report an end
  // and release the "sound" that waits for short.
  EXPECT_EQ(sounds_.Channel(static_cast<size_t>(ChannelOf(u"b_click"))).request->target, nullptr);
  sounds_.Stop(u"b_click");
  Frame();
  EXPECT_EQ(events_.CurrentCommand(), u"sound");
  EXPECT_EQ(store.GetTag(u"done"), kAbsentTag);
  Mix(kShortFrames + 1);
  Frame();
  Frame();
  EXPECT_EQ(store.GetTag(u"done"), 1);
}

TEST_F(SoundManagerTest, AnEventEngineThatGoesIsToldNothing) {
  {
    // This engine dies while its sound still plays. Its target has to be cleared by then, or the
    // update that finds the end would call into a destroyed object.
    CEventManager other;
    ASSERT_TRUE(sounds_.Play(u"sounds\\short.wav", false, &other));
  }
  EXPECT_EQ(sounds_.Channel(0).request->target, nullptr);
  Mix(kShortFrames + 1);
  sounds_.Update(0.01f);
  EXPECT_FALSE(sounds_.IsPlaying(u"short"));
}

// Runs without the fixture, whose own manager would lay claim to the same global pointer.
TEST(SoundManagerSingleton, InitWithoutADeviceFailsAndThePointerFollowsTheObject) {
  {
    CSoundManager sounds;
    EXPECT_EQ(gSoundManager, &sounds);
    EXPECT_NE(sounds.Init(nullptr), 0);
  }
  EXPECT_EQ(gSoundManager, nullptr);
}

}  // namespace
