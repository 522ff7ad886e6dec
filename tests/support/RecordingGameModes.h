#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/modes/GameModes.h"
#include "engine/modes/Puzzle.h"
#include "tests/support/ScopedCreators.h"
#include "tests/support/TownGameAnswers.h"

// What the recording game modes were asked, in order: "made WORD",
// "deleted WORD", "action WORD a|b|c", "test WORD name", "refresh WORD".
inline std::vector<std::u16string>& GameModeCalls() {
  static std::vector<std::u16string> calls;
  return calls;
}

// A game mode that records its life and the script's calls; TestAction holds
// for the name "yes". With the town's mode number it is the town.
class RecordingGameMode : public CPuzzle, public TownGameAnswers {
 public:
  RecordingGameMode(std::u16string_view word, std::uint16_t modeNumber) : CPuzzle(modeNumber), word_(word) {
    GameModeCalls().push_back(u"made " + word_);
  }
  ~RecordingGameMode() override { GameModeCalls().push_back(u"deleted " + word_); }

  void OnAction(std::u16string_view name, std::u16string_view arg1, std::u16string_view arg2) override {
    GameModeCalls().push_back(u"action " + word_ + u" " + std::u16string(name) + u"|" + std::u16string(arg1) + u"|" +
                              std::u16string(arg2));
  }
  bool TestAction(std::u16string_view name) override {
    GameModeCalls().push_back(u"test " + word_ + u" " + std::u16string(name));
    return name == u"yes";
  }
  void Refresh() override { GameModeCalls().push_back(u"refresh " + word_); }
  ITownGame* AsTownGame() override { return ModeNumber() == kTownMode ? this : nullptr; }

  const std::u16string& Word() const { return word_; }

 private:
  std::u16string word_;
};

// Puts recording modes in place of the five game modes while it lives, each
// with its game's mode number, and puts the old creators back after.
class ScopedRecordingGameModes {
 public:
  ScopedRecordingGameModes() { GameModeCalls().clear(); }
  ~ScopedRecordingGameModes() { DeleteCurrentGameMode(); }

 private:
  struct Mode {
    std::u16string_view word;
    std::uint16_t number;
  };
  static constexpr std::array<Mode, 5> kModes = {{{u"splash", CPuzzle::kOtherMode},
                                                  {u"quillhaven", CPuzzle::kTownMode},
                                                  {u"mainmenu", CPuzzle::kOtherMode},
                                                  {u"intro", CPuzzle::kIntroMode},
                                                  {u"achieve", CPuzzle::kOtherMode}}};
  using Creators = ScopedCreators<std::u16string_view, GameModeCreator>;

  template <size_t I>
  static std::unique_ptr<CPuzzle> Make() {
    return std::make_unique<RecordingGameMode>(kModes[I].word, kModes[I].number);
  }
  template <size_t... I>
  static Creators Install(std::index_sequence<I...>) {
    return {SetGameModeCreator, {{kModes[I].word, &Make<I>}...}};
  }

  Creators creators_ = Install(std::make_index_sequence<kModes.size()>());
};
