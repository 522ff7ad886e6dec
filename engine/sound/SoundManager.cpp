/*
 * Plays archive sounds on a fixed set of channels and tells whoever asked when a sound is over.
 * Play puts a request into a free channel, loads the file into a voice and starts it; Update later
 * finds the voice stopped and ends the channel, which reports to the target. A request without a
 * playing voice therefore means a finished sound, unless the channel is paused. A file that fails
 * to load ends the same way, so its target is still told.
 */
#include "engine/sound/SoundManager.h"

#include <algorithm>

#include "engine/core/AppState.h"
#include "engine/core/DebugLog.h"
#include "engine/resources/ArchiveFile.h"
#include "engine/resources/ArchiveManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/script/CompletionTarget.h"
#include "engine/sound/WaveFile.h"

CSoundManager* gSoundManager = nullptr;

int VolumeOfLevel(int level) {
  constexpr int kLowest = 0;
  constexpr int kHighest = 10;
  // Each level below full is 2.5 dB quieter, and the lowest is silence.
  constexpr int kStep = 250;
  level = std::clamp(level, kLowest, kHighest);
  // Silence needs its own case: the formula below would give -2500 for level 0, which is quiet but
  // still a sound.
  if (level == kLowest) {
    return platform::kVolumeSilence;
  }
  if (level == kHighest) {
    return platform::kVolumeFull;
  }
  // Level 9 gives 9 * 250 - 2500 = -250, and level 1 gives -2250.
  return level * kStep - kHighest * kStep;
}

CSoundManager::CSoundManager() { gSoundManager = this; }

CSoundManager::~CSoundManager() {
  // Channels are reset rather than ended, so no target is called while the manager is being
  // destroyed.
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    ResetChannel(channel);
  }
  // Another manager may have taken over the global pointer since; then it stays.
  if (gSoundManager == this) {
    gSoundManager = nullptr;
  }
}

int CSoundManager::Init(platform::IAudioDevice* device) {
  device_ = device;
  // Without a device Play still takes a channel, and the next Update frees it and tells the
  // target.
  if (device_ == nullptr) {
    DebugLog(u"Sound: no sound device");
    return -1;
  }
  return 0;
}

bool CSoundManager::Play(std::u16string_view path, bool loop, ICompletionTarget* target) {
  if (gArchiveManager == nullptr || !gArchiveManager->FileExists(path)) {
    DebugLog(u"Sound %s not found", path);
    if (gArchiveManager != nullptr) {
      ReportAssetProblem(AssetProblem::kMissingFile, path);
    }
    return false;
  }
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    SoundChannel& slot = channels_[channel];
    // A paused channel is not playing but still has its request, so it is not handed out.
    if (slot.request || IsChannelPlaying(channel)) {
      continue;
    }
    // The request goes in before the load and stays even when that fails, because Update ends only
    // channels that have one.
    slot.request = std::make_unique<SoundRequest>(SoundRequest{std::u16string(path), target, loop});
    // ResetChannel leaves this flag as it was, so it is set afresh for each sound.
    slot.music = ContainsNoCase(path, u"music");
    LoadChannel(channel, path);
    StartChannel(channel, loop);
    return true;
  }
  DebugLog(u"Sound %s: every channel is taken", path);
  return false;
}

void CSoundManager::LoadChannel(std::size_t channel, std::u16string_view path) {
  SoundChannel& slot = channels_[channel];
  if (slot.voice) {
    slot.voice->Stop();
    slot.voice.reset();
  }
  const std::unique_ptr<ArchiveFile> file = ArchiveFile::Open(path);
  if (!file) {
    DebugLog(u"Sound %s cannot be read", path);
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
    return;
  }
  const std::optional<WaveData> wave = ParseWave(file->Bytes());
  if (!wave) {
    DebugLog(u"Sound %s holds no RIFF WAV sound", path);
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
    return;
  }
  if (wave->formatTag != kWaveFormatPcm) {
    DebugLog(u"Sound %s: format %d is not PCM", path, wave->formatTag);
    ReportAssetProblem(AssetProblem::kUnreadableFile, path);
    return;
  }
  if (device_ == nullptr) {
    return;
  }
  // The voice keeps its own converted copy; the file image goes with this call.
  slot.voice = device_->CreateVoice(wave->format, wave->samples);
  if (!slot.voice) {
    DebugLog(u"Sound %s cannot be played", path);
  }
}

