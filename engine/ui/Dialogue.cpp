#include "engine/ui/Dialogue.h"

#include <algorithm>

#include "engine/core/DebugLog.h"
#include "engine/modes/TownGame.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DObject.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/Keys.h"
#include "engine/ui/PopupManager.h"

CDialogue* gDialogue = nullptr;

namespace {

constexpr std::u16string_view kPortraitFolder = u"scenes\\characters\\";
constexpr std::u16string_view kPortraitEnding = u".png";

using State = PortraitSlot::State;

// The speaker's portrait comes up from nothing.
void FadeIn(PortraitSlot& slot, C2DObject* portrait) {
  slot.state = State::kFadingIn;
  slot.previousPortrait = nullptr;
  slot.portrait = portrait;
}

}  // namespace

CDialogue::CDialogue() { gDialogue = this; }

void CDialogue::AddCodeRequests(CodeRequests& requests) {
  requests.AddArchiveFiles(u"the dialogue box", {kDialogueFile});
  requests.AddImages(u"the dialogue box", {kTextBoxImage, kArrowImage});
}

CDialogue::~CDialogue() {
  if (gDialogue == this) {
    gDialogue = nullptr;
  }
}

void CDialogue::Start(std::u16string_view conversationId) {
  const auto lines = LoadConversation(conversationId);
  if (!lines) {
    return;
  }
  const std::u16string& speaker = lines->front().speaker;
  PortraitSlot& slot = slots_[kCurrentSlot];
  if (!active_ || slot.state == State::kHidden || slot.state == State::kFadingOut) {
    // A fade-out under way gives way to the new conversation: its end would
    // close the box on the conversation just begun.
    FadeIn(slot, GetPortrait(speaker));
  } else if (EqualsNoCase(slot.speakerId, speaker)) {
    // The same face stays, or its fade goes on.
  } else if (slot.state == State::kShown) {
    ChangeSpeaker(slot, speaker);
  } else {
    // A fade under way goes on with the new speaker's face.
    slot.portrait = GetPortrait(speaker);
  }
  Show(*lines, 0);
}

void CDialogue::Resume(std::u16string_view conversationId, int index) {
  const auto lines = LoadConversation(conversationId);
  if (!lines) {
    return;
  }
  const int count = static_cast<int>(lines->size());
  if (index < 0 || index >= count) {
    // A script that waits for this conversation must get a line to click past.
    if (!ScriptWaitsForDialogue()) {
      ShowNothing();
      return;
    }
    index = std::clamp(index, 0, count - 1);
  }
  FadeIn(slots_[kCurrentSlot], GetPortrait((*lines)[static_cast<size_t>(index)].speaker));
  Show(*lines, index);
}

std::optional<std::vector<DialogueTableLine>> CDialogue::LoadConversation(std::u16string_view conversationId) {
  conversationId_ = conversationId;
  currentLine_ = kNoLine;
  auto lines = ReadConversation(conversationId);
  if (!lines || lines->empty()) {
    ShowNothing();
    return std::nullopt;
  }
  return lines;
}

void CDialogue::Show(const std::vector<DialogueTableLine>& lines, int index) {
  TakeLines(lines);
  index_ = index;
  currentLine_ = index;
  PortraitSlot& slot = slots_[kCurrentSlot];
  slot.speakerId = CurrentLine()->speakerId;
  slot.progress = 0.0f;
  active_ = true;
  reportPending_ = false;
  MakeBoxImages();
}

void CDialogue::TakeLines(const std::vector<DialogueTableLine>& lines) {
  lines_.clear();
  for (const DialogueTableLine& line : lines) {
    DialogueLine& taken = lines_.emplace_back();
    taken.text = line.text;
    taken.speakerId = line.speaker;
    if (gInterfaceManager != nullptr) {
      gInterfaceManager->GetInterfaceText(line.speaker, taken.speakerName);
    }
  }
}

void CDialogue::ShowNothing() {
  DebugLog(u"CDialogue: conversation \"%s\" has no line to show", conversationId_);
  Close(Saving::kWithoutSaving);
  // An open, empty box would hold the town's clock, and a script waiting for
  // the conversation would wait for good: the script hears that it is over.
  reportPending_ = true;
}

void CDialogue::FadeOutPortrait() {
  if (active_) {
    slots_[kCurrentSlot].state = State::kFadingOut;
  }
}

void CDialogue::Close(Saving saving) {
  active_ = false;
  lines_.clear();
  currentLine_ = kNoLine;
  PortraitSlot& slot = slots_[kCurrentSlot];
  slot.state = State::kHidden;
  slot.previousPortrait = nullptr;
  reportPending_ = false;
  if (saving == Saving::kSave) {
    SaveState();
  }
}

