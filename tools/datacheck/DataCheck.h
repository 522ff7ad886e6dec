#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// What the check found: a file that the data lacks or that the game cannot
// read, an interface text that the table lacks, a font that no font file of
// the archives holds (the game would draw it in a default face), a vehicle
// path of a scene with fewer than two points (no vehicle can drive it), a
// conversation that the dialogue file lacks, a line of a table, script or the
// dialogue file that its reader cannot take as it stands (or not as its writer
// meant it), other data that the game takes only with a fallback, or a command
// word that no command has.
struct DataProblem {
  enum class Kind {
    kMissingFile,
    kUnreadableFile,
    kMissingText,
    kMissingFont,
    kShortPath,
    kMissingConversation,
    kBadLine,
    kBadData,
    kUnknownCommand,
  };

  DataProblem(Kind problemKind, std::u16string about, std::u16string asker, std::u16string inFile = {},
              size_t atLine = 0)
      : kind(problemKind), what(std::move(about)), askedBy(std::move(asker)), file(std::move(inFile)), line(atLine) {}

  Kind kind;
  // The file's path, the text's key, the font's family, the path ("path 2":
  // the scene's second), the conversation's id, what is wrong with the line or
  // the data, or the command word.
  std::u16string what;
  // Who asked: the start-up, a scene, a box, a script or a part of the code.
  std::u16string askedBy;
  // Where the problem lies when it was found in a file of lines (a table, a
  // script): the file and the line, from 1. Empty and 0 otherwise.
  std::u16string file;
  size_t line = 0;

  bool operator==(const DataProblem&) const = default;
};

// Runs the game's own start-up and loaders over the game folder that is the
// current folder, as it is for the game (data/*.dat with the loose files
// beside them), and lists what they ask for and do not get, each problem
// once: every scene of the archives is loaded and started with its game mode,
// the sounds of its objects are played, the stage animations of its river are
// loaded and the files and texts that its commands name are asked for, with the commands of every script of the
// archives, a line at a time; every box type is opened; what each library
// publishes as asked for by its code (GetCodeRequests: texts, sounds, archive
// files, loose files such as the splash pictures) is looked up, the town's
// tables and level files are checked for what the town's code reads, and
// every line of the dialogue file is read, its conversation's lines standing
// together, each speaker with its name and portrait. A loader's mere look
// whether a file is there (the end of a frame sequence) is no request.
// Nothing is drawn or heard, and nothing is written. Throws when no renderer
// can be made to load the pictures with.
std::vector<DataProblem> CheckGameData();

// "missing file", "unreadable file", "missing text", "missing font", "short
// path", "missing conversation", "bad line", "bad data" or "unknown command".
std::string KindName(DataProblem::Kind kind);
