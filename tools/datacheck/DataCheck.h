#pragma once

#include <string>
#include <vector>

// What the check found: a file that the data lacks or that the game cannot
// read, an interface text that the table lacks, a font that no font file of
// the archives holds (the game would draw it in a default face), a vehicle
// path of a scene with fewer than two points (no vehicle can drive it), a
// conversation that the dialogue file lacks, or a line of a file that the game
// would not read as its writer meant.
struct DataProblem {
  enum class Kind {
    kMissingFile,
    kUnreadableFile,
    kMissingText,
    kMissingFont,
    kShortPath,
    kMissingConversation,
    kBadLine,
  };

  Kind kind = Kind::kMissingFile;
  // The file's path, the text's key, the font's family, the path ("path 2":
  // the scene's second), the conversation's id, or the file and line number of
  // a bad line with what is wrong with it.
  std::u16string what;
  // Who asked: the start-up, a scene, a box, a script or the code.
  std::u16string askedBy;

  bool operator==(const DataProblem&) const = default;
};

// Runs the game's own start-up and loaders over the game folder that is the
// current folder, as it is for the game (data/*.dat with the loose files
// beside them), and lists what they ask for and do not get, each problem
// once: every scene of the archives is loaded and started with its game mode,
// the sounds of its objects are played and the files and texts that its
// commands name are asked for, with the commands of every script of the
// archives; every box type is opened; the texts and files that the code asks
// for on paths no scene leads to are looked up; and every conversation of the
// dialogue file is read, its lines standing together, each speaker with its
// name and portrait. Asking whether a file is there (the splash pictures, the
// end of a frame sequence) is no request.
// Nothing is drawn or heard, and nothing is written. Throws when no renderer
// can be made to load the pictures with.
std::vector<DataProblem> CheckGameData();

// "missing file", "unreadable file", "missing text", "missing font", "short
// path", "missing conversation" or "bad line".
std::string KindName(DataProblem::Kind kind);
