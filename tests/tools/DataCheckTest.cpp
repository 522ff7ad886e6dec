/*
 * Breaks copies of the demo game in chosen ways and compares the data check's findings, in order,
 * with the problems each break should bring. A BrokenGame holds an unpacked stage that a test
 * edits; Pack then turns it into archives, the test makes the packed folder the current directory,
 * and CheckGameData looks at what it finds there. Edits to staged files must therefore come before
 * Pack. Most breaks are rows in tables that run through one parameterised test, while the single
 * tests cover library requests, classes put in place for tags, and the command line tool.
 */
#include "tools/datacheck/DataCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/CodeRequests.h"
#include "engine/resources/WideText.h"
#include "tests/support/CurrentDirectory.h"
#include "tests/support/ProbeLot.h"
#include "tests/support/ShellCommand.h"
#include "tests/support/TempDir.h"
#include "tools/lib/FileBytes.h"
#include "tools/lib/SceneText.h"
#include "tools/lib/TableText.h"
#include "tools/lib/TextFileWriter.h"

namespace {

namespace fs = std::filesystem;

using Kind = DataProblem::Kind;

// A game folder made as the build makes it, from a copy of the demo's staged
// files that the test may change first: packed by qhpack, with the loose
// files of the built game beside it.
class BrokenGame {
 public:
  // Nothing is packed yet when the constructor ends: the stage holds plain files, and the game
  // folder has the loose files but no data folder. A test that skips Pack would have no archives
  // to check.
  BrokenGame() {
    fs::copy(QH_DEMO_STAGE, dir_ / "stage", fs::copy_options::recursive);
    fs::create_directories(dir_ / "game");
    // The iterator gives just the top entries of the built game, and the recursive copy brings
    // each folder's contents along. The entry "data" is left out because Pack writes this game's
    // own archives there; a copied one would hold the unbroken files.
    for (const auto& entry : fs::directory_iterator(QH_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      if (name != "data" && name != "quillhaven") {
        fs::copy(entry.path(), dir_ / "game" / name, fs::copy_options::recursive);
      }
    }
  }

  // A staged file ("sounds/button_over.wav"), or a loose one under "game/".
  fs::path File(const std::string& relative) const {
    // The prefix stays in the path because the loose files' folder is itself called "game":
    // "game/fsdata/logo_a.png" becomes dir_/game/fsdata/logo_a.png, while "sounds/chime.wav"
    // becomes dir_/stage/sounds/chime.wav. A loose file is not packed, so a change to it needs no
    // archive to take effect.
    return relative.starts_with("game/") ? dir_ / relative : dir_ / "stage" / relative;
  }

  // Removes the lines of a staged text file that start with the prefix.
  void DropLines(const std::string& relative, const std::string& prefix) const {
    // The whole file is gathered in memory first, since it is written back under its own name. A
    // prefix that matches nothing is no failure here; the case then fails later, when the problem
    // it expects does not turn up.
    std::ifstream in(File(relative));
    std::string kept;
    for (std::string line; std::getline(in, line);) {
      // Callers end the prefix with the tab that follows the key, so that "1\t" takes the row of 1
      // and leaves those of 10 and 11.
      if (!line.starts_with(prefix)) {
        kept += line + "\n";
      }
    }
    // Closed before the same file is opened again with trunc, which empties it.
    in.close();
    std::ofstream(File(relative), std::ios::trunc) << kept;
  }

  // Removes the lines of a staged table in the game's UTF-16 form whose first
  // field is the key; a replacement line, when given, stands in their place.
  void DropTableRows(const std::string& relative, std::u16string_view key, std::u16string_view replacement = {}) const {
    // Read as raw bytes because the table is UTF-16: getline on a narrow stream would split at the
    // byte 0A and leave the zero byte of each line break at the start of the next line.
    const std::vector<std::uint8_t> bytes = ReadFileBytes(File(relative));
    std::u16string text;
    // Starts at 2 to step over the byte order mark, then joins two bytes a unit, the low byte
    // first: 61 00 gives u'a', and A3 00 gives the pound sign. The bound at + 1 keeps the second
    // byte of the pair inside the file, so an odd byte at the end is passed over.
    for (size_t at = 2; at + 1 < bytes.size(); at += 2) {
      text.push_back(static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8));
    }
    std::u16string kept;
    for (size_t start = 0; start < text.size();) {
      // A last line without a line break makes find give npos, which min cuts to the end of the
      // text. That line is then handled like the others, and start = end + 1 passes the size and
      // ends the loop.
      const size_t end = std::min(text.find(u'\n', start), text.size());
      const std::u16string_view line = std::u16string_view(text).substr(start, end - start);
      // The key is compared with the whole first field, not as a prefix, so "0" leaves a row "01"
      // alone. A line without a tab counts as one field, since substr takes npos as the rest of
      // the line.
      if (line.substr(0, line.find(u'\t')) != key) {
        kept += std::u16string(line) + u"\n";
      } else if (!replacement.empty()) {
        // Written once for each row that matches, not once for the table. With a key that stands
        // in many rows, such as meter_set_max_level, the same line is repeated in the place of
        // each of them.
        kept += std::u16string(replacement) + u"\n";
      }
      start = end + 1;
    }
    // ASSERT_TRUE leaves this method alone, not the test that called it: after a failed write the
    // test is marked as failed but still packs and checks the game.
    ASSERT_TRUE(WriteFileBytes(File(relative), Utf16TextFile(kept)));
  }

  // Puts the line into a staged text file as its line number `at` (from 1),
  // or after its last line when 0; gives the line's number.
  size_t AddLine(const std::string& relative, const std::string& added, size_t at = 0) const {
    // A position past the end adds the line at the end as well. In a file of one line, at = 2 is
    // not met in the loop, number ends at 1, and the line is appended with at set to number + 1 =
    // 2. The returned number is thus right in both ways, and callers build their expected problems
    // from it.
    std::ifstream in(File(relative));
    std::string text;
    size_t number = 0;
    for (std::string line; std::getline(in, line);) {
      // Counts before it compares, so the first line is 1 and an at of 0 matches no line. The
      // added line goes in front of the one that held that number, which moves down by one with
      // those after it.
      if (++number == at) {
        text += added + "\n";
      }
      text += line + "\n";
    }
    in.close();
    if (at == 0 || at > number) {
      text += added + "\n";
      at = number + 1;
    }
    std::ofstream(File(relative), std::ios::trunc) << text;
    return at;
  }

  // Packs the stage; the game folder then stands ready.
  fs::path Pack() const {
    // The packer gets the target folder first and the stage second. The single quotes keep a path
    // with spaces in it one argument for the shell.
    const std::string command = std::string(QHPACK_PATH) + " '" + (dir_ / "game" / "data").string() + "' '" +
                                (dir_ / "stage").string() + "'";
    // An EXPECT rather than an ASSERT, because the fatal form needs a function that returns void
    // and this one returns the path. The command is printed on failure so that it can be run by
    // hand.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return dir_ / "game";
  }