void CDialogue::Advance() {
  const int count = static_cast<int>(lines_.size());
  // Past the last line the index stops one beyond it: every further click is the end again.
  index_ = std::min(index_ + 1, count);
  if (index_ >= count) {
    // The last line stays on screen until the script clears it.
    Tell(kEventDialogueFinished);
    return;
  }
  currentLine_ = index_;
  const std::u16string& speaker = CurrentLine()->speakerId;
  PortraitSlot& slot = slots_[kCurrentSlot];
  if (!EqualsNoCase(speaker, slot.speakerId)) {
    ChangeSpeaker(slot, speaker);
  }
  if (!HasNextLine()) {
    Tell(kEventDialogueTextFinished);
  }
}

void CDialogue::ChangeSpeaker(PortraitSlot& slot, std::u16string_view speakerId) {
  slot.state = State::kChangingSpeaker;
  slot.progress = 0.0f;
  slot.previousPortrait = slot.portrait;
  slot.portrait = GetPortrait(speakerId);
  slot.speakerId = speakerId;
}

void CDialogue::OnMouseDown(std::int16_t, std::int16_t) {
  // A portrait fading out after "dialogue clear" takes the box with it: a
  // click must not turn that into a change of speaker and keep the box open.
  if (active_ && CurrentLine() != nullptr && Slot().state != State::kFadingOut && IsWaitingForInput()) {
    Advance();
  }
}

void CDialogue::OnKey(std::uint16_t key) {
  if (key == kSpaceCode) {
    OnMouseDown(0, 0);
  }
}

bool CDialogue::HasNextLine() const { return index_ + 1 < static_cast<int>(lines_.size()); }

bool CDialogue::IsWaitingForInput() const {
  if (HasNextLine()) {
    return true;
  }
  const ITownGame* town = CurrentTownGame();
  return town != nullptr && town->GetScriptWaitEvent() == kEventDialogueFinished;
}

bool CDialogue::ScriptWaitsForDialogue() {
  const ITownGame* town = CurrentTownGame();
  if (town == nullptr) {
    return false;
  }
  const std::int32_t event = town->GetScriptWaitEvent();
  return event == kEventDialogueTextFinished || event == kEventDialogueFinished;
}

void CDialogue::Tell(std::int32_t event) const {
  if (ITownGame* town = CurrentTownGame()) {
    town->OnDialogueEvent(event);
  }
}

const DialogueLine* CDialogue::CurrentLine() const {
  return currentLine_ == kNoLine ? nullptr : &lines_[static_cast<size_t>(currentLine_)];
}

void CDialogue::Update(float dt) {
  // A box up holds the fades, and the script's events with them.
  if (PopupBoxActive()) {
    return;
  }
  if (reportPending_) {
    reportPending_ = false;
    Tell(kEventDialogueTextFinished);
    Tell(kEventDialogueFinished);
  }
  if (!active_) {
    return;
  }
  for (PortraitSlot& slot : slots_) {
    if (!slot.IsFading()) {
      continue;
    }
    slot.progress += kFadeRate * dt;
    if (slot.progress < 1.0f) {
      continue;
    }
    slot.progress = 0.0f;
    if (slot.state == State::kFadingOut) {
      slot.state = State::kHidden;
      Close(Saving::kSave);
    } else {
      slot.state = State::kShown;
      slot.previousPortrait = nullptr;
    }
  }
}

C2DObject* CDialogue::GetPortrait(std::u16string_view speakerId) {
  const std::u16string path =
      std::u16string(kPortraitFolder) + std::u16string(speakerId) + std::u16string(kPortraitEnding);
  std::unique_ptr<C2DObject>& portrait = portraits_[FoldAZ(path)];
  if (!portrait) {
    portrait = MakeImage(path);
  }
  return portrait.get();
}

void CDialogue::MakeBoxImages() {
  if (!textBox_) {
    textBox_ = MakeImage(kTextBoxImage);
  }
  if (!arrow_) {
    arrow_ = MakeImage(kArrowImage);
  }
}

template <typename Call>
void CDialogue::ForEachImage(Call call) {
  for (const auto& [path, portrait] : portraits_) {
    call(*portrait);
  }
  for (C2DObject* image : {textBox_.get(), arrow_.get()}) {
    if (image != nullptr) {
      call(*image);
    }
  }
}

void CDialogue::OnLostDevice() {
  ForEachImage([](C2DObject& image) { image.OnLostDevice(); });
}

void CDialogue::OnResetDevice() {
  ForEachImage([](C2DObject& image) { image.OnResetDevice(); });
}
