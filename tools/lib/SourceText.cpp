/*
 * Cuts text held in memory into numbered lines and words, and takes a compile function from input
 * file to output file. The views handed out point into the caller's text, which must outlive them.
 * A mistake travels as one exception type, and WriteFileFromSource turns it into a message and an
 * exit code.
 */
#include "tools/lib/SourceText.h"

#include <algorithm>
#include <cstdio>

#include "platform/Files.h"
#include "tools/lib/FileBytes.h"

SourceTextError::SourceTextError(size_t line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line), message_(message) {}

bool SourceLines::Next() {
  if (position_ > text_.size()) {
    return false;
  }
  const size_t end = std::min(text_.find('\n', position_), text_.size());
  line_ = text_.substr(position_, end - position_);
  position_ = end + 1;
  ++number_;
  return true;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
  text = TrimBlanks(text);
  const size_t end = text.find_first_of(" \t");
  if (end == std::string_view::npos) {
    return {text, {}};
  }
  return {text.substr(0, end), TrimBlanks(text.substr(end))};
}

int WriteFileFromSource(const char* tool, const char* input, const char* output,
                        std::vector<std::uint8_t> (*compile)(std::string_view text)) {
  const auto source = platform::ReadWholeFile(input);
  if (!source) {
    std::fprintf(stderr, "%s: cannot read %s\n", tool, input);
    return 1;
  }
  const std::string_view text(reinterpret_cast<const char*>(source->data()), source->size());
  try {
    // The compile call finishes before the write starts, so a mistake in the source leaves the
    // output untouched.
    if (!WriteFileBytes(output, compile(text))) {
      std::fprintf(stderr, "%s: cannot write %s\n", tool, output);
      return 1;
    }
  } catch (const SourceTextError& error) {
    std::fprintf(stderr, "%s:%zu: %s\n", input, error.Line(), error.Message().c_str());
    return 1;
  }
  return 0;
}
