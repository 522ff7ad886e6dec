#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the writers of game files from readable text share: the source read
// line by line, its words, and its mistakes named by their line.

class SourceTextError : public std::runtime_error {
 public:
  SourceTextError(size_t line, const std::string& message);
  size_t Line() const { return line_; }
  const std::string& Message() const { return message_; }

 private:
  size_t line_;
  std::string message_;
};

// The lines of a UTF-8 source, numbered from 1, without their line ends.
class SourceLines {
 public:
  explicit SourceLines(std::string_view text) : text_(text) {}
  // Moves to the next line; false after the last.
  bool Next();
  std::string_view Line() const { return line_; }
  size_t Number() const { return number_; }

 private:
  std::string_view text_;
  size_t position_ = 0;
  std::string_view line_;
  size_t number_ = 0;
};

// Without blanks (spaces, tabs, a CR) at either end.
std::string_view TrimBlanks(std::string_view text);
// The first word and the trimmed rest of a line.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text);

// The main of a tool that writes one game file from one source file
// ("TOOL INPUT OUTPUT"): 0 once written; a mistake in the source is printed as
// "INPUT:LINE: message" and gives 1, as does a file that cannot be read or written.
int WriteFileFromSource(const char* tool, const char* input, const char* output,
                        std::vector<std::uint8_t> (*compile)(std::string_view text));
