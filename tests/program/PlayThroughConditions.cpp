// The named conditions on the game that a play-through waits for.
#include <array>
#include <span>
#include <string>
#include <utility>

#include "desk/ScoreBox.h"
#include "engine/modes/MainMenuPuzzle.h"
#include "engine/modes/Puzzle.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/program/PlayThroughParts.h"
#include "town/GameEvents.h"
#include "town/Lot.h"
#include "town/Quillhaven.h"
#include "town/TokenVocabulary.h"

namespace playthrough {

namespace {

using Words = std::span<const std::string>;

// False while no scene is loaded, so a wait can begin before the first scene.
bool InScene(std::u16string_view path) {
  return gCurrentScene != nullptr && EqualsNoCase(gCurrentScene->SceneName(), path);
}

// Faded in and taking the player's input.
bool Settled() { return gInterfaceManager != nullptr && gInterfaceManager->IsInputAllowed(); }

// Without a popup manager this is false, not true: a wait for "no box" holds only once boxes could
// be shown.
bool NoBox() { return gPopupManager != nullptr && !gPopupManager->IsActive(); }

// A condition on the town while one runs.
Condition OnTown(std::function<bool(CQuillhaven&)> test) {
  // The town is looked up anew at each look instead of being kept, since the condition is made
  // when the script is read and tested later, when another town or none may be running.
  return [test = std::move(test)](Screen&) {
    CQuillhaven* town = Town();
    return town != nullptr && test(*town);
  };
}

// The id is not checked when the script is read, as the lots are known only from the running town.
// An id that the town lacks leaves the condition false.
Condition OnLot(std::int32_t id, std::function<bool(const CLot&)> test) {
  return OnTown([id, test = std::move(test)](CQuillhaven& town) {
    const auto found = town.lotsById.find(id);
    return found != town.lotsById.end() && test(*found->second);
  });
}

// A condition's words: the fixed words, then arguments; each argument word
// is read by the maker, which returns nullptr when one does not fit.
struct ConditionForm {
  // An empty second word means that the form has just one fixed word.
  std::array<std::string_view, 2> fixed;
  std::size_t arguments;
  std::string_view usage;
  // Gets the argument words alone. They are a view of the caller's strings, so the condition must
  // keep parsed values or copies, not the span.
  Condition (*make)(Words arguments);
};

// The path is built once, on reading: "scene office" waits for scenes\office.qvf. Settled is
// needed too, because the scene can already be current while it takes no input yet.
Condition Scene(Words a) {
  const std::u16string path = u"scenes\\" + FromUtf8(a[0]) + u".qvf";
  return [path](Screen&) { return InScene(path) && Settled(); };
}

// "district 3" waits for scenes\district3.qvf, with its town running and input allowed.
Condition District(Words a) {
  const auto district = Number(a[0]);
  if (!district) {
    return nullptr;
  }
  const std::u16string path = FormatW(u"scenes\\district%d.qvf", *district);
  return [path](Screen&) { return InScene(path) && Town() != nullptr && Settled(); };
}

Condition Level(Words a) {
  const auto level = Number(a[0]);
  if (!level) {
    return nullptr;
  }
  return OnTown([level = *level](CQuillhaven& town) { return town.ivars[iLevel] == level && Settled(); });
}

Condition Box(Words a) {
  const auto type = BoxType(a[0]);
  if (!type) {
    return nullptr;
  }
  return [type = *type](Screen&) { return BoxIsUp(type); };
}

Condition Day(Words a) {
  const auto day = Number(a[0]);
  if (!day) {
    return nullptr;
  }
  // At least the day, not exactly it: days may pass between two looks, so "day 5" still holds when
  // the first look comes on day 6.
  return OnTown([day = *day](CQuillhaven& town) { return town.GetCurrentDay() >= day; });
}

Condition LotIdle(Words a) {
  const auto id = Number(a[0]);
  return id ? OnLot(*id, [](const CLot& lot) { return lot.IsIdle(); }) : nullptr;
}

Condition LotEmpty(Words a) {
  const auto id = Number(a[0]);
  // Empty alone is not enough; the lot must be idle as well, as in LotHolds.
  return id ? OnLot(*id, [](const CLot& lot) { return lot.IsIdle() && lot.IsEmpty(); }) : nullptr;
}

// The word "holds" stands after the id, so it cannot be one of the form's leading fixed words and
// is checked here as a[1].
Condition LotHolds(Words a) {
  const auto id = Number(a[0]);
  const auto structure = TokenNumber(kStructureTokens, 1, a[2]);
  if (!id || !structure || a[1] != "holds") {
    return nullptr;
  }
  return OnLot(*id, [structure = *structure](const CLot& lot) {
    return lot.IsIdle() && lot.GetStructure() == structure;
  });
}

Condition GoalsLeft(Words a) {
  const auto left = Number(a[0]);
  return left ? OnTown([left = *left](CQuillhaven& town) { return town.ivars[iGoalsLeft] == left; }) : nullptr;
}

// Goals are numbered from 1 in scripts: "goal 1 met" looks at index 0. Zero and negative numbers
// are refused here, before the subtraction; a number above the town's goal count passes and leaves
// the condition false.
Condition GoalMet(Words a) {
  const auto goal = Number(a[0]);
  if (!goal || *goal < 1 || a[1] != "met") {
    return nullptr;
  }
  return OnTown([index = static_cast<std::size_t>(*goal - 1)](CQuillhaven& town) {
    return index < town.goals.size() && town.goals[index].achieved;
  });
}

// The range check keeps the number within the token table before it is turned into an unsigned
// index; a negative one would otherwise become a huge index.
Condition Researched(Words a) {
  const auto tech = TokenNumber(kGreenTechTokens, 0, a[0]);
  if (!tech || *tech < 0 || static_cast<std::size_t>(*tech) >= kGreenTechTokens.size()) {
    return nullptr;
  }
  return OnTown([tech = static_cast<std::size_t>(*tech)](CQuillhaven& town) { return town.greenTechResearched[tech] != 0; });
}

Condition Bought(Words a) {
  const auto upgrade = TokenNumber(kDistrictUpgradeTokens, 0, a[0]);
  if (!upgrade || *upgrade < 0 || static_cast<std::size_t>(*upgrade) >= kDistrictUpgradeTokens.size()) {
    return nullptr;
  }
  return OnTown([upgrade = static_cast<std::size_t>(*upgrade)](CQuillhaven& town) {
    return town.districtUpgradeBought[upgrade] != 0;
  });
}

Condition Button(Words a) {
  const auto button = TokenNumber(kButtonTokens, 0, a[0]);
  if (!button) {
    return nullptr;
  }
  // Holds while the button has a place on the desk, asked again at each look.
  return [button = *button](Screen&) { return DeskButtonPlace(button).has_value(); };
}

Condition ScoreCounted(Words) {
  return [](Screen&) {
    // The current box is fetched only once BoxIsUp has found the score box, and a box of another
    // class gives null, which counts as not done.
    const auto* box = BoxIsUp(kScoreBox) ? dynamic_cast<const CScoreBox*>(gPopupManager->CurrentBox()) : nullptr;
    return box != nullptr && box->GetState() == CScoreBox::kDone;
  };
}

// Rows are tried from the top. "level won" fits both level rows in word count, so its own row
// stands before the one that takes a number. Rows with the same first word are otherwise told
// apart by length: "lot 5 idle" has three words, "lot 5 holds PRE_FAB_HOME_1" four. The array size
// must grow with a new row.
constexpr std::array<ConditionForm, 20> kForms = {{
    {{"main", "menu"}, 0, "main menu",
     [](Words) -> Condition {
       return [](Screen&) { return dynamic_cast<CMainMenuPuzzle*>(gPuzzle) != nullptr && Settled() && NoBox(); };
     }},
    {{"map", ""}, 0, "map",
     [](Words) -> Condition { return [](Screen&) { return InScene(u"scenes\\node1_map.qvf") && Settled(); }; }},
    {{"scene", ""}, 1, "scene <name>", Scene},
    {{"district", ""}, 1, "district <number>", District},
    {{"level", "won"}, 0, "level won",
     [](Words) -> Condition { return OnTown([](CQuillhaven& town) { return town.bvars[bLevelFinished]; }); }},
    {{"level", ""}, 1, "level <number>", Level},
    {{"no", "box"}, 0, "no box", [](Words) -> Condition { return [](Screen&) { return NoBox(); }; }},
    {{"box", ""}, 1, "box <name>", Box},
    {{"talk", ""}, 0, "talk",
     [](Words) -> Condition {
       return [](Screen&) { return gDialogue != nullptr && gDialogue->IsActive() && gDialogue->CurrentLine() != nullptr; };
     }},
    {{"prompt", ""}, 0, "prompt",
     [](Words) -> Condition {
       return OnTown([](CQuillhaven& town) { return town.GetScriptWaitEvent() == EVENT_CLICK; });
     }},
    {{"input", ""}, 0, "input",
     [](Words) -> Condition { return OnTown([](CQuillhaven& town) { return town.bvars[bInputEnabled]; }); }},
    {{"day", ""}, 1, "day <number>", Day},
    {{"lot", ""}, 2, "lot <id> idle|empty", [](Words a) -> Condition {
       // Another last word gives nullptr, which ReadCondition reports as not fitting.
       return a[1] == "idle" ? LotIdle(a) : a[1] == "empty" ? LotEmpty(a) : nullptr;
     }},
    {{"lot", ""}, 3, "lot <id> holds <STRUCTURE>", LotHolds},
    {{"goals", "left"}, 1, "goals left <number>", GoalsLeft},
    {{"goal", ""}, 2, "goal <number> met", GoalMet},
    {{"researched", ""}, 1, "researched <GREENTECH>", Researched},
    {{"bought", ""}, 1, "bought <DISTRICT_UPGRADE>", Bought},
    {{"button", ""}, 1, "button <BUTTON>", Button},
    {{"score", "counted"}, 0, "score counted", ScoreCounted},
}};

std::size_t FixedCount(const ConditionForm& form) { return form.fixed[1].empty() ? 1 : 2; }

// The word count must be exact: "goals left 2" is two fixed words and one argument. The size test
// also keeps the loop below from reading past the words.
bool Matches(const ConditionForm& form, Words words) {
  const std::size_t fixed = FixedCount(form);
  if (words.size() != fixed + form.arguments) {
    return false;
  }
  for (std::size_t i = 0; i < fixed; ++i) {
    if (words[i] != form.fixed[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Returns the first condition that a matching form can make; error is set only on failure. A
// maker's refusal does not end the search. The usages of the forms that share the first word are
// gathered on the way, so "lot 5" is answered with "does not fit lot <id> idle|empty or lot <id>
// holds <STRUCTURE>", while an unshared first word is called unknown.
Condition ReadCondition(Words words, std::string& error) {
  std::string usages;
  bool named = false;
  for (const ConditionForm& form : kForms) {
    if (!words.empty() && words[0] == form.fixed[0]) {
      named = true;
      usages += usages.empty() ? "" : " or ";
      usages += form.usage;
    }
    if (Matches(form, words)) {
      if (Condition condition = form.make(words.subspan(FixedCount(form)))) {
        return condition;
      }
    }
  }
  std::string said;
  for (const std::string& word : words) {
    said += said.empty() ? word : " " + word;
  }
  error = named ? "condition '" + said + "' does not fit " + usages : "unknown condition '" + said + "'";
  return nullptr;
}

}  // namespace playthrough
