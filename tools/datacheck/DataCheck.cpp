#include "tools/datacheck/DataCheck.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/app/Shell.h"
#include "engine/app/Singletons.h"
#include "engine/core/AppState.h"
#include "engine/modes/SceneManager.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/CodeRequests.h"
#include "engine/resources/LooseFiles.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"
#include "engine/scene/2DAnimation.h"
#include "engine/scene/2DObject.h"
#include "engine/scene/HotSpot.h"
#include "engine/scene/Path.h"
#include "engine/scene/Scene.h"
#include "engine/script/EventCommands.h"
#include "engine/script/EventManager.h"
#include "engine/ui/ButtonBox.h"
#include "engine/ui/Dialogue.h"
#include "engine/ui/DialogueTable.h"
#include "engine/ui/PopupManager.h"
#include "platform/AudioMixer.h"
#include "desk/DeskDataCheck.h"
#include "town/TownDataCheck.h"

namespace {

using Kind = DataProblem::Kind;

// The commands that ask for a file or a text and change nothing but what they
// open or play: they run through the game's own dispatcher. Every other
// command would switch scenes, quit or touch the player's state, and names no
// file (a "scene" command's file is looked up on its own).
constexpr std::u16string_view kAskingCommands[] = {u"buttonbox", u"cluebox", u"storybox", u"letterbox",
                                                   u"sound",     u"sounda",  u"musica",   u"dialogue"};

// What a saved level and the record fields of the game have room for.
constexpr size_t kLongestConversationId = 63;
constexpr size_t kLongestSpeakerId = 31;

// What the game is handed: the renderer that draws into memory, the fonts,
// and a mixer that nobody listens to. No window, no system services: no
// message box shows and no instance lock is taken.
class CheckPlatform final : public platform::Platform {
 public:
  CheckPlatform() : fonts_(platform::CreateFontLibrary()) { services_.fonts = fonts_.get(); }

  const platform::PlatformServices& Services() const override { return services_; }
  bool OpenDisplay(const platform::WindowOptions&) override {
    renderer_ = platform::CreateHeadlessRenderer();
    services_.renderer = renderer_.get();
    return renderer_ != nullptr;
  }
  void CloseDisplay() override {
    services_.renderer = nullptr;
    renderer_.reset();
  }
  bool OpenAudio() override {
    services_.audio = &mixer_;
    return true;
  }
  void CloseAudio() override { services_.audio = nullptr; }

 private:
  std::unique_ptr<platform::IFontLibrary> fonts_;
  std::unique_ptr<platform::IRenderer> renderer_;
  platform::AudioMixer mixer_;
  platform::PlatformServices services_;
};

Kind KindOf(AssetProblem problem) {
  switch (problem) {
    case AssetProblem::kUnreadableFile:
      return Kind::kUnreadableFile;
    case AssetProblem::kMissingText:
      return Kind::kMissingText;
    case AssetProblem::kMissingFont:
      return Kind::kMissingFont;
    case AssetProblem::kMissingConversation:
      return Kind::kMissingConversation;
    case AssetProblem::kBadLine:
      return Kind::kBadLine;
    case AssetProblem::kBadData:
      return Kind::kBadData;
    case AssetProblem::kMissingFile:
      break;
  }
  return Kind::kMissingFile;
}

// A line of a file of lines, kept while the check walks it.
struct LinePlace {
  std::u16string file;
  size_t line = 0;
};

class Checker {
 public:
  Checker() {
    previousListener_ = SetAssetProblemListener(
        [this](AssetProblem problem, std::u16string_view what, const std::optional<AssetPlace>& place) {
          Add(KindOf(problem), what, place);
        });
  }
  // The game stops as it does at its end; nothing is saved, as no player was chosen.
  ~Checker() {
    Shutdown();
    ReleaseD3D(platform_);
    platform_.CloseAudio();
    gPlatform = {};
    gWindowTitle.clear();
    SetAssetProblemListener(std::move(previousListener_));
  }
  Checker(const Checker&) = delete;
  Checker& operator=(const Checker&) = delete;

  void Run() {
    AskedBy(u"the start-up");
    gAppSingletons.OpenArchives();
    ReadWindowTitle(gWindowTitle);
    if (!CreateD3D(platform_)) {
      throw std::runtime_error("no renderer to load the pictures with");
    }
    AppStartUp(platform_);
    // The start script.
    WalkQueue();
    CheckCodeRequests();
    CheckDialogue();
    AskedBy(u"the town");
    CheckGameDataTables();
    CheckLevelFiles();
    AskedBy(u"the desk");
    CheckDeskData();
    for (const std::u16string& path : ArchiveFiles(u"scenes\\", u".qvf")) {
      CheckScene(path);
    }
    for (std::int16_t type = 0; type <= kLastBoxType; ++type) {
      AskedBy(FormatW(u"box %d", type));
      gPopupManager->ShowBox(type, {}, true);
    }
    CloseBoxes();
    for (const std::u16string& path : ArchiveFiles(kScriptFolder, kScriptEnding)) {
      AskedBy(u"script " + path);
      CheckScript(path);
    }
  }

