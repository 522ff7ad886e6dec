#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Audio.h"

class ICompletionTarget;

inline constexpr std::size_t kSoundChannels = 10;

// One sound asked for: which file, whom to tell when it ends, whether it loops.
struct SoundRequest {
  std::u16string path;
  // Told "sound" when the sound ends; null tells nobody.
  ICompletionTarget* target = nullptr;
  bool loop = false;
};

// One of the channels: the sound it plays and the voice that holds its samples.
struct SoundChannel {
  // The sound the channel plays; none while idle.
  std::unique_ptr<SoundRequest> request;
  // None while idle, and none when the file would not load.
  std::unique_ptr<platform::IVoice> voice;
  // Held by PauseAll. Only a playing channel is held, so a paused one has
  // its request and its voice.
  bool paused = false;
  // Music follows the Music setting, everything else the Sound setting.
  bool music = false;
};

// The volume, in hundredths of a decibel, of a setting level 0 to 10; levels
// outside are taken as the nearest end.
int VolumeOfLevel(int level);

// Plays the game's sounds and music from WAV files in the archives, each on
// one of ten channels, at the volume of the Music or Sound setting.
class CSoundManager {
 public:
  CSoundManager();
  virtual ~CSoundManager();
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // 0 when the device is there; without one the game runs silent.
  int Init(platform::IAudioDevice* device);

  // Plays an archive file on the first free channel. False when the archives
  // have no such file or every channel is taken; true otherwise, even when
  // the file turns out not to be playable (its channel ends at the next update).
  bool Play(std::u16string_view path, bool loop, ICompletionTarget* target);
  // Stops the first channel whose sound's path contains the text.
  void Stop(std::u16string_view text);
  // Whether some channel holds a sound whose path contains the text.
  bool IsPlaying(std::u16string_view text) const;
  // Stops the looping music that the scene does not play: every music
  // channel playing a looping sound whose path isSceneMusic refuses.
  void StopForeignMusic(const std::function<bool(std::u16string_view path)>& isSceneMusic);
  // Once per frame: reports and frees the channels whose sound has ended.
  void Update(float dt);
  // Sets every loaded channel's volume from the current settings.
  void ApplyVolumes();
  // While the game is in the background: every playing channel holds where it is.
  void PauseAll();
  // Back in the foreground: every held sound plays on, looping as it was started.
  void ResumeAll();
  void StopAll();
  bool IsChannelPlaying(std::size_t channel) const;

  // The event engine that goes calls this, so no report reaches it afterwards.
  void ForgetTarget(const ICompletionTarget* target);

  const SoundChannel& Channel(std::size_t channel) const { return channels_.at(channel); }

 private:
  void LoadChannel(std::size_t channel, std::u16string_view path);
  void StartChannel(std::size_t channel, bool loop);
  void SetChannelVolume(std::size_t channel);
  void ResetChannel(std::size_t channel);
  // Resets the channel and tells its sound's target that the sound is over.
  void EndChannel(std::size_t channel);

  platform::IAudioDevice* device_ = nullptr;
  std::array<SoundChannel, kSoundChannels> channels_;
};

extern CSoundManager* gSoundManager;
