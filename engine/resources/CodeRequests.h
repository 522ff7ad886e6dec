#pragma once

// What the code asks for of its own accord, on paths that no scene, script or
// box of the data leads to: interface texts it looks up, sounds it plays,
// pictures it loads, other files of the archives it opens and loose files
// beside the program it shows.
// Each library publishes its list beside the code that asks, so that the data
// check can ask for every entry as the game would.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

enum class CodeRequestKind { kText, kSound, kImage, kArchiveFile, kLooseFile };

struct CodeRequest {
  CodeRequestKind kind = CodeRequestKind::kText;
  // The text's key or the file's path.
  std::u16string what;
  // Who asks: "the main menu", "the options box".
  std::u16string askedBy;

  bool operator==(const CodeRequest&) const = default;
};

class CodeRequests {
 public:
  using Items = std::initializer_list<std::u16string_view>;

  // Each adds one request an item, in order; one listed already is not
  // listed again, so a library may register twice.
  void AddTexts(std::u16string_view askedBy, Items keys) { Add(CodeRequestKind::kText, askedBy, keys); }
  void AddSounds(std::u16string_view askedBy, Items paths) { Add(CodeRequestKind::kSound, askedBy, paths); }
  // Pictures of the archives, read as an image object reads them.
  void AddImages(std::u16string_view askedBy, Items paths) { Add(CodeRequestKind::kImage, askedBy, paths); }
  // Any other file of the archives: asked for by its path alone.
  void AddArchiveFiles(std::u16string_view askedBy, Items paths) { Add(CodeRequestKind::kArchiveFile, askedBy, paths); }
  void AddLooseFiles(std::u16string_view askedBy, Items paths) { Add(CodeRequestKind::kLooseFile, askedBy, paths); }

  const std::vector<CodeRequest>& Entries() const { return entries_; }

 private:
  void Add(CodeRequestKind kind, std::u16string_view askedBy, Items items);

  std::vector<CodeRequest> entries_;
};

// The program's one list. It holds the engine's requests from the first call
// (engine/app/EngineCodeRequests.cpp gathers them); the town and the desk add theirs
// when they register their classes.
CodeRequests& GetCodeRequests();
