#include "engine/modes/Puzzle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/modes/SceneManager.h"
#include "engine/resources/RecordIo.h"
#include "engine/scene/Scene.h"
#include "engine/script/VariableStore.h"
#include "engine/ui/PopupManager.h"
#include "tests/support/SceneStage.h"
#include "tools/lib/SceneText.h"

namespace {

using Log = std::vector<std::string>;

// A short-lived effect that is finished after a number of updates and logs
// what it is asked.
class Effect : public CSceneObject, public IFinishable {
 public:
  Effect(Log& log, std::string label, int life)
      : CSceneObject(MakeTag("TEST"), 0), log_(log), label_(std::move(label)), life_(life) {}
  ~Effect() override { log_.push_back("delete " + label_); }
  void Update(float) override {
    ++updates;
    log_.push_back("update " + label_);
  }
  bool IsFinished() override { return updates >= life_; }
  void Render() override { log_.push_back("render " + label_); }
  void OnLostDevice() override { log_.push_back("lost " + label_); }
  void OnResetDevice() override { log_.push_back("reset " + label_); }

  int updates = 0;

 private:
  Log& log_;
  std::string label_;
  int life_;
};

// A plain scene object as a child: it never reports finished.
class Lasting : public CSceneObject {
 public:
  explicit Lasting(Log& log) : log_(log) {}
  ~Lasting() override { log_.push_back("delete lasting"); }
  void Update(float) override { log_.push_back("update lasting"); }

 private:
  Log& log_;
};

class ModeWithChildren : public CPuzzle {
 public:
  void Add(std::unique_ptr<CSceneObject> child) { AddToObjectList(children_, std::move(child)); }
  size_t ChildCount() const { return children_.size(); }
};

TEST(Puzzle, TakesLevelDoneAndLevelTimeFromTheStoreAndIsCurrentWhileItLives) {
  {
    CPuzzle mode;
    EXPECT_EQ(gPuzzle, &mode);
    EXPECT_FALSE(mode.busy);
    EXPECT_FALSE(mode.levelDone);
    EXPECT_EQ(mode.levelTime, -1);  // no store to ask
    EXPECT_EQ(mode.ModeNumber(), CPuzzle::kOtherMode);
    EXPECT_EQ(mode.GetCursor(), 0);
    EXPECT_FALSE(mode.TestAction(u"anything"));
  }
  EXPECT_EQ(gPuzzle, nullptr);

  CVariableStore store;
  {
    CPuzzle mode(CPuzzle::kTownMode);
    EXPECT_FALSE(mode.levelDone);
    EXPECT_EQ(mode.levelTime, -1);
    EXPECT_EQ(mode.ModeNumber(), CPuzzle::kTownMode);
  }
  store.SetTag(u"level_done", 0);
  store.SetTag(u"level_time", 0xFFF0);
  CPuzzle mode;
  EXPECT_TRUE(mode.levelDone);
  EXPECT_EQ(mode.levelTime, -16);  // read as a signed number
}

TEST(Puzzle, ChildrenFreezeWhileThePauseDimsAndGoWhenTheyFinish) {
  CPopupManager popups;
  Log log;
  auto mode = std::make_unique<ModeWithChildren>();
  mode->Add(std::make_unique<Effect>(log, "a", 2));
  mode->Add(nullptr);  // nothing to add
  mode->Add(std::make_unique<Effect>(log, "b", 1));
  mode->Add(std::make_unique<Lasting>(log));
  mode->Add(std::make_unique<Effect>(log, "c", 3));
  ASSERT_EQ(mode->ChildCount(), 4u);

  // The veil fading in, full, and fading out.
  popups.Pause(true);
  mode->Update(0.1f);
  popups.Update(1.0f);
  mode->Update(0.1f);
  popups.Unpause();
  popups.Update(0.1f);
  ASSERT_EQ(popups.DimState(), CPopupManager::kUndimming);
  mode->Update(0.1f);
  EXPECT_TRUE(log.empty());
  popups.Update(1.0f);
  ASSERT_EQ(popups.DimState(), CPopupManager::kNoDim);

  // Every child updates first; then "b", finished, goes in the same frame.
  mode->Update(0.1f);
  EXPECT_EQ(log, (Log{"update a", "update b", "update lasting", "update c", "delete b"}));
  log.clear();
  mode->Update(0.1f);
  EXPECT_EQ(log, (Log{"update a", "update lasting", "update c", "delete a"}));
  log.clear();

  mode->Render();
  mode->OnLostDevice();
  mode->OnResetDevice();
  EXPECT_EQ(log, (Log{"render c", "lost c", "reset c"}));  // the plain child draws nothing
  log.clear();

  // The mode goes with its children, the last one first.
  mode.reset();
  EXPECT_EQ(log, (Log{"delete c", "delete lasting"}));
}

TEST(Puzzle, TheLastLocationIsTheSceneFileWithoutFolderAndExtension) {
  struct Case {
    std::u16string_view path;
    std::u16string_view name;
  };
  const Case cases[] = {
      {u"scenes\\district3.qvf", u"district3"},
      {u"district3", u"district3"},
      {u"scenes\\Map.QVF", u"Map"},
      {u"abc", u"abc"},  // too short to lose four characters, and no extension to lose
      {u"scenes\\a.qvf.bak", u"a.qvf.bak"},
      {u"scenes\\.qvf", u""},
      {u"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SceneNameOfPath(c.path), c.name) << ToUtf8(c.path);
  }

  SceneStage stage;
  stage.SetArchives({{u"scenes\\district3.qvf", CompileSceneText("scene scenes\\district3.qvf\n")}});
  CPuzzle mode;
  mode.SaveLastLocation();  // no current scene: nothing stored
  EXPECT_FALSE(gVariableStore->HasState(u"last_location"));
  CScene scene;
  ASSERT_TRUE(scene.Load(u"scenes\\district3.qvf"));
  gCurrentScene = &scene;
  mode.SaveLastLocation();
  std::u16string location;
  EXPECT_TRUE(gVariableStore->GetState(u"last_location", &location));
  EXPECT_EQ(location, u"district3");
}

}  // namespace