  std::vector<DataProblem> TakeProblems() { return std::move(problems_); }

 private:
  void AskedBy(std::u16string asker) { asker_ = std::move(asker); }

  // The problem's place is the line the report names, else the line of the
  // script or the dialogue file being walked, if any.
  void Add(Kind kind, std::u16string_view what, const std::optional<AssetPlace>& place = std::nullopt) {
    DataProblem problem{kind, std::u16string(what), asker_};
    if (place) {
      problem.file = place->file;
      problem.line = place->line;
    } else if (walkedLine_) {
      problem.file = walkedLine_->file;
      problem.line = walkedLine_->line;
    }
    if (std::find(problems_.begin(), problems_.end(), problem) == problems_.end()) {
      problems_.push_back(std::move(problem));
    }
  }

  // The archive's entries under the folder with that ending, listed before
  // anything else asks the archives.
  static std::vector<std::u16string> ArchiveFiles(std::u16string_view folder, std::u16string_view ending) {
    std::vector<std::u16string> paths;
    std::u16string path;
    if (gArchiveManager->FindFirst(folder)) {
      while (gArchiveManager->FindNext(folder, path, ending)) {
        if (StartsWithNoCase(path, folder)) {
          paths.push_back(path);
        }
      }
    }
    return paths;
  }

  // What the libraries' code asks for on paths that no data leads to, each
  // as the game asks for it; loose files are only looked for, as the game does.
  void CheckCodeRequests() {
    std::u16string text;
    for (const CodeRequest& request : GetCodeRequests().Entries()) {
      AskedBy(request.askedBy);
      switch (request.kind) {
        case CodeRequestKind::kText:
          gInterfaceManager->GetInterfaceText(request.what, text);
          break;
        case CodeRequestKind::kSound:
          PlayIfNamed(request.what);
          break;
        case CodeRequestKind::kImage:
          MakeImage(request.what);
          break;
        case CodeRequestKind::kArchiveFile:
          if (!gArchiveManager->FileExists(request.what)) {
            Add(Kind::kMissingFile, request.what);
          }
          break;
        case CodeRequestKind::kLooseFile:
          if (!LooseFileExists(request.what)) {
            Add(Kind::kMissingFile, request.what);
          }
          break;
      }
    }
  }

  // A line at a time, as the event engine reads a script, so that what a
  // line asks for is placed at that line.
  void CheckScript(const std::u16string& path) {
    const auto file = OpenUnicodeText(path);
    std::u16string line;
    while (file != nullptr && ReadLine(line, kScriptLineUnits, *file)) {
      walkedLine_ = LinePlace{path, file->LineNumber()};
      gEventManager->AddCommand(line);
      WalkQueue();
    }
    walkedLine_.reset();
  }

  // Every line of the dialogue file, each problem at its line: its
  // conversation's lines together, its ids within their room, and at a
  // speaker's first line its name and portrait there. The file itself is one
  // of the code's requests.
  void CheckDialogue() {
    if (!gArchiveManager->FileExists(kDialogueFile)) {
      return;
    }
    AskedBy(std::u16string(kDialogueFile));
    std::u16string previous;
    std::set<std::u16string> ended;
    std::set<std::u16string> speakers;
    ForEachDialogueLine([&](const DialogueTableLine& line, size_t number) {
      walkedLine_ = LinePlace{std::u16string(kDialogueFile), number};
      const std::u16string conversation = FoldAZ(line.conversation);
      if (conversation != previous) {
        ended.insert(previous);
        if (ended.contains(conversation)) {
          Add(Kind::kBadLine, FormatW(u"conversation \"%s\" stands apart from its earlier lines", line.conversation));
        }
        previous = conversation;
      }
      if (line.conversation.size() > kLongestConversationId) {
        Add(Kind::kBadLine, FormatW(u"conversation id longer than %d characters", kLongestConversationId));
      }
      if (line.speaker.size() > kLongestSpeakerId) {
        Add(Kind::kBadLine, FormatW(u"speaker id longer than %d characters", kLongestSpeakerId));
      }
      if (speakers.insert(FoldAZ(line.speaker)).second) {
        std::u16string name;
        gInterfaceManager->GetInterfaceText(line.speaker, name);
        gDialogue->GetPortrait(line.speaker);
      }
      return true;
    });
    walkedLine_.reset();
  }

