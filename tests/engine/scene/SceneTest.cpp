/*
 * Loads small scenes written as text and checks what the scene makes of them, from chunk parsing
 * and damaged files to drawing, picking, events, music, keys and finders. The fixture compiles the
 * text, puts it into the archives and has the scene load it from there, so the normal loading path
 * is used. Objects are not visible before Start, so tests of drawing and picking call it first.
 * Commands, conditions and the interface reach a scene through gCurrentScene, which those tests
 * set by hand and clear again, since it is a global that outlives the test.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/AppState.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/SceneItem.h"
#include "engine/scene/Tags.h"
#include "engine/script/Condition.h"
#include "engine/sound/SoundManager.h"
#include "engine/ui/InterfaceManager.h"
#include "platform/AudioMixer.h"
#include "tests/support/EventQueueText.h"
#include "tests/support/ImageWriter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStage.h"
#include "tests/support/ToneWave.h"
#include "tools/lib/SceneText.h"

namespace {

constexpr std::u16string_view kPath = u"scenes\\test.qvf";

class SceneTest : public ::testing::Test {
 protected:
  // Writes the described scene (and any other entries) into the archives and loads it.
  bool Load(std::string_view text, ArchiveEntries more = {}) {
    // The scene joins the caller's other entries because SetArchives is given the whole set at
    // once. The list came in by value, so the caller's own is not changed.
    more.emplace_back(std::u16string(kPath), CompileSceneText(text));
    stage_.SetArchives(more);
    return scene_.Load(kPath);
  }
  std::vector<std::u16string> Queued() { return QueuedCommands(stage_.Events()); }

  // The stage is declared before the scene, so the globals it provides, such as the variable
  // store, exist first and are still there when the scene is destroyed.
  SceneStage stage_;
  CScene scene_;
};

// The compiler adds the closing DONE by itself. GameModeWord is the mode's name up to the first
// space, and the two flags show their defaults of 1 and 0.
TEST_F(SceneTest, ANameAModeAndDoneMakeAnEmptyScene) {
  ASSERT_TRUE(Load("scene scenes\\mainmenu.qvf\npuzzle MainMenu with extras\n"));
  EXPECT_EQ(scene_.SceneName(), u"scenes\\mainmenu.qvf");
  EXPECT_EQ(scene_.GameModeName(), u"MainMenu with extras");
  EXPECT_EQ(scene_.GameModeWord(), u"MainMenu");
  EXPECT_EQ(scene_.Objects().Count(), 0u);
  EXPECT_TRUE(scene_.Events().empty());
  EXPECT_TRUE(scene_.Music().empty());
  EXPECT_EQ(scene_.showFlag, 1);
  EXPECT_EQ(scene_.noEventsFlag, 0);
}

// Lists grow and single values are replaced. Two entries, then an empty chunk, then one more make
// three events, so an empty chunk clears nothing, while the second scene name takes the place of
// the first.
TEST_F(SceneTest, ChunksThatComeTwiceAppendOrReplace) {
  ASSERT_TRUE(Load(R"(
scene first
events
  entry tag a => scene a
  entry => scene b
end
puzzle intro
fake 3
events
end
scene second
events
  entry tag c => scene c
end
music
  entry => sound\music\menu.wav
end
)"));
  EXPECT_EQ(scene_.SceneName(), u"second");
  EXPECT_EQ(scene_.fakeFlag, 3);
  ASSERT_EQ(scene_.Events().size(), 3u);
  EXPECT_EQ(scene_.Events()[0].condition, u"tag a");
  EXPECT_EQ(scene_.Events()[1].text, u"scene b");
  EXPECT_EQ(scene_.Events()[2].text, u"scene c");
  ASSERT_EQ(scene_.Music().size(), 1u);
  EXPECT_EQ(scene_.Music()[0].text, u"sound\\music\\menu.wav");
}

// An image with no sprite record keeps the values it was made with, so its scroll origin stays 0
// although x is 40. The hot spot behind it shows that looking for the absent record does not
// swallow the next object's tag.
TEST_F(SceneTest, AnImageWithoutSpriteRecordKeepsImageDefaults) {
  ASSERT_TRUE(Load(R"(
object 2DOB
  name scenes\sky.png
  x 40
  omit SPRT
end
object SPOT
  name start
  hitLeft 10
  hitTop 10
  hitRight 50
  hitBottom 30
  event fade out
  keyName VK_RETURN
end
object 2DOB
  name scenes\cloud.png
  x 7
  scrollDirection 1
  roll 0.5
end
)"));
  const auto& objects = scene_.Objects().Objects();
  ASSERT_EQ(objects.size(), 3u);
  const auto& sky = static_cast<const C2DObject&>(*objects[0]);
  EXPECT_EQ(sky.position.x, 40.0f);
  EXPECT_EQ(sky.scrollDirection, C2DObject::kNoScroll);
  EXPECT_EQ(sky.filter, 1);
  EXPECT_EQ(sky.rotation.roll, 0.0f);
  EXPECT_EQ(sky.scrollOrigin.x, 0.0f);
  EXPECT_EQ(objects[1]->TypeTag(), kHotSpotTag);
  EXPECT_EQ(objects[1]->hitRect.right, 50);
  EXPECT_EQ(objects[1]->defaultEvent, u"fade out");
  EXPECT_EQ(static_cast<const CHotSpot&>(*objects[1]).keyName, u"VK_RETURN");
  const auto& cloud = static_cast<const C2DObject&>(*objects[2]);
  EXPECT_EQ(cloud.scrollDirection, C2DObject::kScrollLeft);
  EXPECT_EQ(cloud.rotation.roll, 0.5f);
  EXPECT_EQ(cloud.scrollOrigin.x, 7.0f);  // reading 'SPRT' starts the scroll where the image stands
}

// The scene name behind the last object comes out right if the records before it took exactly
// their own bytes, including the particle system whose SYST record is cut to three fields.
TEST_F(SceneTest, EveryObjectTypeReadsItsRecordsAndKeepsTheFileInStep) {
  ASSERT_TRUE(Load(R"(
object 2DAN
  name scenes\anim\bird01.png
  framesPerSecond 12
end
object ITEM
  itemSetting2 4
end
object PATH
  polygon 0,0 100,0
  pathType 1
end
object PART
  density 9
  fields SYST 3
end
object LOTX
  stateBlock 1 0 1
  lotId 17
end
scene after
)"));
  EXPECT_EQ(scene_.Objects().Count(), 5u);
  EXPECT_EQ(scene_.SceneName(), u"after");
  std::vector<CSceneObject*> lots;
  scene_.CollectObjectsByTag(kLotTag, lots);
  ASSERT_EQ(lots.size(), 1u);
  // A lot has this one field group, which fits with its base record being shorter than an image's.
  EXPECT_EQ(lots[0]->ClassFlags(), CSceneObject::kPositionGroup);
  EXPECT_EQ(scene_.FindObjectByTag(1, kPathTag)->Points().size(), 2u);
  EXPECT_EQ(static_cast<C2DAnimation*>(scene_.FindObjectByTag(1, kAnimationTag))->framesPerSecond, 12.0f);
  EXPECT_EQ(static_cast<CSceneItem*>(scene_.FindObjectByTag(1, kItemTag))->itemSetting2, 4);
}

// A tag carries no length, so the loader cannot tell how much data an unknown one has. It moves on
// by four bytes and tries again; ABCD has no data here, so the next four bytes are already the tag
// of the scene chunk.
TEST_F(SceneTest, AnUnknownTagIsSkippedFourBytesAtATime) {
  LogCapture log;
  ASSERT_TRUE(Load("tag ABCD\nscene after the tag\nobject 2DOB\nend\n"));
  EXPECT_EQ(scene_.SceneName(), u"after the tag");
  EXPECT_EQ(scene_.Objects().Count(), 1u);
  EXPECT_TRUE(log.Contains("makes no object"));
}

// Whatever byte the file ends at, Load must return false, and both log messages must turn up
// somewhere among the cuts: one for an end between chunks and one for an end inside a chunk.
TEST_F(SceneTest, ATruncatedFileEndsTheLoadWithoutReadingPastIt) {
  const auto whole = CompileSceneText(R"(
scene truncated
events
  entry => scene b
end
object 2DOB
  name scenes\a.png
  events => fade out
  polygon 0,0 5,0 0,5
end
object SPOT
  keyName VK_ESCAPE
end
object LOTX
end
)");
  ArchiveEntries entries;
  std::vector<size_t> cuts;
  // Near both ends each size is tried, and in between every 61st, which keeps the number of files
  // down. As 61 is odd, the cuts fall at changing places within values of two and four bytes. The
  // loop stops short of the full size, so each cut lacks at least one byte.
  for (size_t size = 0; size < whole.size(); size += (size < 64 || size + 64 > whole.size()) ? 1u : 61u) {
    cuts.push_back(size);
    entries.emplace_back(FromUtf8("scenes\\cut" + std::to_string(size) + ".qvf"),
                         std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)));
  }
  entries.emplace_back(u"scenes\\whole.qvf", whole);
  stage_.SetArchives(entries);
  LogCapture log;
  for (const size_t size : cuts) {
    CScene scene;
    EXPECT_FALSE(scene.Load(FromUtf8("scenes\\cut" + std::to_string(size) + ".qvf"))) << size;
  }
  EXPECT_TRUE(log.Contains("ends before DONE"));
  EXPECT_TRUE(log.Contains("the data ends inside the chunk"));
  CScene scene;
  EXPECT_TRUE(scene.Load(u"scenes\\whole.qvf"));
  EXPECT_EQ(scene.Objects().Count(), 3u);
  EXPECT_FALSE(scene.Load(u"scenes\\missing.qvf"));
  // A failed load leaves nothing of the scene that was loaded before.
  EXPECT_EQ(scene.Objects().Count(), 0u);
}

TEST_F(SceneTest, AListCountBeyondTheDataKeepsTheEntriesThatAreThere) {
  auto bytes = CompileSceneText("events\n  entry => scene a\nend\n");
  const std::int16_t count = 5;
  // The count stands behind the four-byte tag and is raised from 1 to 5. Reading then runs out of
  // data, which fails the load but keeps the entry already read.
  std::memcpy(bytes.data() + 4, &count, sizeof count);
  stage_.SetArchives({{std::u16string(kPath), bytes}});
  LogCapture log;
  EXPECT_FALSE(scene_.Load(kPath));
  ASSERT_EQ(scene_.Events().size(), 1u);
  EXPECT_EQ(scene_.Events()[0].text, u"scene a");
}

TEST_F(SceneTest, TheThousandAndFirstObjectIsRefused) {
  std::string text;
  for (int i = 0; i < 1001; ++i) {
    // No base fields and no LOTS record keep each of the 1001 objects as small as possible.
    text += "object LOTX\n  fields 0\n  omit LOTS\nend\n";
  }
  LogCapture log;
  Load(text);
  EXPECT_EQ(scene_.Objects().Count(), CObjectList::kMaxObjects);
  EXPECT_TRUE(log.Contains("CRITICAL ERROR - Max objects per scene exceeded"));
}

// Red and green share depth 5, blue lies behind them at 1 and the priority object at -3. The two
// rear images are 40 pixels wide, larger than the ones in front, so each layer shows somewhere.
TEST_F(SceneTest, DepthOrderDrawsAndPicks) {
  ASSERT_TRUE(Load(R"(
object 2DOB
  name scenes\red.png
  z 5
  hitRight 20
  hitBottom 20
end
object 2DOB
  name scenes\green.png
  z 5
  hitRight 20
  hitBottom 20
end
object 2DOB
  name scenes\blue.png
  z 1
  hitRight 20
  hitBottom 20
end
object 2DOB
  name scenes\far.png
  z -3
  hitLeft 30
  hitRight 40
  hitBottom 40
  priority 1
end
)",
                   {{u"scenes\\red.png", SolidPng(20, 20, 0xFFFF0000)},
                    {u"scenes\\green.png", SolidPng(20, 20, 0xFF00FF00)},
                    {u"scenes\\blue.png", SolidPng(40, 40, 0xFF0000FF)},
                    {u"scenes\\far.png", SolidPng(40, 40, 0xFF404040)}}));
  // Start enables the objects; before it there would be nothing to draw or pick.
  scene_.Start();
  const auto& objects = scene_.Objects().Objects();
  stage_.Renderer().Clear(0xFF000000);
  scene_.Render();
  const auto frame = stage_.Renderer().ReadPixels();
  // Equal depths keep file order, so the later one lies on top.
  EXPECT_EQ(frame.At(10, 10), 0xFF00FF00u);
  // Here blue at depth 1 covers the image at -3.
  EXPECT_EQ(frame.At(30, 30), 0xFF0000FFu);
  EXPECT_EQ(scene_.Pick(10, 10), objects[1].get());
  // The blue image is drawn at this point, but its hit area ends at 20: picking goes by areas, not
  // by pixels.
  EXPECT_EQ(scene_.Pick(25, 5), nullptr);
  // A priority object behind another wins the pick where its area reaches.
  EXPECT_EQ(scene_.Pick(35, 10), objects[3].get());
  // With its area moved under the others, the rearmost object still wins through priority. Once it
  // is hidden, plain depth order decides again and gives the later of the two at depth 5.
  objects[3]->hitRect = {0, 0, 20, 20};
  EXPECT_EQ(scene_.Pick(10, 10), objects[3].get());
  objects[3]->Hide();
  EXPECT_EQ(scene_.Pick(10, 10), objects[1].get());
}

// Comparisons with NaN give a sort no consistent order, so such a depth has to be replaced. At
// first front (1) lies above odd (0) and back (-1). With front at -2, odd is on top; with back at
// 1, back is above odd, whose z of 5 does not count.
TEST_F(SceneTest, ADepthThatIsNoNumberSortsAsZero) {
  ASSERT_TRUE(Load(R"(
object SPOT
  name back
  z -1
  hitRight 20
  hitBottom 20
end
object SPOT
  name odd
  z 0
  hitRight 20
  hitBottom 20
end
object SPOT
  name front
  z 1
  hitRight 20
  hitBottom 20
end
)"));
  scene_.Start();
  CSceneObject* odd = scene_.FindObject(u"odd", 1, 0);
  odd->sortDepth = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(scene_.Pick(5, 5), scene_.FindObject(u"front", 1, 0));
  scene_.FindObject(u"front", 1, 0)->position.z = -2.0f;
  EXPECT_EQ(scene_.Pick(5, 5), odd);
  odd->position.z = 5.0f;  // the depth that is no number still decides, as 0
  scene_.FindObject(u"back", 1, 0)->position.z = 1.0f;
  EXPECT_EQ(scene_.Pick(5, 5), scene_.FindObject(u"back", 1, 0));
}

// The first entry fails and the second holds, so its two commands are queued and the third entry
// is not reached although its empty condition would hold too. Start also applies each object's own
// visibility condition.
TEST_F(SceneTest, StartRunsOnlyTheFirstTrueEventAndStopDisables) {
  ASSERT_TRUE(Load(R"(
events
  entry tag missing => tag a 1
  entry tag seen => tag b 1, tag b2 1
  entry => tag c 1
end
object SPOT
  name shown
end
object SPOT
  name hidden
  visibility tag missing
end
)"));
  CVariableStore* store = gVariableStore;
  store->SetTag(u"seen", 1);
  scene_.Start();
  EXPECT_EQ(Queued(), (std::vector<std::u16string>{u"tag|b|1||", u"tag|b2|1||"}));
  EXPECT_TRUE(scene_.FindObject(u"shown", 1, 0)->IsVisible());
  EXPECT_FALSE(scene_.FindObject(u"hidden", 1, 0)->IsVisible());
  std::u16string command;
  // The entry is looked up by a word in its condition, and its text is given back if that
  // condition holds. Otherwise the string is emptied, so no earlier command is left in it.
  EXPECT_TRUE(scene_.GetEventCommand(command, u"seen"));
  EXPECT_EQ(command, u"tag b 1, tag b2 1");
  EXPECT_FALSE(scene_.GetEventCommand(command, u"missing"));
  EXPECT_EQ(command, u"");
  scene_.Stop();
  EXPECT_FALSE(scene_.FindObject(u"shown", 1, 0)->IsVisible());
}

// Old and theme are already looping on channels 0 and 1 when the scene starts. Start must stop the
// one that is not the scene's music and leave the other running.
TEST_F(SceneTest, MusicStartsOnceAndTheLastScenesLoopsStop) {
  platform::AudioMixer mixer;
  CSoundManager sounds;
  ASSERT_EQ(sounds.Init(&mixer), 0);
  ASSERT_TRUE(Load(R"(
music
  entry => sounds\music\theme.wav
  entry tag night => sounds\music\night.wav
end
)",
                   {{u"sounds\\music\\theme.wav", ToneWave(4000)},
                    {u"sounds\\music\\night.wav", ToneWave(4000)},
                    {u"sounds\\music\\old.wav", ToneWave(4000)}}));
  ASSERT_TRUE(sounds.Play(u"sounds\\music\\old.wav", true, nullptr));
  ASSERT_TRUE(sounds.Play(u"sounds\\music\\theme.wav", true, nullptr));
  // The request's address serves as its identity: a restarted sound would have a new request.
  const SoundRequest* theme = sounds.Channel(1).request.get();
  scene_.Start();
  EXPECT_FALSE(sounds.IsPlaying(u"old.wav"));
  EXPECT_EQ(sounds.Channel(1).request.get(), theme);  // already playing: not started again
  EXPECT_FALSE(sounds.IsPlaying(u"night.wav"));
  EXPECT_TRUE(scene_.IsSceneMusic(u"SOUNDS\\MUSIC\\THEME.WAV"));
  // Night is in the list, but its condition does not hold yet, so it is not counted as the scene's
  // music. The comparison of paths ignores case.
  EXPECT_FALSE(scene_.IsSceneMusic(u"sounds\\music\\night.wav"));
  gVariableStore->SetTag(u"night", 1);
  scene_.StartMusic();
  // StartMusic may use any free channel, so all are searched, and the request must also be marked
  // as looping.
  bool nightLoops = false;
  for (size_t channel = 0; channel < kSoundChannels; ++channel) {
    const auto& request = sounds.Channel(channel).request;
    nightLoops = nightLoops || (request && ContainsNoCase(request->path, u"night") && request->loop);
  }
  EXPECT_TRUE(nightLoops);
}

// The key is matched against keyName without regard to case. The first hot spot has none, and the
// image merely has the key as its name, so Escape reaches the third object; the last one is bound
// to the same key but comes too late.
TEST_F(SceneTest, KeysFireTheFirstHotSpotBoundToThem) {
  ASSERT_TRUE(Load(R"(
object SPOT
  event tag plain 1
end
object 2DOB
  name VK_ESCAPE
  event tag image 1
end
object SPOT
  keyName vk_escape
  event tag escape 1
end
object SPOT
  keyName VK_RETURN
  event tag return 1
end
object SPOT
  keyName VK_ESCAPE
  event tag second 1
end
)"));
  // 27, 13 and 32 are the virtual key codes of Escape, Return and Space. No object is bound to
  // Space, so OnKey returns false.
  EXPECT_TRUE(scene_.OnKey(27));
  EXPECT_TRUE(scene_.OnKey(13));
  EXPECT_FALSE(scene_.OnKey(32));
  EXPECT_EQ(Queued(), (std::vector<std::u16string>{u"tag|escape|1||", u"tag|return|1||"}));
}

// A name matches when it contains the text, whatever the case, so "door" fits all three objects.
// The number picks one of the matches, starting at 1, and 0 or a number past the last finds
// nothing. A tag as third argument filters before counting, which makes the third object the
// second hot spot.
TEST_F(SceneTest, FindersCountMatchesFromOne) {
  ASSERT_TRUE(Load(R"(
object SPOT
  name door
end
object 2DOB
  name scenes\Door.png
end
object SPOT
  name back door
end
)"));
  const auto& objects = scene_.Objects().Objects();
  EXPECT_EQ(scene_.FindObject(u"DOOR", 1, 0), objects[0].get());
  EXPECT_EQ(scene_.FindObject(u"door", 2, 0), objects[1].get());
  EXPECT_EQ(scene_.FindObject(u"door", 2, kHotSpotTag), objects[2].get());
  EXPECT_EQ(scene_.FindObject(u"door", 0, 0), nullptr);
  EXPECT_EQ(scene_.FindObject(u"door", 4, 0), nullptr);
  EXPECT_EQ(scene_.FindObjectByTag(2, kHotSpotTag), objects[2].get());
  EXPECT_EQ(scene_.FindObjectByTag(1, kPathTag), nullptr);
}

// All three objects get the same fade, so alpha shows which of them UpdatePaths advances: the path
// and the lot move on, the image stays at 255.
TEST_F(SceneTest, PathsAndLotsAloneKeepGoingWhileABoxIsUp) {
  ASSERT_TRUE(Load("object PATH\n  points 0,0 10,0\nend\nobject 2DOB\nend\nobject LOTX\nend\n"));
  for (const auto& object : scene_.Objects().Objects()) {
    object->StartFade(FadeDirection::kOut, nullptr);
  }
  scene_.UpdatePaths(0.1f);
  const auto& objects = scene_.Objects().Objects();
  EXPECT_LT(objects[0]->alpha, 255);
  EXPECT_EQ(objects[1]->alpha, 255);
  EXPECT_LT(objects[2]->alpha, 255);
}

// Half a second is too short for the fade in, so the banner waits; the next half ends it and only
// switches the state. Half a second of rising then takes 50 from y and 100 from alpha, giving 250
// and 155. A whole second more uses up the remaining 155, which hides the banner and returns the
// state to idle.
TEST_F(SceneTest, TheBannerRisesAndFadesOnceItsFadeInEnds) {
  ASSERT_TRUE(Load("object SPOT\n  name levelcomplete\n  y 300\nend\n"));
  scene_.Start();
  CSceneObject* banner = scene_.FindObject(u"levelcomplete", 1, 0);
  banner->StartFade(FadeDirection::kIn, nullptr);
  scene_.SetBannerState(CScene::kBannerWaiting);
  scene_.Update(0.5f);
  EXPECT_EQ(scene_.BannerState(), CScene::kBannerWaiting);
  EXPECT_EQ(banner->position.y, 300.0f);
  scene_.Update(0.5f);  // the fade-in ends in this frame
  EXPECT_EQ(scene_.BannerState(), CScene::kBannerRising);
  scene_.Update(0.5f);
  EXPECT_EQ(banner->position.y, 250.0f);
  EXPECT_EQ(banner->alpha, 155);
  EXPECT_TRUE(banner->IsVisible());
  scene_.Update(1.0f);
  EXPECT_EQ(scene_.BannerState(), CScene::kBannerIdle);
  EXPECT_FALSE(banner->IsVisible());
}

// A waiting "fade" command stays in the queue until its object reports the end. The frame of
// length 0 starts a's fade, 31 steps leave all three commands queued, and the 32nd removes the
// first and starts b's.
TEST_F(SceneTest, AnObjectFadeReportsOnceToTheCommandThatWaitsForIt) {
  ASSERT_TRUE(Load("object SPOT\n  name a\nend\nobject SPOT\n  name b\nend\n"));
  scene_.Start();
  // The commands look up their objects by name in the current scene, so it must be set before they
  // run.
  gCurrentScene = &scene_;
  CEventManager& events = stage_.Events();
  CSceneObject* a = scene_.FindObject(u"a", 1, 0);
  CSceneObject* b = scene_.FindObject(u"b", 1, 0);
  // One frame as the shell runs it: the scene, then the event engine.
  const auto frame = [&](float dt) {
    // The scene goes first so that a fade ending in this frame is reported before the event engine
    // decides whether to go on. The other order would shift the step counts below.
    scene_.Update(dt);
    events.Update(dt);
  };
  events.RunCommands(u"fade out a, fade out b, tag done 1", nullptr);
  frame(0.0f);
  EXPECT_EQ(events.CurrentCommand(), u"fade");
  for (int step = 0; step < 31; ++step) {
    frame(CSceneObject::kFadeStepSeconds);
  }
  EXPECT_EQ(events.Queue().size(), 3u);
  frame(CSceneObject::kFadeStepSeconds);
  // a's report ended its command, and b's fade followed at once.
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(events.Queue().size(), 2u);
  EXPECT_EQ(b->GetFadeDirection(), FadeDirection::kOut);
  // b is later in the list, so it took its first step in the frame its fade began.
  for (int step = 0; step < 30; ++step) {
    frame(CSceneObject::kFadeStepSeconds);
  }
  EXPECT_EQ(events.Queue().size(), 2u);  // a, done, reports nothing more
  frame(CSceneObject::kFadeStepSeconds);
  // b's report ends its command, and the event engine runs the next in the same frame.
  EXPECT_FALSE(b->IsVisible());
  EXPECT_TRUE(events.Queue().empty());
  EXPECT_EQ(gVariableStore->GetTag(u"done"), 1);

  // "fadea" starts the fade and goes on; a missing object fades nothing.
  events.RunCommands(u"fadea in a, fade in nobody, tag next 1", nullptr);
  // Frames without length move no fade, but they let the queue advance. The tag is set within
  // three of them, so neither the running fade nor the missing object holds the queue up.
  frame(0.0f);
  frame(0.0f);
  frame(0.0f);
  EXPECT_EQ(gVariableStore->GetTag(u"next"), 1);
  EXPECT_EQ(a->GetFadeDirection(), FadeDirection::kIn);
  // No command waits for this fade, so the object has nobody to report to.
  EXPECT_EQ(a->CompletionTarget(), nullptr);
  gCurrentScene = nullptr;
}

// Names are resolved as in the finders: "door 2" is the second match, and a name without a number
// is the first. "this" stands for the object handed to RunCommands, here the front door.
TEST_F(SceneTest, HideShowAndUpdateReachTheCurrentScenesObjects) {
  ASSERT_TRUE(Load("object SPOT\n  name door\nend\nobject SPOT\n  name back door\nend\n"));
  scene_.Start();
  gCurrentScene = &scene_;
  CEventManager& events = stage_.Events();
  CSceneObject* front = scene_.FindObject(u"door", 1, 0);
  CSceneObject* back = scene_.FindObject(u"door", 2, 0);
  events.RunCommands(u"hide door 2, hide this", front);
  events.Update(0.0f);
  events.Update(0.0f);
  EXPECT_TRUE(!back->IsVisible() && !front->IsVisible());
  events.RunCommands(u"show door, update", nullptr);
  // This update runs "show door" and leaves "update" for the next one, which is why the back door
  // is still hidden in between.
  events.Update(0.0f);
  EXPECT_TRUE(front->IsVisible());
  EXPECT_FALSE(back->IsVisible());
  events.Update(0.0f);
  EXPECT_TRUE(back->IsVisible());  // its empty condition shows it again
  gCurrentScene = nullptr;
}

// The interface borrows the object under the mouse from the current scene:
// however the object goes, the interface lets go of it.
TEST_F(SceneTest, TheObjectUnderTheMouseIsForgottenWhenItGoes) {
  // The hit area of 100 by 100 covers the mouse at (50, 50), so the interface picks the sign up on
  // its next update.
  const std::string sign = "object 2DOB\n  name sign\n  hitRight 100\n  hitBottom 100\n  event tag a +1\nend\n";
  CInterfaceManager ui;
  gMouseX = 50.0f;
  gMouseY = 50.0f;
  ASSERT_TRUE(Load(sign));
  scene_.Start();
  gCurrentScene = &scene_;
  ui.Update(0.01f);
  ASSERT_EQ(ui.HoverObject(), scene_.FindObject(u"sign", 1, 0));
  // Loading again gives the scene a new object list.
  ASSERT_TRUE(scene_.Load(kPath));
  EXPECT_EQ(ui.HoverObject(), nullptr);
  {
    // The second scene is destroyed at the end of this block while the interface lives on, which
    // tests the other way an object can go.
    CScene other;
    ASSERT_TRUE(other.Load(kPath));
    other.Start();
    gCurrentScene = &other;
    ui.Update(0.01f);
    ASSERT_EQ(ui.HoverObject(), other.FindObject(u"sign", 1, 0));
  }
  EXPECT_EQ(ui.HoverObject(), nullptr);
  gCurrentScene = nullptr;
  // The mouse position is global, so it is put elsewhere for the tests that follow.
  gMouseX = 400.0f;
  gMouseY = 300.0f;
}

// With no current scene the condition is false even though a scene is loaded. Once the scene is
// current, a part of its name is enough, in any case of letters.
TEST_F(SceneTest, TheCurrentSceneAnswersTheSceneCondition) {
  ASSERT_TRUE(Load("scene scenes\\mainmenu.qvf\n"));
  EXPECT_FALSE(EvaluateCondition(u"scene mainmenu"));
  {
    CScene other;
    // This scene goes out of scope while it is current, so its destructor has to clear the global
    // or leave it dangling.
    gCurrentScene = &other;
  }
  EXPECT_EQ(gCurrentScene, nullptr);  // a scene that goes is no longer current
  gCurrentScene = &scene_;
  EXPECT_TRUE(EvaluateCondition(u"scene MAINMENU"));
  EXPECT_FALSE(EvaluateCondition(u"scene district"));
  gCurrentScene = nullptr;
}

}  // namespace
