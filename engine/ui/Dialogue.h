#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/DialogueTable.h"
#include "platform/Rect.h"

class C2DObject;
class CodeRequests;
class ITownGame;

// One line of the conversation shown.
struct DialogueLine {
  std::u16string text;
  // The interface text whose key is the speaker id.
  std::u16string speakerName;
  // Also the name of the speaker's portrait file.
  std::u16string speakerId;
};

// A place for a speaker's portrait, which fades in, out, or over to the next
// speaker's. The portraits belong to the dialogue's cache.
struct PortraitSlot {
  enum class State : std::uint8_t {
    kHidden,
    kShown,
    kFadingIn,
    kFadingOut,
    // The previous portrait fades out while the new one fades in.
    kChangingSpeaker,
  };

  std::u16string speakerId;
  C2DObject* previousPortrait = nullptr;
  C2DObject* portrait = nullptr;
  State state = State::kHidden;
  // 0 to 1 through the running fade.
  float progress = 0.0f;

  bool IsFading() const { return state >= State::kFadingIn; }
};

// The conversations of the story and the tutorial: a text box at the bottom
// of the screen with the speaker's name, the line and a continue arrow, and
// the speaker's portrait at the bottom left. The "dialogue" command starts a
// conversation and "dialogue clear" fades it out; the player goes from line to
// line with a click or Space. While the town is the game mode the box tells
// its level script when the last line shows and when the player has gone past
// it, and keeps its place in the store for a level saved in the middle.
class CDialogue {
 public:
  // Close's choice.
  enum class Saving { kSave, kWithoutSaving };

  static constexpr std::u16string_view kTextBoxImage = u"interface\\text_box.png";
  static constexpr std::u16string_view kArrowImage = u"interface\\text_arrow.png";
  // Where the portrait, the box and its arrow stand.
  static constexpr float kPortraitX = 0.0f;
  static constexpr float kPortraitY = 460.0f;
  static constexpr float kTextBoxX = 155.0f;
  static constexpr float kTextBoxY = 495.0f;
  static constexpr float kArrowX = 585.0f;
  static constexpr float kArrowY = 604.0f;
  // The line's text wraps in here; the name stands 20 pixels above it.
  static constexpr platform::Rect kTextRect{167, 525, 642, 632};
  static constexpr float kNameX = 167.0f;
  static constexpr float kNameY = 505.0f;
  static constexpr int kFont = 10;
  static constexpr int kColour = 1;
  // The text box is never quite opaque, and stands at this while the speaker changes.
  static constexpr int kTextBoxAlpha = 224;
  // A fade takes half a second.
  static constexpr float kFadeRate = 2.0f;

  CDialogue();
  virtual ~CDialogue();
  CDialogue(const CDialogue&) = delete;
  CDialogue& operator=(const CDialogue&) = delete;

  // What it asks for of its own accord (engine/resources/CodeRequests.h): the
  // dialogue file, and the box and its arrow, which every conversation shows.
  static void AddCodeRequests(CodeRequests& requests);

  // Shows the conversation's first line, its speaker's portrait fading in, or
  // changing over from the speaker already shown.
  void Start(std::u16string_view conversationId);
  // Shows the line of that index (from 0), its portrait fading in. While the
  // level script waits for the box, an index outside the conversation shows
  // its nearest line.
  void Resume(std::u16string_view conversationId, int index);
  // "dialogue clear": the portrait fades out, and the box closes at its end.
  void FadeOutPortrait();
  // The box goes with its lines and its portrait; with kSave its state goes
  // into the store.
  void Close(Saving saving);
  // The next line, from a click: the level script hears of the last line
  // reached and of the player going past it.
  void Advance();
  // The left click, wherever it is, and the keys: Space is a click. A click
  // counts while a line shows, the portrait is not fading out for good, and
  // the box waits for one.
  void OnMouseDown(std::int16_t x, std::int16_t y);
  void OnKey(std::uint16_t key);
  // Another line follows, or the town's level script waits for the player to
  // go past the last one.
  bool IsWaitingForInput() const;
  bool HasNextLine() const;

  // The fades, while no pop-up box is up; and the events of a request that
  // showed nothing.
  void Update(float dt);
  // The portrait, then the box with the line, while the box is open.
  void Render();
  void DrawPortrait();

  // The box's place in the store, under the sandbox level's number (0 in the
  // campaign): for the town's level save, and when the box closes.
  void SaveState();
  void RestoreState();

  void OnLostDevice();
  void OnResetDevice();

  // The speaker's portrait, "scenes\characters\<speaker id>.png", loaded at
  // the first request and kept, also when there is no such file (it then draws nothing).
  C2DObject* GetPortrait(std::u16string_view speakerId);

  // The clock and the lots of the town hold their timers while this holds.
  bool IsActive() const { return active_; }
  const std::u16string& ConversationId() const { return conversationId_; }
  const std::vector<DialogueLine>& Lines() const { return lines_; }
  // May stand one past the last line once the player has gone past it.
  int CurrentIndex() const { return index_; }
  // Null when no line shows.
  const DialogueLine* CurrentLine() const;
  const PortraitSlot& Slot() const { return slots_[kCurrentSlot]; }
  // The portrait's alpha as last drawn.
  int BoxAlpha() const { return boxAlpha_; }

 private:
  // Only the first slot is ever used.
  static constexpr size_t kCurrentSlot = 0;

  // The conversation's lines; nothing, and the box shows nothing, when it has none.
  std::optional<std::vector<DialogueTableLine>> LoadConversation(std::u16string_view conversationId);
  // The lines become the box's, the one of the index shown with its speaker's
  // portrait from the start of its fade.
  void Show(const std::vector<DialogueTableLine>& lines, int index);
  // The lines of the conversation, each with its speaker's name.
  void TakeLines(const std::vector<DialogueTableLine>& lines);
  // A request that shows no line: the box closes and tells the level script,
  // at its next update, that the conversation is over.
  void ShowNothing();
  void ChangeSpeaker(PortraitSlot& slot, std::u16string_view speakerId);
  void MakeBoxImages();
  void Tell(std::int32_t event) const;
  // Every cached portrait, then the box and its arrow, those that exist.
  template <typename Call>
  void ForEachImage(Call call);
  // The level script waits for the last line or the end of a conversation.
  static bool ScriptWaitsForDialogue();
  // The store's number for this level: the sandbox level's, else 0.
  static std::int32_t SaveNumber(const ITownGame* town);

  bool active_ = false;
  std::u16string conversationId_;
  std::vector<DialogueLine> lines_;
  int index_ = 0;
  // The line shown, an index into lines_; kNoLine when none.
  static constexpr int kNoLine = -1;
  int currentLine_ = kNoLine;
  std::array<PortraitSlot, 2> slots_;
  int boxAlpha_ = 0;
  // By folded file path.
  std::map<std::u16string, std::unique_ptr<C2DObject>> portraits_;
  std::unique_ptr<C2DObject> textBox_;
  std::unique_ptr<C2DObject> arrow_;
  // A request that showed nothing still owes the script its two events.
  bool reportPending_ = false;
};

extern CDialogue* gDialogue;
