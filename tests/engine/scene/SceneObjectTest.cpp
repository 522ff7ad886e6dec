/*
 * Checks the state a scene object keeps while the game runs: fades, visibility and the looping
 * sound tied to it, conditional lists, hit areas, sort depth, dragging and copying. The objects
 * stand alone, without a scene, and are driven directly through calls such as Update and
 * UpdateVisibility. Their surroundings are not passed in: a variable store, sound manager, event
 * manager or game mode that merely exists as a local variable is found by the objects, so it has
 * to be constructed before the calls that depend on it.
 */
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/modes/Puzzle.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/Tags.h"
#include "engine/script/EventManager.h"
#include "engine/script/VariableStore.h"
#include "engine/sound/SoundManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/RecordingGameModes.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ToneWave.h"

namespace {

// A plain scene object that counts its Show and Hide calls.
class CountingObject : public CSceneObject {
 public:
  // A tag of its own lets the copy test see whether CopyFrom takes over the source's type.
  CountingObject() : CSceneObject(MakeTag("TEST"), 0) {}
  void Show() override {
    // Counting and then passing the call on keeps the real effect, so a test can check the number
    // of calls and the visibility together.
    ++shows;
    CSceneObject::Show();
  }
  void Hide() override {
    ++hides;
    CSceneObject::Hide();
  }
  int shows = 0;
  int hides = 0;
};

// Frames given in this unit move a fade by a known number of steps, whatever the step's length in
// seconds.
constexpr float kStep = CSceneObject::kFadeStepSeconds;

// The normal step is 8. After 31 steps alpha is 255 - 248 = 7; the 32nd would give -1, so alpha
// stops at 0, the fade ends and the object is hidden.
TEST(SceneObjectFade, OutTakes32StepsAndEndsOnce) {
  CountingObject object;
  object.SetVisible(true);
  object.StartFade(FadeDirection::kOut, nullptr);
  EXPECT_EQ(object.alpha, 255);
  for (int step = 1; step <= 31; ++step) {
    object.Update(kStep);
  }
  EXPECT_EQ(object.alpha, 7);
  EXPECT_EQ(object.GetFadeDirection(), FadeDirection::kOut);
  EXPECT_TRUE(object.IsVisible());
  // Counting from here singles out the one Hide that the end of the fade makes.
  const int hidesBefore = object.hides;
  object.Update(kStep);
  EXPECT_EQ(object.alpha, 0);
  EXPECT_EQ(object.GetFadeDirection(), FadeDirection::kNone);
  EXPECT_FALSE(object.IsVisible());
  EXPECT_EQ(object.hides, hidesBefore + 1);
  // Once ended, further frames change nothing.
  object.Update(1.0f);
  EXPECT_EQ(object.hides, hidesBefore + 1);
  EXPECT_EQ(object.alpha, 0);
}

// A long frame applies all the steps it holds: 16 steps of 8 bring alpha from 0 to 128. A frame of
// 1e30 seconds holds more steps than an integer can count, so alpha has to stop at its limit
// without running through them.
TEST(SceneObjectFade, OneLargeFrameEndsAFadeExactly) {
  CountingObject object;
  object.SetVisible(true);
  object.StartFade(FadeDirection::kIn, nullptr);
  const int shows = object.shows;
  EXPECT_EQ(object.alpha, 0);
  object.Update(0.41f);  // 16 steps in one frame
  EXPECT_EQ(object.alpha, 128);
  object.Update(1e30f);
  EXPECT_EQ(object.alpha, 255);
  EXPECT_EQ(object.GetFadeDirection(), FadeDirection::kNone);
  EXPECT_EQ(object.shows, shows);  // the end of a fade in shows nothing again

  // Steps of nothing and frames that are no number never end a fade, nor hang.
  object.StartFade(FadeDirection::kOut, nullptr);
  // With a step of 0 the fade can never arrive, so the huge frame must return without waiting for
  // the end. The frame that is no number must leave alpha and the pending fade alone too.
  object.SetFadeStep(0);
  object.Update(1e30f);
  object.Update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(object.alpha, 255);
  EXPECT_EQ(object.GetFadeDirection(), FadeDirection::kOut);
}

// Time short of a step is carried over. 0.5 and 0.6 make 1.1 steps, so one step of 100 leads to
// 155; two more steps would give 55 and then -45, which stops at 0.
TEST(SceneObjectFade, AStepOtherThanEightAndAFrameBetweenSteps) {
  CountingObject object;
  object.StartFade(FadeDirection::kOut, nullptr);
  object.SetFadeStep(100);
  object.Update(kStep * 0.5f);
  EXPECT_EQ(object.alpha, 255);  // not a whole step yet
  object.Update(kStep * 0.6f);
  EXPECT_EQ(object.alpha, 155);
  object.Update(kStep * 2.0f);
  EXPECT_EQ(object.alpha, 0);
}

// Three things must agree: SetVisible has enabled the object, its condition holds, and it has not
// been hidden. A new object is shown but not enabled. After a change to the condition or a tag,
// UpdateVisibility evaluates the condition again.
TEST(SceneObjectVisibility, EnabledConditionAndShownDecide) {
  CVariableStore store;
  CountingObject object;
  EXPECT_FALSE(object.IsVisible());  // shown, but not enabled yet
  object.SetVisible(true);
  EXPECT_TRUE(object.IsVisible());
  object.visibilityCondition = u"tag seen";
  object.UpdateVisibility();
  EXPECT_FALSE(object.IsVisible());
  store.SetTag(u"seen", 1);
  object.UpdateVisibility();
  EXPECT_TRUE(object.IsVisible());
  object.SetVisible(false);
  EXPECT_FALSE(object.IsVisible());
  EXPECT_TRUE(object.IsShown());
  // Show cannot stand in for enabling; a scene that has stopped keeps its objects out of sight.
  object.Show();
  EXPECT_FALSE(object.IsVisible());
}

// Channels that hold a sound whose path contains the text.
int Playing(const CSoundManager& sounds, std::u16string_view part) {
  int count = 0;
  for (size_t channel = 0; channel < kSoundChannels; ++channel) {
    const SoundChannel& slot = sounds.Channel(channel);
    // The request is tested first because a channel may have none, and having one does not count
    // unless the channel is playing too.
    count += slot.request && ContainsNoCase(slot.request->path, part) && sounds.IsChannelPlaying(channel) ? 1 : 0;
  }
  return count;
}

// The sound follows the visibility that results, not the calls: it starts when the condition comes
// true, ignores a repeated update or Show, and stops on Hide or when the object is disabled.
TEST(SceneObjectVisibility, ALoopingSoundPlaysOnceWhileShown) {
  SceneStage stage;
  stage.SetArchives({{u"sounds\\hum.wav", ToneWave(2000)}, {u"sounds\\ding.wav", ToneWave(2000)}});
  // The manager is given the mixer's address, so the mixer is declared first and outlives it.
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  CountingObject object;
  object.sound = u"sounds\\hum.wav";
  object.soundLoops = true;
  object.visibilityCondition = u"tag lit";
  object.SetVisible(true);
  EXPECT_EQ(Playing(sounds, u"hum"), 0);  // hidden by its condition
  gVariableStore->SetTag(u"lit", 1);
  object.UpdateVisibility();
  EXPECT_EQ(Playing(sounds, u"hum"), 1);
  object.UpdateVisibility();
  object.Show();
  EXPECT_EQ(Playing(sounds, u"hum"), 1);  // not started twice
  object.Hide();
  EXPECT_EQ(Playing(sounds, u"hum"), 0);
  object.Show();
  EXPECT_EQ(Playing(sounds, u"hum"), 1);
  object.SetVisible(false);  // the scene stops
  EXPECT_EQ(Playing(sounds, u"hum"), 0);

  // A sound that does not loop is never started by showing the object.
  CountingObject once;
  once.sound = u"sounds\\ding.wav";
  once.SetVisible(true);
  EXPECT_EQ(Playing(sounds, u"ding"), 0);
}

// Entries are tried in the order they were added and the first that holds wins, an empty condition
// always holding. With tag b set, "scene always" still stands before "scene b"; once tag a is set,
// "scene a" comes earlier still. The default answers when no entry holds, and the same rule serves
// descriptions and cursors.
TEST(SceneObjectLists, FirstTrueEntryElseTheDefault) {
  CVariableStore store;
  CountingObject object;
  EXPECT_FALSE(object.HasEvent());
  // An entry about "use" counts as something to run even while it does not hold.
  object.AddEvent(u"tag use_key", u"play door");
  EXPECT_TRUE(object.HasEvent());
  object.defaultEvent = u"fade out";
  std::u16string text;
  EXPECT_TRUE(object.GetEvent(text));
  EXPECT_EQ(text, u"fade out");
  object.AddEvent(u"tag a", u"scene a");
  object.AddEvent(u"", u"scene always");
  object.AddEvent(u"tag b", u"scene b");
  store.SetTag(u"b", 1);
  object.GetEvent(text);
  EXPECT_EQ(text, u"scene always");
  store.SetTag(u"a", 1);
  object.GetEvent(text);
  EXPECT_EQ(text, u"scene a");

  object.defaultDescription = u"a door";
  object.GetDescription(text);
  EXPECT_EQ(text, u"a door");
  object.AddDescription(u"tag b", u"an open door");
  object.GetDescription(text);
  EXPECT_EQ(text, u"an open door");

  object.defaultCursor = 4;
  EXPECT_EQ(object.GetCursor(), 4);
  // Cursor numbers are stored as text. The 9 is passed over because its tag is not set, and "12"
  // is turned into the number 12.
  object.AddCursor(u"tag missing", u"9");
  object.AddCursor(u"tag a", u"12");
  EXPECT_EQ(object.GetCursor(), 12);

  // Texts longer than their fields are cut as the fields would cut them.
  object.AddEvent(std::u16string(300, u'c'), std::u16string(600, u't'));
  // 300 and 600 units shrink to 255 and 511, which leaves room for a terminator in fields of 256
  // and 512.
  EXPECT_EQ(object.Events().back().condition.size(), 255u);
  EXPECT_EQ(object.Events().back().text.size(), 511u);
}

// Left and top edges belong to the area, right and bottom edges do not. The rectangle 10, 20, 30,
// 40 therefore covers x from 10 to 29 and y from 20 to 39.
TEST(SceneObjectHits, RectangleEdgesPolygonsAndEmptyAreas) {
  CountingObject object;
  object.SetVisible(true);
  EXPECT_FALSE(object.Contains(0, 0, true));  // an empty rectangle and no region
  object.hitRect = {10, 20, 30, 40};
  const struct {
    std::int16_t x, y;
    bool inside;
  } kRectCases[] = {{10, 20, true}, {29, 39, true}, {30, 20, false}, {10, 40, false}, {9, 25, false}, {15, 19, false}};
  for (const auto& c : kRectCases) {
    EXPECT_EQ(object.Contains(c.x, c.y, true), c.inside) << c.x << "," << c.y;
  }
  object.Hide();
  EXPECT_FALSE(object.Contains(15, 25, true));
  // With false as the last argument the area is tested even though the object is hidden.
  EXPECT_TRUE(object.Contains(15, 25, false));
  object.Show();

  // A U-shaped polygon: its notch lies outside although the rectangle holds it.
  for (const auto& [x, y] : {std::pair{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}) {
    object.AddRegionPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
  }
  // Once built, the region decides in place of the rectangle: (5, 25) is a hit although hitRect
  // starts at x 10. The right edge is again outside, so x 29 hits and x 30 does not.
  object.BuildRegion();
  const struct {
    std::int16_t x, y;
    bool inside;
  } kPolygonCases[] = {{5, 25, true}, {25, 25, true}, {15, 5, true}, {15, 25, false}, {15, 15, false},
                       {0, 0, true},  {29, 29, true}, {30, 15, false}, {-1, 5, false}};
  for (const auto& c : kPolygonCases) {
    EXPECT_EQ(object.Contains(c.x, c.y, true), c.inside) << c.x << "," << c.y;
  }

  // A path's points never make a region: paths are not hit at all.
  auto path = CreateSceneObject(kPathTag);
  path->SetVisible(true);
  // The path is visible and has a rectangle around the tested point, so the miss can come from its
  // type alone.
  path->hitRect = {0, 0, 100, 100};
  path->AddRegionPoint(0, 0);
  path->AddRegionPoint(50, 0);
  path->AddRegionPoint(0, 50);
  path->BuildRegion();
  EXPECT_FALSE(path->HasRegion());
  EXPECT_FALSE(path->Contains(5, 5, true));
}

// Surplus points are ignored without an error, so 150 calls leave 100 points.
TEST(SceneObjectHits, PolygonKeepsAtMostAHundredPoints) {
  CountingObject object;
  for (int i = 0; i < 150; ++i) {
    object.AddRegionPoint(static_cast<std::int16_t>(i), 0);
  }
  EXPECT_EQ(object.Points().size(), kMaxRegionPoints);
}

// A sort depth of 0 means that none was given. An object whose z is not 0 therefore cannot ask for
// depth 0 through this field.
TEST(SceneObject, SortDepthIsTheSortDepthElseZ) {
  CountingObject object;
  object.position.z = 300.0f;
  EXPECT_EQ(object.GetSortDepth(), 300.0f);
  object.sortDepth = 5.0f;
  EXPECT_EQ(object.GetSortDepth(), 5.0f);
}

// In town mode an image or animation sorts by y plus height, 100 + 40 = 140, so what stands lower
// on the screen comes in front. This replaces z for the tested values from -999 to 999, while
// -1000 and 1000 keep their z. Hot spots and items keep theirs in any case, and a sort depth that
// is not 0 goes before all of this.
TEST(SceneObject, InTheTownTheMiddleBandSortsByTheBottomEdge) {
  struct Case {
    std::uint32_t tag;
    float z;
    float sortDepth;
    std::uint16_t mode;
    float key;
  };
  // Every object at y 100, 40 pixels high.
  const Case cases[] = {
      {k2DObjectTag, 10.0f, 0.0f, CPuzzle::kTownMode, 140.0f},
      {kAnimationTag, -999.0f, 0.0f, CPuzzle::kTownMode, 140.0f},
      {kLotTag, 999.0f, 0.0f, CPuzzle::kTownMode, 150.0f},  // a lot's y is its centre
      {kHotSpotTag, 10.0f, 0.0f, CPuzzle::kTownMode, 10.0f},
      {kItemTag, 10.0f, 0.0f, CPuzzle::kTownMode, 10.0f},
      {k2DObjectTag, 1000.0f, 0.0f, CPuzzle::kTownMode, 1000.0f},  // the front band stays in front
      {kLotTag, -1000.0f, 0.0f, CPuzzle::kTownMode, -1000.0f},
      {k2DObjectTag, 10.0f, 7.0f, CPuzzle::kTownMode, 7.0f},  // a sort depth of its own wins
      {k2DObjectTag, 10.0f, 0.0f, CPuzzle::kIntroMode, 10.0f},
      {kLotTag, 10.0f, 0.0f, CPuzzle::kOtherMode, 10.0f},
  };
  for (const Case& c : cases) {
    const auto object = CreateSceneObject(c.tag);
    object->position = {0.0f, 100.0f, c.z};
    object->height = 40;
    object->sortDepth = c.sortDepth;
    // The mode is found by existing and is gone at the end of each round, so after the loop the
    // lot falls back to its z.
    const RecordingGameMode mode(u"mode", c.mode);
    EXPECT_EQ(object->GetSortDepth(), c.key) << c.tag << " z " << c.z << " mode " << c.mode;
  }
  const auto lot = CreateSceneObject(kLotTag);
  lot->position = {0.0f, 100.0f, 10.0f};
  EXPECT_EQ(lot->GetSortDepth(), 10.0f);  // no game mode
}

// RenderAt lends the object a position, an alpha and visibility for a single Render call. The
// probe notes what Render sees, and the checks after it compare the object with its state before.
TEST(SceneObject, RenderAtPutsEverythingBack) {
  class Probe : public CountingObject {
   public:
    void Render() override {
      seenVisible = IsVisible();
      seenX = position.x;
      seenAlpha = alpha;
    }
    bool seenVisible = false;
    float seenX = 0.0f;
    std::int16_t seenAlpha = 0;
  } probe;
  probe.position = {1, 2, 3};
  probe.alpha = 40;
  probe.RenderAt(100, 200, 0, 90);
  EXPECT_TRUE(probe.seenVisible);
  EXPECT_EQ(probe.seenX, 100.0f);
  EXPECT_EQ(probe.seenAlpha, 90);
  EXPECT_FALSE(probe.IsVisible());
  EXPECT_EQ(probe.position.x, 1.0f);
  EXPECT_EQ(probe.alpha, 40);
  probe.RenderAt(100, 200, 0, CSceneObject::kKeepAlpha);
  EXPECT_EQ(probe.seenAlpha, 40);
  // Visibility is lent without calling Show or Hide, which would also start or stop a looping
  // sound.
  EXPECT_EQ(probe.shows + probe.hides, 0);
}

// The object moves by the mouse point minus the anchor: 105 - 100 takes x from 10 to 15, and 98 -
// 100 takes y from 10 to 8.
TEST(SceneObject, DragMovesUnlessLocked) {
  CountingObject object;
  object.position = {10, 10, 0};
  object.BeginDrag(100, 100);
  object.Drag(105, 98);
  EXPECT_EQ(object.position.x, 15.0f);
  EXPECT_EQ(object.position.y, 8.0f);
  object.locked = true;
  object.Drag(200, 200);
  EXPECT_EQ(object.position.x, 15.0f);
}

// The image size and the drag anchor have no default of their own: they start
// at 0, so a drag that never began moves by the whole point.
TEST(SceneObject, FieldsWithoutADefaultStartAtZero) {
  for (const std::uint32_t tag :
       {k2DObjectTag, kAnimationTag, kHotSpotTag, kItemTag, kPathTag, kParticleSystemTag, kLotTag}) {
    const auto object = CreateSceneObject(tag);
    EXPECT_EQ(object->width, 0) << tag;
    EXPECT_EQ(object->height, 0) << tag;
    // Start positions differ between types, so the move is measured from where the object was
    // made.
    const platform::Vector3 before = object->position;
    object->Drag(5, 7);
    EXPECT_EQ(object->position.x, before.x + 5.0f) << tag;
    // A particle system goes deeper as the mouse goes down.
    if (tag == kParticleSystemTag) {
      EXPECT_EQ(object->position.z, before.z + 7.0f);
    } else {
      EXPECT_EQ(object->position.y, before.y + 7.0f) << tag;
    }
  }
}

// Source and copy are of different classes, so this covers what the base class hands on. The built
// region comes along without another BuildRegion, while priority, lock and type tag remain the
// copy's own.
TEST(SceneObject, CopyFromTakesSettingsButNotIdentity) {
  auto source = CreateSceneObject(kHotSpotTag);
  source->name = u"door";
  source->position = {5, 6, 7};
  source->priority = true;
  source->locked = true;
  source->sound = u"creak.wav";
  source->AddEvent(u"", u"scene hall");
  source->AddRegionPoint(0, 0);
  source->AddRegionPoint(10, 0);
  source->AddRegionPoint(0, 10);
  source->BuildRegion();
  CountingObject copy;
  copy.CopyFrom(*source);
  EXPECT_EQ(copy.name, u"door");
  EXPECT_EQ(copy.position.z, 7.0f);
  EXPECT_EQ(copy.sound, u"creak.wav");
  EXPECT_EQ(copy.Events().size(), 1u);
  EXPECT_TRUE(copy.HasRegion());
  EXPECT_EQ(copy.Points().size(), 3u);
  EXPECT_FALSE(copy.priority);
  EXPECT_FALSE(copy.locked);
  EXPECT_EQ(copy.TypeTag(), MakeTag("TEST"));
}

// The event manager keeps a plain pointer to the object its commands belong to, so the object must
// withdraw itself when destroyed. The manager is never updated here, which leaves "wait 1" pending
// and the owner set until then.
TEST(SceneObject, AnObjectThatGoesIsNoLongerTheEventOwner) {
  CEventManager events;
  auto object = std::make_unique<CountingObject>();
  events.RunCommands(u"wait 1", object.get());
  EXPECT_EQ(events.Owner(), object.get());
  object.reset();
  EXPECT_EQ(events.Owner(), nullptr);
}

}  // namespace