 private:
  // Holds both "stage" and "game". The tests declare their ScopedCurrentDirectory after the
  // BrokenGame, so it is destroyed first and the process has left the folder before this member
  // goes.
  TempDir dir_;
};

// Writes one line a problem for the failure message, because a differing list of problems is hard
// to read from the comparison alone. The file and line go in front just when the problem has a
// file, as most of the missing files have none.
std::string Describe(const std::vector<DataProblem>& problems) {
  std::string text;
  for (const DataProblem& problem : problems) {
    if (!problem.file.empty()) {
      text += ToUtf8(problem.file) + ":" + std::to_string(problem.line) + ": ";
    }
    text += KindName(problem.kind) + " " + ToUtf8(problem.what) + " (" + ToUtf8(problem.askedBy) + ")\n";
  }
  return text;
}

// What the data check says of a campaign level whose script does not end it.
constexpr std::u16string_view kNeverEnds =
    u"the script never ends the level (a wait for EVENT_LEVEL_END, then spawn_level_end_event)";
// The line of the demo's first level that leads on to the second level's district.
constexpr size_t kLevel1EndLine = 46;
// The line of the second level that leads on to the town centre.
constexpr size_t kLevel2EndLine = 21;

// One row of a table. The words in what serve twice, as the trace of a failure and as part of the
// test's name. breakIt runs on the unpacked game, and expected must give the problems in the order
// the check reports them, since two vectors are equal only with the same elements in the same
// order.
struct Breakage {
  const char* what;
  std::function<void(const BrokenGame&)> breakIt;
  std::vector<DataProblem> expected;
};

// The case's game, broken as it says, checks to its problems and no others.
void ExpectReported(const Breakage& breakage) {
  SCOPED_TRACE(breakage.what);
  BrokenGame game;
  // Has to come before the Pack below, which packs the stage as it stands at that moment.
  breakage.breakIt(game);
  const ScopedCurrentDirectory inGame(game.Pack());
  // CheckGameData is given no folder, so the game it checks is the one in the current directory.
  // Without inGame it would look wherever the test program was started.
  const auto problems = CheckGameData();
  EXPECT_EQ(problems, breakage.expected) << Describe(problems);
}

// Each table of breakages is one test a case, named by its number and words, so
// that CTest runs the cases (each packs and checks a whole game) side by side.
class Breakages : public testing::TestWithParam<const Breakage*> {};

// The parameter is a pointer to a row of one of the tables below. The same body serves the three
// suites made from them, so a new case needs a new row and no new test.
TEST_P(Breakages, AreReportedAndNothingElse) { ExpectReported(*GetParam()); }

// Gives pointers to the vector's own elements, so the parameter vector must outlive the run and
// must not grow or be assigned after this call. Handing in the result of TakenAway() directly
// would leave pointers to rows that are already destroyed.
std::vector<const Breakage*> Each(const std::vector<Breakage>& cases) {
  std::vector<const Breakage*> pointers;
  for (const Breakage& breakage : cases) {
    pointers.push_back(&breakage);
  }
  return pointers;
}

// GoogleTest takes letters, digits and underscores in a parameter's name and wants each name once
// in a suite. The index in front keeps two cases apart even when their words are alike or are cut
// at the same place.
std::string CaseName(const testing::TestParamInfo<const Breakage*>& info) {
  std::string name = std::to_string(info.index) + "_";
  // The bound counts the index as well, so the whole name stops at 64 characters and long
  // descriptions are cut, perhaps in the middle of a word.
  for (const char* c = info.param->what; *c != '\0' && name.size() < 64; ++c) {
    const bool word = std::isalnum(static_cast<unsigned char>(*c)) != 0;
    // A run of other characters becomes one underscore. For case 0, "a scene's image" gives
    // "0_a_scene_s_image": the apostrophe and the spaces each turn into one, while the comma and
    // space in "sound, which" turn into a single one. back() has a character to look at from the
    // start, since the name begins with the index and an underscore.
    if (word || name.back() != '_') {
      name += word ? *c : '_';
    }
  }
  return name;
}

// Each file or text that something asks for, taken away, is reported with
// who asked for it; nothing else is.
std::vector<Breakage> TakenAway() {
  // Gives a function that does the removing later, when the case runs. The inner lambda copies the
  // list, because the parameter is gone by the time the test calls it.
  const auto remove = [](std::vector<std::string> files) {
    return [files](const BrokenGame& game) {
      for (const std::string& file : files) {
        // fs::remove gives false for a file that is not there, so a mistyped path in a row fails
        // here under its own name instead of passing as a break that broke nothing.
        ASSERT_TRUE(fs::remove(game.File(file))) << file;
      }
    };
  };
  // A thing with several askers is expected once under each of them, in the check's order. The
  // line numbers refer to the demo's own files, so a change to the demo's font table or dialogue
  // file can move them. A case with an edit of its own either counts lines in the text it writes
  // or relies on where the line was put.
  const Breakage cases[] = {
      {"a scene's image", remove({"scenes/mainmenu/button_play_hover.png"}),
       {{Kind::kMissingFile, u"scenes\\mainmenu\\button_play_hover.png", u"scene scenes\\mainmenu.qvf"}}},
      {"the first frame of an animation", remove({"scenes/mainmenu/blades01.png"}),
       {{Kind::kMissingFile, u"scenes\\mainmenu\\blades01.png", u"scene scenes\\mainmenu.qvf"}}},
      {"a hot spot's hover sound, which the town's menu button and the desk's buttons play too",
       remove({"sounds/button_over.wav"}),
       {{Kind::kMissingFile, u"sounds\\button_over.wav", u"the town"},
        {Kind::kMissingFile, u"sounds\\button_over.wav", u"the desk"},
        {Kind::kMissingFile, u"sounds\\button_over.wav", u"scene scenes\\achievements.qvf"},
        {Kind::kMissingFile, u"sounds\\button_over.wav", u"scene scenes\\mainmenu.qvf"},
        {Kind::kMissingFile, u"sounds\\button_over.wav", u"scene scenes\\sandbox_map.qvf"}}},
      {"a scene that a command goes to", remove({"scenes/intro.qvf"}),
       {{Kind::kMissingFile, u"scenes\\intro.qvf", u"scene scenes\\mainmenu.qvf"}}},
      {"a box's text key", [](const BrokenGame& game) { game.DropLines("text/interface.txt", "quit\t"); },
       {{Kind::kMissingText, u"quit", u"scene scenes\\mainmenu.qvf"}}},
      {"a box's image, which the main menu opens too", remove({"interface/glow.png"}),
       {{Kind::kMissingFile, u"interface\\glow.png", u"scene scenes\\mainmenu.qvf"},
        {Kind::kMissingFile, u"interface\\glow.png", u"box 3"}}},
      {"the sound a slider plays", remove({"sound/soundtest.wav"}),
       {{Kind::kMissingFile, u"sound\\soundtest.wav", u"the options box"}}},
      {"a text that a screen draws", [](const BrokenGame& game) { game.DropLines("text/interface.txt", "welcome\t"); },
       {{Kind::kMissingText, u"welcome", u"the main menu"}}},
      {"a sound that the main menu's script plays", remove({"sounds/chime.wav"}),
       {{Kind::kMissingFile, u"sounds\\chime.wav", u"scene scenes\\mainmenu.qvf"},
        {Kind::kMissingFile, u"sounds\\chime.wav", u"script text\\scripts\\start.txt", u"text\\scripts\\start.txt",
         1}}},
      {"the cursor", remove({"interface/cursor01.tga"}),
       {{Kind::kMissingFile, u"interface\\cursor01.tga", u"the start-up"}}},
      {"the font table", remove({"text/font.txt"}),
       {{Kind::kMissingFile, u"text\\font.txt", u"the start-up"}}},
      {"a font's every face", remove({"interface/fonts/DejaVuSerif.ttf", "interface/fonts/DejaVuSerif-Bold.ttf"}),
       {{Kind::kMissingFont, u"DejaVu Serif", u"the start-up", u"text\\font.txt", 11},
        {Kind::kMissingFont, u"DejaVu Serif", u"the start-up", u"text\\font.txt", 13},
        {Kind::kMissingFont, u"DejaVu Serif", u"the start-up", u"text\\font.txt", 16},
        {Kind::kMissingFont, u"DejaVu Serif", u"the start-up", u"text\\font.txt", 18}}},
      {"a logo beside the program", remove({"game/fsdata/logo_a.png"}),
       {{Kind::kMissingFile, u"fsdata\\logo_a.png", u"the main menu"}}},
      {"a splash picture beside the program", remove({"game/fsdata/splash2.jpg"}),
       {{Kind::kMissingFile, u"fsdata\\splash2.jpg", u"the splash"}}},
      {"the sparkles' glint", remove({"scenes/particles/partic14.tga"}),
       {{Kind::kMissingFile, u"scenes\\particles\\partic14.tga", u"the sparkles"}}},
      {"the sound of a level's end", remove({"sounds/level_complete.wav"}),
       {{Kind::kMissingFile, u"sounds\\level_complete.wav", u"the scenery stages"}}},
      {"a river's stage animation, which a green stage loads without a look, for each district's river",
       remove({"scenes/foliage/riverb01.jpg"}),
       {{Kind::kMissingFile, u"scenes\\foliage\\riverb01.jpg", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"scenes\\foliage\\riverb01.jpg", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"scenes\\foliage\\riverb01.jpg", u"scene scenes\\district7.qvf"}}},
      {"a particle system's texture, which five scenes' systems share", remove({"scenes/particles/glint.png"}),
       {{Kind::kMissingFile, u"scenes\\particles\\glint.png", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"scenes\\particles\\glint.png", u"scene scenes\\district2.qvf"},
        {Kind::kMissingFile, u"scenes\\particles\\glint.png", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"scenes\\particles\\glint.png", u"scene scenes\\district7.qvf"},
        {Kind::kMissingFile, u"scenes\\particles\\glint.png", u"scene scenes\\mainmenu.qvf"}}},
      {"vehicle pictures, which any street may show",
       remove({"scenes/anim/cars/suv2_tl.png", "scenes/anim/scooters/scooter3_bl.png",
               "scenes/anim/bikes/bike2_tl_01.png"}),
       {{Kind::kMissingFile, u"scenes\\anim\\scooters\\scooter3_bl.png", u"the vehicle paths"},
        {Kind::kMissingFile, u"scenes\\anim\\cars\\suv2_tl.png", u"the vehicle paths"},
        {Kind::kMissingFile, u"scenes\\anim\\bikes\\bike2_tl_01.png", u"the vehicle paths"}}},
      // Bad lines of the files of lines, named by file and line.
      {"a command word that no command has, in a script",
       [](const BrokenGame& game) { EXPECT_EQ(game.AddLine("text/scripts/start.txt", "sonud chime"), 2u); },
       {{Kind::kUnknownCommand, u"sonud", u"scene scenes\\mainmenu.qvf"},
        {Kind::kUnknownCommand, u"sonud", u"script text\\scripts\\start.txt", u"text\\scripts\\start.txt", 2}}},
      {"a script line longer than the event engine reads",
       [](const BrokenGame& game) { game.AddLine("text/scripts/start.txt", "wait " + std::string(300, '1')); },
       {{Kind::kBadLine, u"longer than 255 characters: the rest is cut", u"scene scenes\\mainmenu.qvf",
         u"text\\scripts\\start.txt", 2},
        {Kind::kBadLine, u"longer than 255 characters: the rest is cut", u"script text\\scripts\\start.txt",
         u"text\\scripts\\start.txt", 2}}},
      {"an interface text's key longer than its field",
       [](const BrokenGame& game) {
         EXPECT_EQ(game.AddLine("text/interface.txt", "a_key_longer_than_thirty_one_units\tText\t0", 2), 2u);
       },
       {{Kind::kBadLine, u"the key \"a_key_longer_than_thirty_one_un\" is longer than 31 characters: the rest is cut",
         u"the start-up", u"text\\interface.txt", 2}}},
      {"an eighth colour in the font table, before the fonts",
       [](const BrokenGame& game) { game.AddLine("text/font.txt", "255\t1\t2\t3", 9); },
       {{Kind::kBadLine, u"an eighth colour ends the table: no line from here is read", u"the start-up",
         u"text\\font.txt", 9}}},
      {"a district's picture, which the lots ask for of every structure", remove({"scenes/structures/old_shop_1.png"}),
       {{Kind::kMissingFile, u"scenes\\structures\\old_shop_1.png", u"the lots"},
        {Kind::kMissingFile, u"scenes\\structures\\old_shop_1.png", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"scenes\\structures\\old_shop_1.png", u"scene scenes\\district2.qvf"},
        {Kind::kMissingFile, u"scenes\\structures\\old_shop_1.png", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"scenes\\structures\\old_shop_1.png", u"scene scenes\\district7.qvf"}}},
      {"pictures of the lots' work, upgrades and people",
       remove({"scenes/anim/scaff00.png", "scenes/structure_upgrades/old_shop_1_wv_01.png",
               "scenes/anim/rec2/ver3_01.png", "scenes/structure_upgrades/eco_garden_4.png"}),
       {{Kind::kMissingFile, u"scenes\\anim\\scaff00.png", u"the lots"},
        {Kind::kMissingFile, u"scenes\\structure_upgrades\\eco_garden_4.png", u"the lots"},
        {Kind::kMissingFile, u"scenes\\anim\\rec2\\ver3_01.png", u"the lots"},
        {Kind::kMissingFile, u"scenes\\structure_upgrades\\old_shop_1_wv_01.png", u"the lots"}}},
      {"one of the town's tables", remove({"text/goal_text.csv"}),
       {{Kind::kMissingFile, u"text\\goal_text.csv", u"the town"},
        {Kind::kMissingFile, u"text\\goal_text.csv", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"text\\goal_text.csv", u"scene scenes\\district2.qvf"},
        {Kind::kMissingFile, u"text\\goal_text.csv", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"text\\goal_text.csv", u"scene scenes\\district7.qvf"}}},
      {"a parameter the town reads",
       [](const BrokenGame& game) { game.DropTableRows("text/quillhaven_parameters.csv", u"lot_build_time"); },
       {{Kind::kBadData, u"text\\quillhaven_parameters.csv: no \"lot_build_time\"", u"the town"}}},
      {"a day of no length",
       [](const BrokenGame& game) {
         // The row stays and just its value changes, which tells this case from the one before it:
         // a parameter that is absent is reported as missing, one that is 0 as not above 0.
         game.DropTableRows("text/quillhaven_parameters.csv", u"max_time_per_day", u"max_time_per_day\t0");
       },
       {{Kind::kBadData, u"text\\quillhaven_parameters.csv: \"max_time_per_day\" is not above 0", u"the town"}}},
      {"a package that pays for its buying",
       [](const BrokenGame& game) { game.DropTableRows("text/materials_costs.csv", u"0", u"0\t10000\t-5"); },
       {{Kind::kBadData, u"text\\materials_costs.csv: package 0 costs less than nothing", u"the town"}}},
      {"a sound of the town's purchases", remove({"sounds/research_start.wav"}),
       {{Kind::kMissingFile, u"sounds\\research_start.wav", u"the town"}}},
      {"a row the town reads", [](const BrokenGame& game) { game.DropTableRows("text/structure_build.csv", u"26"); },
       {{Kind::kBadData, u"text\\structure_build.csv: no group 26", u"the town"}}},
      {"a desk text", [](const BrokenGame& game) { game.DropTableRows("text/mayors_desk_text.csv", u"continue"); },
       {{Kind::kBadData, u"text\\mayors_desk_text.csv: no \"continue\"", u"the town"}}},
      {"a glyph of the number font", remove({"interface/num_7g.png"}),
       {{Kind::kMissingFile, u"interface\\num_7g.png", u"the town"},
        {Kind::kMissingFile, u"interface\\num_7g.png", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"interface\\num_7g.png", u"scene scenes\\district2.qvf"},
        {Kind::kMissingFile, u"interface\\num_7g.png", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"interface\\num_7g.png", u"scene scenes\\district7.qvf"}}},
      {"a desk button's picture, which the district's desk loads", remove({"interface/buttons/Button_Build.png"}),
       {{Kind::kMissingFile, u"interface\\buttons\\Button_Build.png", u"the structure tab"},
        {Kind::kMissingFile, u"interface\\buttons\\Button_Build.png", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"interface\\buttons\\Button_Build.png", u"scene scenes\\district2.qvf"},
        {Kind::kMissingFile, u"interface\\buttons\\Button_Build.png", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"interface\\buttons\\Button_Build.png", u"scene scenes\\district7.qvf"}}},
      {"the desk's sound of a tab's header", remove({"sounds/tab_over.wav"}),
       {{Kind::kMissingFile, u"sounds\\tab_over.wav", u"the desk"}}},
      {"a picture of the leaf effect", remove({"interface/anims/daisy01.png"}),
       {{Kind::kMissingFile, u"interface\\anims\\daisy01.png", u"the town"}}},
      {"a currency sign that the number font cannot draw",
       [](const BrokenGame& game) {
         // Both signs are changed but one problem is expected: the pound sign cannot be drawn,
         // while a space between the digits is accepted. That keeps the rule for the separator
         // from becoming as strict as the one for the currency.
         game.DropTableRows("text/mayors_desk_text.csv", u"dollar_sign", u"dollar_sign\t\u00A3");
         game.DropTableRows("text/mayors_desk_text.csv", u"numeric_separator", u"numeric_separator\t ");
       },
       {{Kind::kBadData, u"text\\mayors_desk_text.csv: \"dollar_sign\" is no sign the number font draws",
         u"the town"}}},
      {"a level's district without its scene",
       [](const BrokenGame& game) {
         ASSERT_TRUE(WriteFileBytes(game.File("text/level_2.csv"),
                                    CompileTableText("level 2\ndistrict ESTATES_DISTRICT\n@level_parameters\n"
                                                     "@level_script\n@level_goals\n"
                                                     "examine_structure GROUP_OLD_HOME 1 GOAL_TEXT_3\n")));
       },
       {{Kind::kBadLine, u"the level's end leads to \"district5\", not to the next level's district3", u"the town",
         u"text\\level_1.csv", kLevel1EndLine},
        {Kind::kBadLine, u"district 3 has no scene scenes\\district3.qvf", u"the town", u"text\\level_2.csv", 2},
        {Kind::kBadData, u"text\\level_2.csv: " + std::u16string(kNeverEnds), u"the town"}}},
      {"a level's lines that name what is not there",
       [](const BrokenGame& game) {
         ASSERT_TRUE(WriteFileBytes(
             game.File("text/level_2.csv"),
             CompileTableText("level 2\ndistrict SUBURBEAST_DISTRICT\n@level_parameters\nlock_lot 4,40\n"
                              "give_greentech ANY\nstart_mony 100\n@level_script\n@level_goals\n"
                              "buy_materials 2 GOAL_TEXT_3\nupgrade_structure ANY GROUP_SHOP 1 GOAL_TEXT_3\n"
                              "examine_structure GROUP_OLD_HOME 1 GOAL_TEXT_99 USE_VAR_9\nplant_trees 3\n")));
         // Has neither a script nor goals, which are two problems of their own: a level without a
         // goal is reported even though its script is already known not to end it.
         ASSERT_TRUE(WriteFileBytes(game.File("text/level_3.csv"),
                                    CompileTableText("level 3\ndistrict TOWN_CENTER_DISTRICT\n@level_parameters\n")));
       },
       {{Kind::kBadLine, u"the district has no lot 40 to lock", u"the town", u"text\\level_2.csv", 4},
        {Kind::kBadLine, u"\"ANY\" is no token that give_greentech takes", u"the town", u"text\\level_2.csv", 5},
        {Kind::kBadLine, u"\"start_mony\" is no keyword and no parameter", u"the town", u"text\\level_2.csv", 6},
        {Kind::kBadData, u"text\\level_2.csv: " + std::u16string(kNeverEnds), u"the town"},
        {Kind::kBadLine, u"nothing counts a buy_materials goal: it can never be met", u"the town",
         u"text\\level_2.csv", 9},
        {Kind::kBadLine, u"\"GROUP_SHOP\" is no token that upgrade_structure takes", u"the town",
         u"text\\level_2.csv", 10},
        {Kind::kBadLine, u"no goal text \"GOAL_TEXT_99\"", u"the town", u"text\\level_2.csv", 11},
        {Kind::kBadLine, u"\"USE_VAR_9\" is no token that examine_structure takes", u"the town",
         u"text\\level_2.csv", 11},
        {Kind::kBadLine, u"\"plant_trees\" is no goal", u"the town", u"text\\level_2.csv", 12},
        {Kind::kBadData, u"text\\level_3.csv: " + std::u16string(kNeverEnds), u"the town"},
        {Kind::kBadData, u"text\\level_3.csv: a campaign level without a goal never ends", u"the town"}}},
      // The green guide and district tabs.
      {"a green guide tab's box, which the district's desk loads", remove({"interface/structure_box_5.jpg"}),
       {{Kind::kMissingFile, u"interface\\structure_box_5.jpg", u"the green guide tab"},
        {Kind::kMissingFile, u"interface\\structure_box_5.jpg", u"scene scenes\\district0.qvf"},
        {Kind::kMissingFile, u"interface\\structure_box_5.jpg", u"scene scenes\\district2.qvf"},
        {Kind::kMissingFile, u"interface\\structure_box_5.jpg", u"scene scenes\\district5.qvf"},
        {Kind::kMissingFile, u"interface\\structure_box_5.jpg", u"scene scenes\\district7.qvf"}}},
      {"a smart grid's picture while it is on, which only a switch loads",
       remove({"interface/buttons/button_district_smart_grid_taxes.png"}),
       {{Kind::kMissingFile, u"interface\\buttons\\button_district_smart_grid_taxes.png", u"the district tab"}}},
      {"a district tab's progress text",
       [](const BrokenGame& game) { game.DropTableRows("text/mayors_desk_text.csv", u"buy_materials"); },
       {{Kind::kBadData, u"text\\mayors_desk_text.csv: no \"buy_materials\"", u"the town"}}},
      {"a green fact and a representative's advice",
       [](const BrokenGame& game) {
         // Each call takes the lines of one conversation, and each lost conversation is a problem
         // of its own. The town asks for these ids itself, so they are reported under the town
         // without a script's file and line.
         game.DropLines("text/dialogue.txt", "factoid7\t");
         game.DropLines("text/dialogue.txt", "town_income\t");
       },
       {{Kind::kBadData, u"text\\dialogue.txt: no conversation \"factoid7\"", u"the town"},
        {Kind::kBadData, u"text\\dialogue.txt: no conversation \"town_income\"", u"the town"}}},
      {"a script that names another tab's button on a tab",
       [](const BrokenGame& game) {
         ASSERT_TRUE(WriteFileBytes(game.File("text/level_2.csv"),
                                    CompileTableText("level 2\ndistrict SUBURBEAST_DISTRICT\n@level_parameters\n"
                                                     "@level_script\n"
                                                     "disable_button GREEN_GUIDE_TAB BUTTON_DISTRICT_REP,BUTTON_RESEARCH_SHOP\n"
                                                     "enable_button DISTRICT_TAB BUTTON_DISTRICT_REP\n@level_goals\n"
                                                     "examine_structure GROUP_OLD_HOME 2 GOAL_TEXT_7 USE_VAR_1\n")));
       },
       {{Kind::kBadLine, u"button 78 is not a button of tab 1", u"the town", u"text\\level_2.csv", 5},
        {Kind::kBadData, u"text\\level_2.csv: " + std::u16string(kNeverEnds), u"the town"}}},
      // A level script's lines, each checked as the script's reader takes it.
      {"a level script's lines that name what is not there",
       [](const BrokenGame& game) {
         // The script below needs a conversation that exists and has exactly one line. Without
         // this one, its "dialogue one_liner" would be reported as missing, and the wait for
         // EVENT_DIALOGUE_TEXT_FINISHED could not be tested.
         game.AddLine("text/dialogue.txt", "one_liner\tclerk\tHello.");
         ASSERT_TRUE(WriteFileBytes(
             game.File("text/level_2.csv"),
             CompileTableText(
                 "level 2\ndistrict SUBURBEAST_DISTRICT\n@level_parameters\n@level_script\n"
                 "wait_for_event EVENT_LEVEL_START\njump 3\nactivate_tab ALL_TABS\n"
                 "enable_button STRUCTURE_TAB BUTTON_STRUCTURE_BUILD,BUTTON_NOPE\nselect_lot 40\n"
                 "spawn_arrow_pointer 1 5 0 0\nspawn_arrow_pointer 2 1 0 0\n"
                 "spawn_event \"dialogue nobody, fly away, scene nowhere\"\nwait_for_event EVENT_LOT_SELECTED\n"
                 "spawn_event \"dialogue one_liner\"\nwait_for_event EVENT_DIALOGUE_TEXT_FINISHED\n"
                 "wait_for_event EVENT_LOT_CONSTRUCTION_FINISHED\nwait_for_event EVENT_LOT_SELECTED -1,5\n"
                 "wait_for_event EVENT_NONE\nwait_for_event EVENT_DIALOGUE_FINISHED\nwait_for_event EVENT_CLICK\n"
                 "wait_for_event EVENT_LEVEL_END\nspawn_level_end_event \"scene district5\"\n"
                 "@level_goals\nexamine_structure GROUP_OLD_HOME 1 GOAL_TEXT_1 USE_VAR_1\n")));
       },
       {{Kind::kBadLine, u"\"jump\" is no script command", u"the town", u"text\\level_2.csv", 6},
        {Kind::kBadLine, u"activate_tab takes one tab, not ALL_TABS", u"the town", u"text\\level_2.csv", 7},
        {Kind::kBadLine, u"\"BUTTON_NOPE\" is no token that enable_button takes", u"the town", u"text\\level_2.csv",
         8},
        {Kind::kBadLine, u"the district has no lot 40", u"the town", u"text\\level_2.csv", 9},
        {Kind::kBadLine, u"arrow kind 5 is none of 0 to 3", u"the town", u"text\\level_2.csv", 10},
        {Kind::kMissingFile, u"interface\\arrows\\arrow2_01.png", u"the town", u"text\\level_2.csv", 11},
        {Kind::kMissingConversation, u"nobody", u"the town", u"text\\level_2.csv", 12},
        {Kind::kBadLine, u"\"fly\" is no command", u"the town", u"text\\level_2.csv", 12},
        {Kind::kMissingFile, u"scenes\\nowhere.qvf", u"the town", u"text\\level_2.csv", 12},
        {Kind::kBadLine, u"a wait with an empty list is never met", u"the town", u"text\\level_2.csv", 13},
        {Kind::kBadLine, u"a conversation of one line never reports EVENT_DIALOGUE_TEXT_FINISHED", u"the town",
         u"text\\level_2.csv", 15},
        {Kind::kBadLine, u"the district has no lot 0", u"the town", u"text\\level_2.csv", 16},
        {Kind::kBadLine, u"\"EVENT_NONE\" is no token that wait_for_event takes", u"the town",
         u"text\\level_2.csv", 18},
        {Kind::kBadLine, u"the click that ends the conversation meets this wait too", u"the town",
         u"text\\level_2.csv", 20},
        {Kind::kBadLine, u"the level's end leads to \"district5\", not to the next level's district7", u"the town",
         u"text\\level_2.csv", 22}}},
      // The dialogue file's speakers, each at its first line, and what the box itself shows.
      {"a speaker's portrait", remove({"scenes/characters/gardener.png"}),
       {{Kind::kMissingFile, u"scenes\\characters\\gardener.png", u"text\\dialogue.txt", u"text\\dialogue.txt", 3}}},
      {"a speaker's name", [](const BrokenGame& game) { game.DropLines("text/interface.txt", "gardener\t"); },
       {{Kind::kMissingText, u"gardener", u"text\\dialogue.txt", u"text\\dialogue.txt", 3},
        // A level's script starts with a conversation; the first district to start one reports it.
        {Kind::kMissingText, u"gardener", u"scene scenes\\district0.qvf"}}},
      {"the dialogue's text box", remove({"interface/text_box.png"}),
       {{Kind::kMissingFile, u"interface\\text_box.png", u"the dialogue box"},
        {Kind::kMissingFile, u"interface\\text_box.png", u"scene scenes\\district0.qvf"}}},
      {"the dialogue file", remove({"text/dialogue.txt"}),
       {{Kind::kMissingFile, u"text\\dialogue.txt", u"the dialogue box"},
        {Kind::kMissingFile, u"text\\dialogue.txt", u"scene scenes\\district0.qvf"}}},
      // The desk's strip and the structure tab's information: the calendar pages
      // of the levels' days and of the sandbox, their desk texts, and goal texts
      // that the goal leaves placeholders of. The second level's page: no scene starts that level.
      {"a level's calendar page", remove({"interface/Calendar_08.png"}),
       {{Kind::kMissingFile, u"interface\\Calendar_08.png", u"the desk"}}},
      {"the sandbox's calendar page", remove({"interface/Calendar_05.png"}),
       {{Kind::kMissingFile, u"interface\\Calendar_05.png", u"the desk"}}},
      {"a desk text of the strip",
       [](const BrokenGame& game) { game.DropTableRows("text/mayors_desk_text.csv", u"goals"); },
       {{Kind::kBadData, u"text\\mayors_desk_text.csv: no \"goals\"", u"the desk"}}},
      {"a goal text with a count that its goal does not fill",
       [](const BrokenGame& game) {
         ASSERT_TRUE(WriteFileBytes(game.File("text/level_2.csv"),
                                    CompileTableText("level 2\ndistrict SUBURBEAST_DISTRICT\n@level_parameters\n"
                                                     "set_day_bonus 10\n@level_script\n@level_goals\n"
                                                     "examine_structure GROUP_OLD_HOME 1 GOAL_TEXT_7 USE_VAR_1\n"
                                                     "examine_structure GROUP_OLD_HOME 1 GOAL_TEXT_7\n")));
       },
       {{Kind::kBadData, u"text\\level_2.csv: " + std::u16string(kNeverEnds), u"the town"},
        {Kind::kBadLine, u"the goal's text has more placeholders than the goal fills: \"Look in on %d old homes.\"",
         u"the desk", u"text\\level_2.csv", 8}}},
      // The sandbox's choice of district, which the main menu's Sandbox button opens.
      {"the sandbox's choice", remove({"scenes/sandbox_map.qvf"}),
       {{Kind::kMissingFile, u"scenes\\sandbox_map.qvf", u"scene scenes\\mainmenu.qvf"}}},
  };
  // The braces hold two pointers, which cannot turn into rows, so they choose the vector's
  // constructor from a range. It copies the rows out of the local array before that goes away.
  return {std::begin(cases), std::end(cases)};
}

// At namespace scope because the suite's parameters point into it until the last test has run. The
// table is built while the program starts, but the breaks in it are just stored then; no game is
// copied before a case runs.
const std::vector<Breakage> kTakenAway = TakenAway();
// The first argument goes in front of the names, so the first case is called
// TakenAway/Breakages.AreReportedAndNothingElse/0_a_scene_s_image. The prefixes must differ
// between the suites that share the fixture.
INSTANTIATE_TEST_SUITE_P(TakenAway, Breakages, testing::ValuesIn(Each(kTakenAway)), CaseName);

// What a library publishes as asked for by its code is looked up in its
// name, each kind as the game asks for it.
TEST(DataCheck, WhatALibraryPublishesIsAskedForInItsName) {
  BrokenGame game;
  // The program's list as it was comes back after the test.
  struct KeptRequests {
    // Copied when keptRequests is created, so that must happen before the first Add below. The
    // destructor puts the copy back on each way out of the test, and without it the made-up
    // library would bring problems to later tests in the same process.
    CodeRequests kept = GetCodeRequests();
    ~KeptRequests() { GetCodeRequests() = kept; }
  } keptRequests;
  // The lists of texts, archive files and loose files each pair a name that the demo has with one
  // that it lacks. Only the lacking one may be reported, which shows that each kind is looked up
  // where it belongs: "text\font.txt" in the archives, "fsdata\logo_a.png" beside the program.
  GetCodeRequests().AddTexts(u"a library", {u"no_such_text", u"welcome"});
  GetCodeRequests().AddSounds(u"a library", {u"sounds\\no_such.wav"});
  GetCodeRequests().AddArchiveFiles(u"a library", {u"text\\no_such.csv", u"text\\font.txt"});
  GetCodeRequests().AddLooseFiles(u"a library", {u"fsdata\\no_such.png", u"fsdata\\logo_a.png"});
  const ScopedCurrentDirectory inGame(game.Pack());
  const auto problems = CheckGameData();
  // The problems come in the order texts, sounds, archive files, loose files, as the requests were
  // added above.
  EXPECT_EQ(problems, (std::vector<DataProblem>{{Kind::kMissingText, u"no_such_text", u"a library"},
                                                {Kind::kMissingFile, u"sounds\\no_such.wav", u"a library"},
                                                {Kind::kMissingFile, u"text\\no_such.csv", u"a library"},
                                                {Kind::kMissingFile, u"fsdata\\no_such.png", u"a library"}}))
      << Describe(problems);
}

// A row too short to be one ends the table there; what follows it is lost.
TEST(DataCheck, ALineThatEndsATableEarlyIsNamed) {
  BrokenGame game;
  // "x\ty" has 3 characters, within the 4 or fewer that end the table. Put after the demo's own
  // lines, it cuts off none of them, so no missing text is expected beside the bad line.
  const size_t end = game.AddLine("text/interface.txt", "x\ty");
  // A proper row, there to be lost. It is the 1 in the message, which counts the lines after the
  // end.
  game.AddLine("text/interface.txt", "unused\tNever read\t0");
  const ScopedCurrentDirectory inGame(game.Pack());
  const auto problems = CheckGameData();
  EXPECT_EQ(problems, (std::vector<DataProblem>{{Kind::kBadLine,
                                                 u"4 characters or fewer end the table; lines after it not read: 1",
                                                 u"the start-up", u"text\\interface.txt", end}}))
      << Describe(problems);
}

// Every image of a sequence is found, and the probe one past the last frame
// (as for the splash pictures' numbers) is no problem; an image that is there
// but cannot be read is.
TEST(DataCheck, AFileThatIsThereButBrokenIsReportedAndProbesAreNot) {
  BrokenGame game;
  // Overwritten rather than removed, so the name is still found in the archives and reading the
  // picture is what fails. That is the difference between kUnreadableFile and the kMissingFile of
  // the tables above.
  std::ofstream(game.File("interface/slider.png"), std::ios::trunc) << "not a picture";
  std::ofstream(game.File("scenes/particles/glint.png"), std::ios::trunc) << "not a picture either";
  const ScopedCurrentDirectory inGame(game.Pack());
  const auto problems = CheckGameData();
  // As with a missing file, a broken one is reported under each asker: the five scenes that use
  // the glint, then the main menu's scene and box 5 for the slider.
  EXPECT_EQ(problems, (std::vector<DataProblem>{
                          {Kind::kUnreadableFile, u"scenes\\particles\\glint.png", u"scene scenes\\district0.qvf"},
                          {Kind::kUnreadableFile, u"scenes\\particles\\glint.png", u"scene scenes\\district2.qvf"},
                          {Kind::kUnreadableFile, u"scenes\\particles\\glint.png", u"scene scenes\\district5.qvf"},
                          {Kind::kUnreadableFile, u"scenes\\particles\\glint.png", u"scene scenes\\district7.qvf"},
                          {Kind::kUnreadableFile, u"scenes\\particles\\glint.png", u"scene scenes\\mainmenu.qvf"},
                          {Kind::kUnreadableFile, u"interface\\slider.png", u"scene scenes\\mainmenu.qvf"},
                          {Kind::kUnreadableFile, u"interface\\slider.png", u"box 5"}}))
      << Describe(problems);
}

// The check reads the scenes with the classes put in place for their tags, so
// what a library's object asks for is checked too.
TEST(DataCheck, AClassPutInPlaceForATagIsTheOneThatReadsTheScenes) {
  BrokenGame game;
  {
    // The "probe 7" line is the probe lot's own, so the probe has to be in place while the scene
    // is compiled. The block ends before the checks, which each choose for themselves which class
    // reads the tag.
    const ScopedProbeLots probes;
    ASSERT_TRUE(WriteFileBytes(game.File("scenes/probe.qvf"),
                               CompileSceneText("scene scenes\\probe.qvf\nobject LOTX\n  probe 7\nend\n")));
  }
  // Packed once for both checks. The data is the same each time and just the class for the tag
  // changes, so a difference in the problems comes from the class.
  const ScopedCurrentDirectory inGame(game.Pack());
  {
    // The engine's stand-in (here in place of the town's lot) reads a lot's
    // record in the lot's own shape, which this record does not have.
    const ScopedCreators<std::uint32_t, SceneObjectCreator> standIns(SetSceneObjectCreator, {{kLotTag, nullptr}});
    // Runs with the null creator set for kLotTag. The demo's own lots are still read without a
    // problem, so the one problem expected is the probe's record.
    const auto withStandIns = CheckGameData();
    EXPECT_EQ(withStandIns,
              (std::vector<DataProblem>{{Kind::kUnreadableFile, u"scenes\\probe.qvf", u"scene scenes\\probe.qvf"}}))
        << Describe(withStandIns);
  }
  // From here to the end of the test the probe reads the tag again. It understands the record and
  // asks for a picture named after its number, 7, which the game does not have.
  const ScopedProbeLots probes;
  // The demo's own lots are read by the probe too; only the probe's scene counts here.
  auto problems = CheckGameData();
  // The problems of other scenes are dropped before the comparison, so what the probe makes of the
  // demo's lots has no say in the result.
  std::erase_if(problems, [](const DataProblem& problem) { return problem.askedBy != u"scene scenes\\probe.qvf"; });
  EXPECT_EQ(problems,
            (std::vector<DataProblem>{{Kind::kMissingFile, u"scenes\\probe7.png", u"scene scenes\\probe.qvf"}}))
      << Describe(problems);
}

// A conversation that a script asks for and the file lacks; lines of one
// conversation apart from each other, and ids longer than a saved level and
// the game's records have room for, by their line.
TEST(DataCheck, ConversationsAreThereForTheScriptsAndStandTogetherInTheirFile) {
  BrokenGame game;
  ASSERT_TRUE(WriteFileBytes(game.File("text/scripts/talk.txt"),
                             Bytes("dialogue welcome\ndialogue clear\ndialogue nobody\n")));
  // Both ids are one character over their limits: 64 against 63 for a conversation, 32 against 31
  // for a speaker.
  const std::string longId(64, 'c');
  const std::string longSpeaker(32, 's');
  // After the demo's own lines, however many they are.
  const size_t other = game.AddLine("text/dialogue.txt", "other\tclerk\tHello.");
  // The conversation "other" now stands between this line and the demo's lines of the same
  // conversation, which is what sets it apart. Appended right after it, this is line other + 1,
  // and the next two are other + 2 and other + 3.
  game.AddLine("text/dialogue.txt", "Welcome\tclerk\tOnce more.");
  game.AddLine("text/dialogue.txt", longId + "\tclerk\tA long name.");
  // Repeats the long id directly below its first line, so it does not stand apart and just the
  // lengths are at fault. The line brings four problems: the two ids too long, and no name and no
  // portrait for the speaker.
  game.AddLine("text/dialogue.txt", longId + "\t" + longSpeaker + "\tA long speaker.");
  const ScopedCurrentDirectory inGame(game.Pack());
  const auto problems = CheckGameData();
  const std::u16string speaker = FromUtf8(longSpeaker);
  const std::u16string file = u"text\\dialogue.txt";
  // The problems of the dialogue file come first, in the order of its lines, and the script's
  // missing conversation last. In the dialogue file's problems the asker and the file are the same
  // path, because the file itself asks for its speakers.
  EXPECT_EQ(problems,
            (std::vector<DataProblem>{
                {Kind::kBadLine, u"conversation \"Welcome\" stands apart from its earlier lines", file, file, other + 1},
                {Kind::kBadLine, u"conversation id longer than 63 characters", file, file, other + 2},
                {Kind::kBadLine, u"conversation id longer than 63 characters", file, file, other + 3},
                {Kind::kBadLine, u"speaker id longer than 31 characters", file, file, other + 3},
                {Kind::kMissingText, speaker, file, file, other + 3},
                {Kind::kMissingFile, u"scenes\\characters\\" + speaker + u".png", file, file, other + 3},
                {Kind::kMissingConversation, u"nobody", u"script text\\scripts\\talk.txt",
                 u"text\\scripts\\talk.txt", 3}}))
      << Describe(problems);
}

// A path that no vehicle can drive is reported by its place among the scene's paths.
TEST(DataCheck, APathOfFewerThanTwoPointsIsReported) {
  BrokenGame game;
  // Both paths are written with the same two points; the omit line is what sets the second apart
  // and leaves it too short once compiled. The first one shows that two points are enough.
  ASSERT_TRUE(WriteFileBytes(game.File("scenes/streets.qvf"),
                             CompileSceneText("scene scenes\\streets.qvf\n"
                                              "object PATH\n  points 0,300 1024,300\nend\n"
                                              "object PATH\n  points 0,300 1024,300\n  omit PA7H\nend\n")));
  const ScopedCurrentDirectory inGame(game.Pack());
  const auto problems = CheckGameData();
  // Paths are counted from 1 in the scene's order, so the second object is "path 2". The problem
  // has no file and line, as a compiled scene has no lines to name.
  EXPECT_EQ(problems,
            (std::vector<DataProblem>{{Kind::kShortPath, u"path 2", u"scene scenes\\streets.qvf"}}))
      << Describe(problems);
}

// A district's lots are read and taken over by the town as in the game: a
// structure past the last, a lot of two kinds and a lot id taken twice are
// reported by the scene.
TEST(DataCheck, TheLotsOfADistrictAreChecked) {
  BrokenGame game;
  // The first lot carries two faults, two kind flags and a structure past 58, and the second one
  // is sound until its id is changed. The puzzle line makes this a scene whose lots the town takes
  // over, which is where a taken id can be noticed.
  std::vector<std::uint8_t> scene = CompileSceneText(
      "scene scenes\\district9.qvf\npuzzle quillhaven\n"
      "object LOTX\n  flags Residential Commercial\n  structure 99\n  lotId 1\nend\n"
      "object LOTX\n  flags Residential\n  lotId 2\nend\n");
  // The scene writer refuses a taken id: the second lot's is changed in the file.
  const std::uint8_t two[] = {2, 0, 0, 0};
  *std::find_end(scene.begin(), scene.end(), std::begin(two), std::end(two)) = 1;
  // The second lot's id was stored as the four bytes 2, 0, 0, 0, and the write above turned the
  // first of them into 1. It looked for the last place with those bytes, so lotId must stay the
  // last value of 2 in the compiled scene: a field added after it that also holds 2 would be
  // changed instead.
  ASSERT_TRUE(WriteFileBytes(game.File("scenes/district9.qvf"), scene));
  const ScopedCurrentDirectory inGame(game.Pack());
  auto problems = CheckGameData();
  // Leaves the problems with the lots' data alone. Anything of another kind that the made-up scene
  // brings is not judged by this test.
  std::erase_if(problems, [](const DataProblem& problem) { return problem.kind != Kind::kBadData; });
  // The first two problems name the lot by its id, 1, and both are reported, so one fault does not
  // hide the other. The taken id belongs to the second lot, which by then also says 1.
  EXPECT_EQ(problems, (std::vector<DataProblem>{
                          {Kind::kBadData, u"lot 1: structure 99 is none of 0 to 58", u"scene scenes\\district9.qvf"},
                          {Kind::kBadData, u"lot 1: 2 kind flags, not one", u"scene scenes\\district9.qvf"},
                          {Kind::kBadData, u"lot id 1 is taken by another lot", u"scene scenes\\district9.qvf"}}))
      << Describe(problems);
}

// The check as continuous integration runs it: its exit code fails the run,
// and each problem is a line.
TEST(DataCheck, TheToolFailsTheRunAndNamesTheFile) {
  BrokenGame game;
  // Gives a problem without a file and line, so that both forms of the tool's output can be looked
  // for below.
  ASSERT_TRUE(fs::remove(game.File("interface/namebox.png")));
  game.AddLine("text/scripts/start.txt", "sonud chime");
  // Runs the built tool as its own process with the folder as its argument, so this test needs no
  // ScopedCurrentDirectory.
  const auto run = RunShellCommand(std::string(QHDATACHECK_PATH) + " '" + game.Pack().string() + "'");
  EXPECT_EQ(run.exitCode, 1);
  // The line breaks at both ends make the search match a whole line, with nothing before or after
  // the problem on it. They also mean that the tool has printed something before this line.
  EXPECT_NE(run.output.find("\nmissing file: interface\\namebox.png (asked for by box 1)\n"), std::string::npos)
      << run.output;
  // A problem in a file of lines names the file and the line first.
  EXPECT_NE(run.output.find("\ntext\\scripts\\start.txt:2: unknown command: sonud (asked for by script "
                            "text\\scripts\\start.txt)\n"),
            std::string::npos)
      << run.output;
}

// The achievements: their texts, the screen's scene and the score box's
// parameters, each broken, are reported; nothing else is.
std::vector<Breakage> AchievementBreakages() {
  // The screen's scene with every icon but the seventh and without the star.
  const auto screenWithout = [](const BrokenGame& game) {
    // Writes the whole scene anew, because a compiled scene has no lines that DropLines could take
    // out. The small star is missing simply because the loop writes icons and nothing else.
    std::string text = "scene scenes\\achievements.qvf\npuzzle achieve\n";
    for (int i = 1; i <= 45; ++i) {
      if (i != 7) {
        // The numbers are padded to two digits, "ach01.png" to "ach45.png". The problem names the
        // lost object "ach07", without the folder and the ending.
        text += "object 2DOB\n  name scenes\\achievements\\ach" + std::string(i < 10 ? "0" : "") +
                std::to_string(i) + ".png\n  visibility 0\nend\n";
      }
    }
    ASSERT_TRUE(WriteFileBytes(game.File("scenes/achievements.qvf"), CompileSceneText(text)));
  };
  const Breakage cases[] = {
      {"a title too long for the box",
       [](const BrokenGame& game) {
         game.DropLines("text/achievements.txt", "1\t");
         game.AddLine("text/achievements.txt", "1\tA title far longer than the box can hold\tRule.", 3);
       },
       {{Kind::kBadLine, u"the title has more than 32 units", u"the achievements", u"text\\achievements.txt", 3}}},
      {"an achievement without its line",
       [](const BrokenGame& game) { game.DropLines("text/achievements.txt", "44\t"); },
       {{Kind::kBadData, u"text\\achievements.txt: no line for achievement 44", u"the achievements"}}},
      {"the screen's icon and star", screenWithout,
       {{Kind::kBadData, u"scenes\\achievements.qvf: no object \"ach07\"", u"the achievements"},
        {Kind::kBadData, u"scenes\\achievements.qvf: no object \"small_star\"", u"the achievements"}}},
      {"the score box's star time",
       [](const BrokenGame& game) {
         // The value 0 is tried rather than a missing row, as for max_time_per_day in the first
         // table; here the achievements report it and not the town.
         game.DropTableRows("text/quillhaven_parameters.csv", u"scorebox_star_bonus_time",
                            u"scorebox_star_bonus_time\t0");
       },
       {{Kind::kBadData, u"text\\quillhaven_parameters.csv: \"scorebox_star_bonus_time\" is not above 0",
         u"the achievements"}}},
      // Every line becomes the eastern suburbs' happiness at 0: that and every other maximum of a played district is missing.
      {"the districts' maxima",
       [](const BrokenGame& game) {
         // The key stands in many rows, and each becomes this same line. Districts 0, 2, 5 and 7
         // with two meters each make the eight problems. A maximum that has no row is reported in
         // the same words as one set to 0, so the line for SUBURBEAST_DISTRICT does not stand out
         // among them.
         game.DropTableRows("text/district_parameters.csv", u"meter_set_max_level",
                            u"meter_set_max_level\tSUBURBEAST_DISTRICT\tHAPPINESS_LEVEL_METER\t0");
       },
       {{Kind::kBadData, u"text\\district_parameters.csv: district 0's happiness maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 0's environment maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 2's happiness maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 2's environment maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 5's happiness maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 5's environment maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 7's happiness maximum is not above 0",
         u"the achievements"},
        {Kind::kBadData, u"text\\district_parameters.csv: district 7's environment maximum is not above 0",
         u"the achievements"}}},
  };
  return {std::begin(cases), std::end(cases)};
}

// A table of its own, kept at namespace scope for the same reason as kTakenAway: the suite below
// holds pointers to its rows.
const std::vector<Breakage> kAchievementBreakages = AchievementBreakages();
INSTANTIATE_TEST_SUITE_P(Achievements, Breakages, testing::ValuesIn(Each(kAchievementBreakages)), CaseName);

}  // namespace

