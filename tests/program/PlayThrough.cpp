// The reader of play-through scripts: lines, words, comments and includes.
#include "tests/program/PlayThrough.h"

#include <fstream>
#include <sstream>

#include "tests/program/PlayThroughParts.h"

namespace {

namespace fs = std::filesystem;

// Deeper than any campaign needs; a file that includes itself stops here.
constexpr int kMaxIncludeDepth = 8;

// Splits at runs of whitespace, a trailing '\r' included, so a blank line or one holding just a
// comment gives no words.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream in{std::string(text)};
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

}  // namespace

namespace playthrough {

// Skips n words and the blanks before the next one: "answer score continue" with n = 1 gives
// "score continue". When the words run out, the position becomes npos, further searches keep it
// there, and the result is empty.
std::string ScriptLine::RestAfter(std::size_t n) const {
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    at = text.find_first_not_of(" \t", at);
    at = text.find_first_of(" \t", at);
  }
  at = text.find_first_not_of(" \t", at);
  return at == std::string::npos ? std::string() : text.substr(at);
}

}  // namespace playthrough

fs::path PlayThroughFolder() { return fs::path(QH_PLAYTHROUGHS); }

PlayThrough::PlayThrough(const GameFolder& folder)
    : run_(folder), memory_(std::make_shared<Memory>()) {}

PlayThrough::~PlayThrough() = default;

std::vector<std::string> PlayThrough::Read(const fs::path& file) {
  std::vector<std::string> errors;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.filename().string() + ": cannot be read");
    return errors;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ReadLines(file.parent_path(), file.filename().string(), text.str(), errors, 0);
  return errors;
}

// With no file to start from, includes are looked up in the scripts' folder.
std::vector<std::string> PlayThrough::ReadText(std::string_view name, std::string_view text) {
  std::vector<std::string> errors;
  ReadLines(PlayThroughFolder(), name, text, errors, 0);
  return errors;
}

// Adds steps in the order of the lines, an included file's steps at the place of its include. Each
// depth builds its own context, but all refer to the same run and memory. An error is noted and
// reading goes on, so one pass reports the faults of the whole script.
void PlayThrough::ReadLines(const fs::path& folder, std::string_view name, std::string_view text,
                            std::vector<std::string>& errors, int depth) {
  playthrough::StepContext context{run_, *memory_};
  int number = 0;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find('\n', begin);
    // A last line without a newline runs to the end of the text; begin then lies past the end and
    // the loop stops.
    end = end == std::string_view::npos ? text.size() : end;
    std::string_view raw = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;
    // A '#' begins a comment wherever it stands.
    raw = raw.substr(0, raw.find('#'));
    playthrough::ScriptLine line{std::string(name) + ":" + std::to_string(number), std::string(raw), Words(raw)};
    // Files are read as binary, so a '\r' may still end the line. The blanks before a removed
    // comment go here too, and RestAfter(0) then drops the leading ones.
    while (!line.text.empty() && (line.text.back() == '\r' || line.text.back() == ' ' || line.text.back() == '\t')) {
      line.text.pop_back();
    }
    line.text = line.RestAfter(0);
    if (line.words.empty()) {
      continue;
    }
    if (line.words[0] == "include") {
      if (line.words.size() != 2) {
        errors.push_back(line.where + ": 'include' names one file");
      } else if (depth >= kMaxIncludeDepth) {
        errors.push_back(line.where + ": includes go deeper than " + std::to_string(kMaxIncludeDepth));
      } else {
        // The folder is passed down unchanged, so nested includes are also relative to the first
        // script's folder.
        std::ifstream in(folder / line.words[1], std::ios::binary);
        if (!in) {
          errors.push_back(line.where + ": no script " + line.words[1]);
          continue;
        }
        std::ostringstream included;
        included << in.rdbuf();
        ReadLines(folder, line.words[1], included.str(), errors, depth + 1);
      }
      continue;
    }
    if (const auto error = playthrough::AddStep(line, context)) {
      errors.push_back(line.where + ": " + *error);
    }
  }
}
