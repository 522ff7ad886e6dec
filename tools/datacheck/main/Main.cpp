// qhdatacheck: checks a game folder's data against what the game asks for.
//
//   qhdatacheck GAME_FOLDER
//
// Prints one line for every file, interface text, font or conversation that
// the start-up, a scene, a script, a box, a conversation or the code asks for
// and does not get, every line of a table, script or the dialogue file that
// its reader cannot take and every unknown command, and exits with 1 when
// there is any; 0 when the data holds everything. A problem found in a file of
// lines starts with "FILE:LINE: ".

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "desk/RegisterDeskClasses.h"
#include "engine/resources/WideText.h"
#include "tools/datacheck/DataCheck.h"
#include "town/RegisterTownClasses.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: qhdatacheck GAME_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  if (!std::filesystem::is_directory(folder / "data")) {
    std::fprintf(stderr, "qhdatacheck: %s has no data folder\n", folder.string().c_str());
    return 2;
  }
  // The game reads its loose files from its own folder.
  std::error_code ec;
  std::filesystem::current_path(folder, ec);
  if (ec) {
    std::fprintf(stderr, "qhdatacheck: cannot go to %s: %s\n", folder.string().c_str(), ec.message().c_str());
    return 2;
  }
  // The game's own classes read the scenes, as in the game.
  RegisterTownClasses();
  RegisterDeskClasses();
  std::vector<DataProblem> problems;
  try {
    problems = CheckGameData();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qhdatacheck: %s\n", error.what());
    return 2;
  }
  for (const DataProblem& problem : problems) {
    if (!problem.file.empty()) {
      std::printf("%s:%zu: ", ToUtf8(problem.file).c_str(), problem.line);
    }
    std::printf("%s: %s (asked for by %s)\n", KindName(problem.kind).c_str(), ToUtf8(problem.what).c_str(),
                ToUtf8(problem.askedBy).c_str());
  }
  if (!problems.empty()) {
    std::printf("qhdatacheck: %zu problem(s) in %s\n", problems.size(), folder.string().c_str());
    return 1;
  }
  std::printf("qhdatacheck: the data holds everything the game asks for\n");
  return 0;
}