// The campaign's files: a level or a district's scene taken away is reported
// by what leads to it; a level naming an unknown token and a script naming an
// unknown conversation are cases of the table of what is taken away.
namespace {

std::vector<Breakage> CampaignBreakages() {
  // Takes a single file where the first table's remove takes a list, since each case here removes
  // one. The name is copied into the inner function, which runs when the case does.
  const auto remove = [](std::string file) {
    return [file](const BrokenGame& game) { ASSERT_TRUE(fs::remove(game.File(file))) << file; };
  };
  const Breakage cases[] = {
      {"a level between two others", remove("text/level_2.csv"),
       {{Kind::kBadLine, u"the level's end leads to \"district5\", but the campaign has no text\\level_2.csv",
         u"the town", u"text\\level_1.csv", kLevel1EndLine}}},
      {"the last level that a level leads on to", remove("text/level_3.csv"),
       {{Kind::kBadLine, u"the level's end leads to \"district7\", but the campaign has no text\\level_3.csv",
         u"the town", u"text\\level_2.csv", kLevel2EndLine}}},
      {"a district's scene that a level plays in", remove("scenes/district7.qvf"),
       {{Kind::kMissingFile, u"scenes\\district7.qvf", u"the town", u"text\\level_2.csv", kLevel2EndLine},
        {Kind::kBadLine, u"district 7 has no scene scenes\\district7.qvf", u"the town", u"text\\level_3.csv", 2},
        {Kind::kBadLine, u"district 7 has no scene scenes\\district7.qvf", u"the town", u"text\\sandbox_2.csv", 2},
        {Kind::kMissingFile, u"scenes\\district7.qvf", u"scene scenes\\node1_map.qvf"}}},
  };
  return {std::begin(cases), std::end(cases)};
}

// Must come before the suite below, which takes pointers to its rows.
const std::vector<Breakage> kCampaignBreakages = CampaignBreakages();
INSTANTIATE_TEST_SUITE_P(Campaign, Breakages, testing::ValuesIn(Each(kCampaignBreakages)), CaseName);

}  // namespace