void CSoundManager::StartChannel(std::size_t channel, bool loop) {
  SoundChannel& slot = channels_[channel];
  if (!slot.voice) {
    return;
  }
  // ResumeAll starts the voice without this rewind, so that a held sound goes on from where it
  // stopped.
  slot.voice->SetPosition(0);
  SetChannelVolume(channel);
  slot.voice->Play(loop);
}

void CSoundManager::SetChannelVolume(std::size_t channel) {
  SoundChannel& slot = channels_[channel];
  if (slot.voice) {
    slot.voice->SetVolume(VolumeOfLevel(slot.music ? gSettings.music : gSettings.sound));
  }
}

// Frees the channel without telling anyone. The paused flag must go together with the request and
// the voice, since ResumeAll uses both unchecked on a paused channel.
void CSoundManager::ResetChannel(std::size_t channel) {
  SoundChannel& slot = channels_[channel];
  slot.request.reset();
  if (slot.voice) {
    slot.voice->Stop();
    slot.voice.reset();
  }
  slot.paused = false;
}

void CSoundManager::EndChannel(std::size_t channel) {
  // Read before the reset, which destroys the request that holds it.
  ICompletionTarget* target = channels_[channel].request ? channels_[channel].request->target : nullptr;
  // Freed first: the report may start the next command, which may want a channel.
  ResetChannel(channel);
  if (target != nullptr) {
    target->EventDone(u"sound");
  }
}

void CSoundManager::Stop(std::u16string_view text) {
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    const SoundChannel& slot = channels_[channel];
    if (slot.request && ContainsNoCase(slot.request->path, text)) {
      // A "sound" command that waits for it would otherwise wait for good.
      EndChannel(channel);
      return;
    }
  }
}

bool CSoundManager::IsPlaying(std::u16string_view text) const {
  return std::any_of(channels_.begin(), channels_.end(), [text](const SoundChannel& slot) {
    return slot.request && ContainsNoCase(slot.request->path, text);
  });
}

void CSoundManager::StopForeignMusic(const std::function<bool(std::u16string_view path)>& isSceneMusic) {
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    const SoundChannel& slot = channels_[channel];
    // With an empty isSceneMusic all looping music that is playing ends. Paused channels are
    // passed over, because their voices are stopped.
    if (slot.music && slot.request && slot.request->loop && IsChannelPlaying(channel) &&
        !(isSceneMusic && isSceneMusic(slot.request->path))) {
      EndChannel(channel);
    }
  }
}

void CSoundManager::Update(float) {
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    const SoundChannel& slot = channels_[channel];
    // The paused test keeps held sounds alive: their voices are stopped too and would otherwise
    // count as ended.
    if (slot.request && !slot.paused && !IsChannelPlaying(channel)) {
      EndChannel(channel);
    }
  }
}

void CSoundManager::ApplyVolumes() {
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    SetChannelVolume(channel);
  }
}

// Only playing channels are held: one whose sound has already ended (and
// that the mixer has rewound) must end at the next update, not play again.
void CSoundManager::PauseAll() {
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    if (IsChannelPlaying(channel)) {
      SoundChannel& slot = channels_[channel];
      slot.voice->Stop();
      slot.paused = true;
    }
  }
}

void CSoundManager::ResumeAll() {
  for (SoundChannel& slot : channels_) {
    if (slot.paused) {
      slot.voice->Play(slot.request->loop);
      slot.paused = false;
    }
  }
}

void CSoundManager::StopAll() {
  // Ending rather than resetting means that targets waiting for a sound are told; an idle channel
  // has no target to tell.
  for (std::size_t channel = 0; channel < kSoundChannels; ++channel) {
    EndChannel(channel);
  }
}

bool CSoundManager::IsChannelPlaying(std::size_t channel) const {
  const SoundChannel& slot = channels_.at(channel);
  // A looping voice is a playing one.
  return slot.voice && slot.voice->IsPlaying();
}

void CSoundManager::ForgetTarget(const ICompletionTarget* target) {
  for (SoundChannel& slot : channels_) {
    if (slot.request && slot.request->target == target) {
      // Only the report is dropped; the sound plays on and its channel is freed as usual.
      slot.request->target = nullptr;
    }
  }
}