  // The scene loaded and started as the game does it, then everything its
  // objects and commands name.
  void CheckScene(const std::u16string& path) {
    AskedBy(u"scene " + path);
    gSceneManager->LoadScene(SceneNameOfPath(path));
    gSceneManager->ProcessPendingLoad();
    WalkQueue();
    const CScene* scene = gCurrentScene;
    if (scene == nullptr) {
      return;
    }
    for (const ConditionalEntry& event : scene->Events()) {
      WalkCommands(event.text);
    }
    for (const ConditionalEntry& music : scene->Music()) {
      gSoundManager->Play(music.text, false, nullptr);
    }
    int paths = 0;
    for (const auto& object : scene->Objects().Objects()) {
      if (const auto* vehiclePath = dynamic_cast<const CPath*>(object.get())) {
        ++paths;
        if (vehiclePath->PointCount() < 2) {
          Add(Kind::kShortPath, FormatW(u"path %d", paths));
        }
      }
      if (CScene::IsRiver(*object)) {
        LoadRiverStages();
      }
      PlayIfNamed(object->sound);
      if (const auto* spot = dynamic_cast<const CHotSpot*>(object.get())) {
        PlayIfNamed(spot->hoverSound);
        PlayIfNamed(spot->clickSound);
      }
      WalkCommands(object->defaultEvent);
      for (const ConditionalEntry& event : object->Events()) {
        WalkCommands(event.text);
      }
    }
    gSoundManager->StopAll();
    gSceneManager->UnloadCurrentScene();
  }

  // The green stages load a river's stage animations in place of its own
  // frames without a look whether they are there: each is asked for.
  static void LoadRiverStages() {
    for (const std::u16string_view first : {CScene::kRiverStageA, CScene::kRiverStageB}) {
      C2DAnimation stage;
      stage.Load(first);
    }
  }

  void PlayIfNamed(const std::u16string& sound) {
    if (!sound.empty()) {
      gSoundManager->Play(sound, false, nullptr);
      gSoundManager->StopAll();
    }
  }

  // Every command of the string, whatever its conditions say; "script"
  // commands bring their scripts' commands in their place.
  void WalkCommands(std::u16string_view text) {
    ForEachCommand(
        text, [](std::u16string_view) { return true; },
        [](std::u16string_view command) { gEventManager->AddCommand(command); });
    WalkQueue();
  }

  void WalkQueue() {
    std::vector<EventRecord> records;
    for (const auto& record : gEventManager->Queue()) {
      records.push_back(*record);
    }
    gEventManager->Clear();
    for (const EventRecord& record : records) {
      WalkCommand(record);
    }
  }

  void WalkCommand(const EventRecord& record) {
    if (!IsCommandWord(record.command)) {
      Add(Kind::kUnknownCommand, record.command);
      return;
    }
    if (EqualsNoCase(record.command, u"scene")) {
      // "last_location" and "map" name a scene only while the game runs.
      const std::u16string name = SceneOfCommand(record);
      if (name == record.arg1 && !gArchiveManager->FileExists(ScenePath(name))) {
        Add(Kind::kMissingFile, ScenePath(name));
      }
      return;
    }
    if (std::none_of(std::begin(kAskingCommands), std::end(kAskingCommands),
                     [&record](std::u16string_view word) { return EqualsNoCase(record.command, word); })) {
      return;
    }
    DispatchCommand(*gEventManager, record);
    gDialogue->Close(CDialogue::Saving::kWithoutSaving);
    gEventManager->Clear();
    gSoundManager->StopAll();
    CloseBoxes();
  }

  static void CloseBoxes() {
    // A box held beneath comes back when the one over it goes.
    while (gPopupManager->CurrentBox() != nullptr) {
      gPopupManager->CloseCurrent();
      gPopupManager->Update(0.0f);
    }
  }

  CheckPlatform platform_;
  AssetProblemListener previousListener_;
  std::u16string asker_;
  std::optional<LinePlace> walkedLine_;
  std::vector<DataProblem> problems_;
};

}  // namespace

std::vector<DataProblem> CheckGameData() {
  Checker checker;
  checker.Run();
  return checker.TakeProblems();
}

std::string KindName(DataProblem::Kind kind) {
  switch (kind) {
    case Kind::kMissingFile:
      break;
    case Kind::kUnreadableFile:
      return "unreadable file";
    case Kind::kMissingText:
      return "missing text";
    case Kind::kBadData:
      return "bad data";
    case Kind::kMissingFont:
      return "missing font";
    case Kind::kShortPath:
      return "short path";
    case Kind::kMissingConversation:
      return "missing conversation";
    case Kind::kBadLine:
      return "bad line";
    case Kind::kUnknownCommand:
      return "unknown command";
  }
  return "missing file";
}
