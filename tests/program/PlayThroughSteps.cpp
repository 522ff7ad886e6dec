// The steps of a play-through: each line's words to the run's steps.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "engine/resources/WideText.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/InterfaceManager.h"
#include "engine/ui/PopupManager.h"
#include "tests/program/PlayThroughParts.h"
#include "town/Quillhaven.h"
#include "town/TokenVocabulary.h"

namespace playthrough {

namespace {

using Words = std::span<const std::string>;
using Place = std::function<std::optional<platform::Point>()>;

// How long a wait waits unless its line says "within <seconds>s".
constexpr int kDefaultSeconds = 10;
// The limit of fast waits whose line names none, and of the waits inside "answer", "talk" and
// "continue".
constexpr int kDefaultFastSeconds = 120;
// A conversation's line is given this many fast frames to be read before the next.
constexpr int kFramesALine = 4;

// Multiplies before dividing so that little is lost to rounding down: with frames of 20 ms, 10
// seconds are 500 frames.
int FramesOf(int seconds, int frameMilliseconds) { return seconds * 1000 / frameMilliseconds; }

// Puts one space between words, so the spacing of the script's line is not kept; steps that need
// the text as written use RestAfter.
std::string Joined(Words words) {
  std::string text;
  for (const std::string& word : words) {
    text += text.empty() ? word : " " + word;
  }
  return text;
}

// While a step waits, the boxes that the script answers meanwhile are
// answered as they come up, by the key their text names: Return confirms,
// Escape cancels.
Condition Answering(StepContext& context, Condition condition) {
  // The returned condition runs long after this call and keeps a reference to the memory, not to
  // the context. The memory must therefore outlive the run's steps. Reading the list at each call
  // lets boxes added by a later "meanwhile" step count as well.
  PlayThrough::Memory& memory = context.memory;
  return [&memory, condition = std::move(condition)](Screen& screen) {
    // The condition is asked first: an "answer" step waiting for a box that is also answered
    // meanwhile sees it before a key here can send it away.
    if (condition(screen)) {
      return true;
    }
    for (const auto& [type, button] : memory.meanwhile) {
      if (BoxIsUp(type)) {
        // Button 0 is Return and anything else Escape, which is enough because AddMeanwhile lets
        // no button above 1 into the list.
        Input().Key(button == 0 ? SDLK_RETURN : SDLK_ESCAPE, button == 0 ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE);
        // At most one key goes out per call, and the first entry for a box wins: a second
        // "meanwhile" for the same box changes nothing.
        break;
      }
    }
    return false;
  };
}

// A click where the place is, once it is there and the game takes clicks:
// no box is up or going, no fade runs.
void ClickAt(StepContext& context, const std::string& what, Place place) {
  // The place is a function and not a point, because the step is read before the run starts and
  // lots, buttons and scenes change until it is due. The box and input tests come before place()
  // so that it is looked up only when a click could land.
  context.run.WaitUntil(what + ": on the screen", Answering(context, [place](Screen&) {
    return gPopupManager != nullptr && !gPopupManager->IsActive() && gInterfaceManager != nullptr &&
           gInterfaceManager->IsInputAllowed() && place().has_value();
  }))
      .Click(what, [place, what] {
        // Looked up again at the click, as things may have moved since the wait ended. A place
        // that has gone marks the test as failed instead of reading an empty optional.
        const std::optional<platform::Point> at = place();
        EXPECT_TRUE(at.has_value()) << what << " went from the screen";
        return at.value_or(platform::Point{});
      });
}

// "wait until" and "fast until": the condition, then "within <seconds>s".
std::optional<std::string> AddWait(const ScriptLine& line, StepContext& context, bool fast) {
  Words words(line.words);
  // The verb, "until" and at least one word of the condition.
  if (words.size() < 3 || words[1] != "until") {
    return fast ? "fast waits need 'until <condition>'" : "waits need a number of frames or 'until <condition>'";
  }
  words = words.subspan(2);
  int seconds = fast ? kDefaultFastSeconds : kDefaultSeconds;
  // For "wait until lot 5 idle within 30s" the words are now "lot 5 idle within 30s": the last but
  // one is "within", the limit becomes 30 and "lot 5 idle" is left for ReadCondition.
  if (words.size() >= 2 && words[words.size() - 2] == "within") {
    const std::string& limit = words.back();
    // The closing "s" is required: "30" is refused, and so is "0s" by the test below.
    const auto number = limit.ends_with('s') ? Number(std::string_view(limit).substr(0, limit.size() - 1)) : std::nullopt;
    if (!number || *number <= 0) {
      return "'within' needs seconds, as 'within 30s'";
    }
    seconds = *number;
    words = words.first(words.size() - 2);
  }
  std::string error;
  Condition condition = ReadCondition(words, error);
  if (!condition) {
    return error;
  }
  // The limit counts frames, as many as the seconds take at the normal step:
  // fades go a step a frame however long the frame.
  if (fast) {
    context.run.FastUntil(line.where + ": " + line.text, Answering(context, std::move(condition)),
                          FramesOf(seconds, GameRun::kFrameMilliseconds));
  } else {
    context.run.WaitUntil(line.where + ": " + line.text, Answering(context, std::move(condition)),
                          FramesOf(seconds, GameRun::kFrameMilliseconds));
  }
  // As in the other Add functions, nothing returned means that the step was put on the run; a text
  // is the error.
  return std::nullopt;
}

// Checks the words while the script is read, but not whether the lot or object exists: that shows
// when the run reaches the step and waits for its place. Object names are a single word here.
std::optional<std::string> AddClick(const ScriptLine& line, StepContext& context) {
  const std::string what = line.where + ": " + line.text;
  const Words w(line.words);
  if (w.size() == 3 && w[1] == "lot") {
    const auto id = Number(w[2]);
    if (!id) {
      return "a lot is named by its number";
    }
    // The number is captured by value, since the step runs after this function has returned.
    ClickAt(context, what, [id = *id] { return LotPlace(id); });
    return std::nullopt;
  }
  if (w.size() == 3 && w[1] == "object") {
    ClickAt(context, what, [name = FromUtf8(w[2])] { return SceneObjectPlace(name); });
    return std::nullopt;
  }
  if (w.size() == 4 && w[1] == "at") {
    const auto x = Number(w[2]);
    const auto y = Number(w[3]);
    if (!x || !y) {
      return "'click at' needs two numbers";
    }
    // A fixed point is there at once, so this click waits just for boxes and fades to be gone.
    ClickAt(context, what, [at = platform::Point{*x, *y}] { return std::optional(at); });
    return std::nullopt;
  }
  return "clicks are 'click lot <id>', 'click object <name>' or 'click at <x> <y>'";
}

// Puts four steps on the run: wait for the box, move the mouse, press, let go. The last three
// share one place, looked up when the mouse moves, so press and release hit the same point even if
// the box has changed by then.
std::optional<std::string> AddAnswer(const ScriptLine& line, StepContext& context) {
  const Words w(line.words);
  const auto type = w.size() == 3 ? BoxType(w[1]) : std::nullopt;
  if (!type) {
    return "'answer' needs a box and its button, as 'answer score continue'";
  }
  // Resolved for this box's type, so "restart" is a button of the menu and an error for the score
  // box.
  const auto button = BoxButtonIndex(*type, w[2]);
  if (!button) {
    return "the box '" + w[1] + "' has no button '" + w[2] + "'";
  }
  std::string error;
  // The score box is answered once it has counted.
  const Condition up = ReadCondition(std::array<std::string, 2>{*type == kScoreBox ? "score" : "box",
                                                                *type == kScoreBox ? "counted" : w[1]},
                                     error);
  const std::string what = line.where + ": " + line.text;
  // Boxes answered meanwhile are still handled during this wait, so one that comes up before the
  // awaited box does not block it.
  context.run.FastUntil(what + ": the box", Answering(context, up),
                        FramesOf(kDefaultFastSeconds, GameRun::kFrameMilliseconds));
  // A box without buttons (a note) is answered as its text says: Return
  // confirms, Escape cancels.
  auto at = std::make_shared<std::optional<platform::Point>>();
  context.run
      .Then(what + ": the mouse goes there",
            [at, index = *button, what](Input& input) {
              *at = BoxButtonPlace(index);
              // The place is empty for a box without that button and for a disabled one. Buttons 0
              // and 1 then go by their keys.
              if (*at) {
                input.MoveTo((*at)->x, (*at)->y);
              } else if (index == 0 || index == 1) {
                input.Key(index == 0 ? SDLK_RETURN : SDLK_ESCAPE, index == 0 ? SDL_SCANCODE_RETURN : SDL_SCANCODE_ESCAPE);
              } else {
                // No key stands for a button above 1, so the step can do nothing but report it.
                ADD_FAILURE() << what << ": the box has no such button";
              }
            })
      .Then(what + ": pressed", [at](Input& input) {
        // Empty when a key has answered the box already; pressing and letting go are then skipped.
        if (*at) {
          input.LeftDown((*at)->x, (*at)->y);
        }
      })
      .Then(what + ": let go", [at](Input& input) {
        if (*at) {
          input.LeftUp((*at)->x, (*at)->y);
        }
      });
  return std::nullopt;
}

// Both codes are kept because Input::Key takes the key and its place on the keyboard together.
struct NamedKey {
  std::string_view name;
  SDL_Keycode sym;
  SDL_Scancode scancode;
};

constexpr std::array<NamedKey, 4> kKeys = {{
    {"return", SDLK_RETURN, SDL_SCANCODE_RETURN},
    {"escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE},
    {"pause", SDLK_p, SDL_SCANCODE_P},
}};

std::optional<std::string> AddKey(const ScriptLine& line, StepContext& context) {
  // The word count is tested inside the search, so a missing or extra word ends at the same error
  // as an unknown key.
  const auto key = std::find_if(kKeys.begin(), kKeys.end(), [&line](const NamedKey& named) {
    return line.words.size() == 2 && named.name == line.words[1];
  });
  if (key == kKeys.end()) {
    return "keys are return, escape, space and pause";
  }
  // A box answered meanwhile goes first: the key is meant for what lies under it.
  PlayThrough::Memory& memory = context.memory;
  context.run.WaitUntil(line.where + ": " + line.text + ": the boxes answered meanwhile gone",
                        Answering(context, [&memory](Screen&) {
                          // Asks for the current box without IsUp, unlike BoxIsUp, so a listed box
                          // that is still coming or going holds the key back too. Boxes not on the
                          // list do not: the key may be meant for them.
                          const CButtonBox* box = gPopupManager != nullptr ? gPopupManager->CurrentBox() : nullptr;
                          return box == nullptr || std::none_of(memory.meanwhile.begin(), memory.meanwhile.end(),
                                                                [box](const auto& answered) {
                                                                  return answered.first == box->Type();
                                                                });
                        }));
  // The iterator stays valid in the later step because kKeys lives as long as the program.
  context.run.Then(line.where + ": " + line.text, [key](Input& input) { input.Key(key->sym, key->scancode); });
  return std::nullopt;
}

// The conversation on the screen, a line at a time, until it ends.
std::optional<std::string> AddTalk(const ScriptLine& line, StepContext& context) {
  const std::string what = line.where + ": " + line.text;
  std::string error;
  // Waits for the first line to show; without this the next step could take a conversation not yet
  // begun for one that has ended.
  context.run.FastUntil(what + ": a line", ReadCondition(std::array<std::string, 1>{"talk"}, error),
                        FramesOf(kDefaultFastSeconds, GameRun::kFrameMilliseconds));
  // Shared, so that copies of the condition go on with one count.
  auto shown = std::make_shared<int>(0);
  context.run.FastUntil(what + ": to its end", [shown](Screen&) {
    // The conversation counts as over as soon as it is inactive or no longer waits for input.
    if (!gDialogue->IsActive() || !gDialogue->IsWaitingForInput()) {
      return true;
    }
    // With four frames a line, the first three calls just count and the fourth sends Space and
    // starts again. The limit of 100 times that, 400 frames, leaves room for about a hundred
    // lines.
    if (++*shown >= kFramesALine) {
      *shown = 0;
      Input().Key(SDLK_SPACE, SDL_SCANCODE_SPACE);
    }
    return false;
  }, 100 * kFramesALine);
  return std::nullopt;
}

// The level script's "click to go on": any click; the middle of the town is clear of the desk.
std::optional<std::string> AddContinue(const ScriptLine& line, StepContext& context) {
  const std::string what = line.where + ": " + line.text;
  std::string error;
  context.run.FastUntil(what + ": the prompt",
                        Answering(context, ReadCondition(std::array<std::string, 1>{"prompt"}, error)),
                        FramesOf(kDefaultFastSeconds, GameRun::kFrameMilliseconds));
  // Clicks without ClickAt's wait: the prompt has just been seen, and the point depends on nothing
  // in the scene.
  context.run.Click(what, [] { return platform::Point{512, 300}; });
  return std::nullopt;
}

// "= <value>", ">= <value>", "starts <text>" or "absent" about a text.
std::optional<std::string> Compare(Words test, std::function<std::optional<std::string>()> value,
                                   std::function<void(Screen&, const std::string&)>& check) {
  // The check is set only when the words fit; on an error it stays as the caller passed it. The
  // value is read when the check runs, not here.
  if (test.size() == 1 && test[0] == "absent") {
    check = [value](Screen&, const std::string& what) {
      EXPECT_FALSE(value().has_value()) << what << ": it is " << value().value_or("");
    };
    return std::nullopt;
  }
  if (test.size() < 2 || (test[0] != "=" && test[0] != ">=" && test[0] != "starts")) {
    return "a value is checked by '= <value>', '>= <number>', 'starts <text>' or 'absent'";
  }
  const std::string op = test[0];
  const std::string expected = Joined(test.subspan(1));
  // Refused while reading the script, so the check below can take the number of the expected text
  // without testing it again.
  if (op == ">=" && !Number(expected)) {
    return "'>=' needs a number";
  }
  check = [value, op, expected](Screen&, const std::string& what) {
    const std::optional<std::string> actual = value();
    // ASSERT leaves the lambda, so the lines below can rely on a value being there.
    ASSERT_TRUE(actual.has_value()) << what << ": absent";
    if (op == "=") {
      EXPECT_EQ(*actual, expected) << what;
    } else if (op == "starts") {
      EXPECT_TRUE(actual->starts_with(expected)) << what << ": it is " << *actual;
    } else {
      // Compared as numbers: "10" is at least "9", though as text it sorts before it. A value that
      // is no number fails the check.
      const auto number = Number(*actual);
      EXPECT_TRUE(number && *number >= *Number(expected)) << what << ": it is " << *actual;
    }
  };
  return std::nullopt;
}

// A slot variable, or one item of a list state: "name" or "name[i]".
std::function<std::optional<std::string>()> SlotValue(std::int16_t slot, const std::string& name) {
  std::string key = name;
  std::optional<std::size_t> item;
  // "goods[2]" has its bracket at 5 and a size of 8: the key is "goods" and the one character
  // between the brackets gives item 2.
  if (const auto open = name.find('['); open != std::string::npos && name.ends_with(']')) {
    key = name.substr(0, open);
    if (const auto number = Number(std::string_view(name).substr(open + 1, name.size() - open - 2))) {
      item = static_cast<std::size_t>(*number);
    }
  }
  return [slot, key, item]() -> std::optional<std::string> {
    // The file is read anew at each call, so the check sees what the game has saved by then.
    const SlotContents contents = ReadSlot(slot);
    // A tag wins over a state of the same name, unless an item is asked for: lists are looked for
    // in states alone.
    if (const auto tag = contents.find("tag " + key); tag != contents.end() && !item) {
      return tag->second;
    }
    const auto state = contents.find("state " + key);
    if (state == contents.end()) {
      return std::nullopt;
    }
    if (!item) {
      return state->second;
    }
    // Items are parted by colons and counted from 0. In "a:b:c", item 2 moves begin from 0 to 2
    // and then to 4, which leaves "c". Past the last item begin becomes npos and the item is
    // absent.
    std::size_t begin = 0;
    for (std::size_t i = 0; i < *item && begin != std::string::npos; ++i) {
      begin = state->second.find(':', begin);
      begin = begin == std::string::npos ? begin : begin + 1;
    }
    if (begin == std::string::npos) {
      return std::nullopt;
    }
    // For the last item no colon follows; the length is then far too large and substr stops at the
    // end of the text.
    return state->second.substr(begin, state->second.find(':', begin) - begin);
  };
}

// What of the town a script checks.
std::optional<std::string> TownValue(const std::string& name) {
  CQuillhaven* town = Town();
  // Without a town each value is absent, so "expect town money absent" holds while no district is
  // current.
  if (town == nullptr) {
    return std::nullopt;
  }
  // Drops the fraction, so 12.9 is checked as "12".
  const auto whole = [](float value) { return std::to_string(static_cast<std::int64_t>(value)); };
  if (name == "level") return std::to_string(town->ivars[iLevel]);
  if (name == "day") return std::to_string(town->GetCurrentDay());
  if (name == "money") return whole(town->GetMoney());
  if (name == "goals_left") return std::to_string(town->ivars[iGoalsLeft]);
  if (name == "stars") return whole(town->GetLevelStars());
  if (name == "campaign_stars") return whole(town->GetCampaignStars());
  if (name == "visits") return std::to_string(town->GetDistrictVisitCount());
  if (name == "sandbox") return town->IsSandboxMode() ? "yes" : "no";
  return std::nullopt;
}

// Must match the names in TownValue: one missing here is refused when the script is read, and one
// missing there would read as absent.
constexpr std::array<std::string_view, 8> kTownValues = {"level", "day", "money", "goals_left", "stars",
                                                         "campaign_stars", "visits", "sandbox"};

// The slot's variables against those remembered, but for names with the prefixes given.
void ExpectUnchanged(const SlotContents& before, const SlotContents& after, const std::vector<std::string>& except,
                     const std::string& what) {
  // Prefixes are held against the name without its kind: for "state lot5" that is "lot5", so "lot"
  // excepts it, and a tag "lot5" as well.
  const auto excepted = [&except](const std::string& key) {
    const std::string name = key.substr(key.find(' ') + 1);
    return std::any_of(except.begin(), except.end(), [&name](const std::string& prefix) { return name.starts_with(prefix); });
  };
  // This pass finds changed and vanished variables, the one after it new ones. EXPECT goes on
  // after a difference, so one run reports them all.
  for (const auto& [key, value] : before) {
    if (excepted(key)) {
      continue;
    }
    const auto found = after.find(key);
    EXPECT_TRUE(found != after.end() && found->second == value)
        << what << ": " << key << " was " << value << ", now " << (found != after.end() ? found->second : "absent");
  }
  for (const auto& [key, value] : after) {
    EXPECT_TRUE(excepted(key) || before.contains(key)) << what << ": " << key << " = " << value << " is new";
  }
}

std::optional<std::string> AddRemember(const ScriptLine& line, StepContext& context) {
  const Words w(line.words);
  const auto slot = w.size() == 3 && w[1] == "slot" ? Number(w[2]) : std::nullopt;
  if (!slot) {
    return "'remember slot <number>' remembers a slot file's variables";
  }
  PlayThrough::Memory& memory = context.memory;
  // Read when the run gets here, so the slot is remembered as the steps before have left it.
  // Remembering a slot again replaces the earlier contents.
  context.run.Check(line.where + ": " + line.text, [&memory, slot = *slot](Screen&) {
    memory.remembered[slot] = ReadSlot(static_cast<std::int16_t>(slot));
    // ReadSlot gives an empty map for a file that cannot be loaded; comparing with that later
    // would prove nothing.
    EXPECT_FALSE(memory.remembered[slot].empty()) << "slot " << slot << " has no file";
  });
  return std::nullopt;
}

std::optional<std::string> AddExpect(const ScriptLine& line, StepContext& context) {
  const Words w(line.words);
  const std::string what = line.where + ": " + line.text;
  std::function<void(Screen&, const std::string&)> check;
  // Each branch either returns an error or sets the check, which goes on the run at the end.
  if (w.size() >= 4 && w[1] == "slot") {
    const auto slot = Number(w[2]);
    if (!slot) {
      return "'expect slot' needs the slot's number";
    }
    if (w[3] == "unchanged") {
      if (w.size() > 4 && w[4] != "except") {
        return "'expect slot <number> unchanged' may end 'except <prefix> ...'";
      }
      // In "expect slot 3 unchanged except lot day" the prefixes start at word 5. With fewer words
      // both iterators are the end and the list is empty. The strings are copied because the check
      // outlives the line.
      const std::vector<std::string> except(w.size() > 5 ? w.begin() + 5 : w.end(), w.end());
      PlayThrough::Memory& memory = context.memory;
      check = [&memory, slot = *slot, except](Screen&, const std::string& said) {
        // Stops here if no "remember" step ran for the slot; the index below would otherwise add
        // an empty entry and compare with that.
        ASSERT_TRUE(memory.remembered.contains(slot)) << said << ": the slot was not remembered";
        ExpectUnchanged(memory.remembered[slot], ReadSlot(static_cast<std::int16_t>(slot)), except, said);
      };
    } else if (auto error = Compare(w.subspan(4), SlotValue(static_cast<std::int16_t>(*slot), w[3]), check)) {
      return error;
    }
  } else if (w.size() >= 3 && w[1] == "town") {
    // Checked while reading, so a misspelt name is an error of the script and does not pass as
    // absent.
    if (std::find(kTownValues.begin(), kTownValues.end(), w[2]) == kTownValues.end()) {
      return "the town's values are level, day, money, goals_left, stars, campaign_stars, visits and sandbox";
    }
    if (auto error = Compare(w.subspan(3), [name = w[2]] { return TownValue(name); }, check)) {
      return error;
    }
  } else {
    return "'expect slot <number> ...' or 'expect town <value> ...'";
  }
  // The check is copied into the step, as the local one ends with this function.
  context.run.Check(what, [check, what](Screen& screen) { check(screen, what); });
  return std::nullopt;
}

// "press <BUTTON>" and "tab <TAB>": a click on what the token names, once it shows.
std::optional<std::string> AddTokenClick(const ScriptLine& line, StepContext& context,
                                         std::span<const std::string_view> table, std::string_view usage,
                                         std::optional<platform::Point> (*place)(std::int32_t)) {
  // The tables start at 0, so a token's position in its table is its id.
  const auto id = line.words.size() == 2 ? TokenNumber(table, 0, line.words[1]) : std::nullopt;
  if (!id) {
    return std::string(usage);
  }
  // DeskButtonPlace gives nothing for a disabled button, so "press" goes on waiting until the
  // button is enabled as well as shown.
  ClickAt(context, line.where + ": " + line.text, [id = *id, place] { return place(id); });
  return std::nullopt;
}

// "meanwhile answer <box> <button>": from here on, whenever a wait sees that box up.
std::optional<std::string> AddMeanwhile(const ScriptLine& line, StepContext& context) {
  const Words w(line.words);
  const auto type = w.size() == 4 && w[1] == "answer" ? BoxType(w[2]) : std::nullopt;
  const auto button = type ? BoxButtonIndex(*type, w[3]) : std::nullopt;
  // Answering has just two keys to answer with, Return for 0 and Escape for 1. An unknown box also
  // ends here, as it leaves the button empty.
  if (!button || *button > 1) {
    return "'meanwhile answer <box> ok|cancel' answers a box whenever it comes up";
  }
  PlayThrough::Memory& memory = context.memory;
  // Added by a step of the run and not while reading, so that waits of earlier lines do not answer
  // the box yet. None of the steps takes an entry off again.
  context.run.Check(line.where + ": " + line.text,
                    [&memory, type = *type, button = *button](Screen&) { memory.meanwhile.emplace_back(type, button); });
  return std::nullopt;
}

// A plain function pointer, so the lambdas in kSteps must not capture anything.
struct StepForm {
  std::string_view verb;
  std::optional<std::string> (*add)(const ScriptLine& line, StepContext& context);
};

constexpr std::array<StepForm, 14> kSteps = {{
    {"meanwhile", AddMeanwhile},
    {"wait",
     [](const ScriptLine& line, StepContext& context) -> std::optional<std::string> {
       // "wait 30" lets 30 frames pass. Anything else, "wait 0" included, goes to AddWait, which
       // wants "until" or explains both forms.
       const auto frames = line.words.size() == 2 ? Number(line.words[1]) : std::nullopt;
       if (frames && *frames > 0) {
         context.run.Wait(*frames);
         return std::nullopt;
       }
       return AddWait(line, context, false);
     }},
    {"fast", [](const ScriptLine& line, StepContext& context) { return AddWait(line, context, true); }},
    {"click", AddClick},
    {"press",
     [](const ScriptLine& line, StepContext& context) {
       return AddTokenClick(line, context, kButtonTokens, "'press' needs a desk button's token or number",
                            DeskButtonPlace);
     }},
    {"tab",
     [](const ScriptLine& line, StepContext& context) {
       return AddTokenClick(line, context, kTabTokens, "'tab' needs a desk tab's token", TabPlace);
     }},
    {"answer", AddAnswer},
    {"key", AddKey},
    {"type",
     [](const ScriptLine& line, StepContext& context) -> std::optional<std::string> {
       if (line.words.size() < 2) {
         return "'type' needs the text";
       }
       // Takes the rest of the line as text, not word by word; the captured copy keeps the
       // characters alive until they are typed.
       context.run.Then(line.where + ": " + line.text, [text = line.RestAfter(1)](Input& input) { input.Type(text.c_str()); });
       return std::nullopt;
     }},
    {"talk", AddTalk},
    {"continue", AddContinue},
    {"save",
     [](const ScriptLine& line, StepContext& context) -> std::optional<std::string> {
       if (line.words.size() < 2) {
         return "'save' needs the frame's name";
       }
       context.run.Check(line.where + ": " + line.text, [name = line.RestAfter(1)](Screen& screen) { screen.Save(name); });
       return std::nullopt;
     }},
    {"remember", AddRemember},
    {"expect", AddExpect},
}};

}  // namespace

// Runs while the script is read: it checks the words and queues steps that act later, in the order
// of the lines. The line must have at least one word, since the first is read without a test.
std::optional<std::string> AddStep(const ScriptLine& line, StepContext& context) {
  // "close" takes no words and is not in kSteps; with words after it the line ends as an unknown
  // step.
  if (line.words.size() == 1 && line.words[0] == "close") {
    context.run.Then(line.where + ": " + line.text, [](Input& input) { input.Close(); });
    return std::nullopt;
  }
  for (const StepForm& step : kSteps) {
    // The verb must match exactly, and the function found does all further checking of the words.
    if (step.verb == line.words[0]) {
      return step.add(line, context);
    }
  }
  return "unknown step '" + line.words[0] + "'";
}

}  // namespace playthrough
