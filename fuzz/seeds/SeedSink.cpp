/*
 * Gathers one fuzz target's seeds, dictionary and libFuzzer flags. Seeds are written as they are
 * added, while dictionary lines and limits stay in memory until the destructor writes them, so the
 * sink must be destroyed before those files are read. Demo files are found by path, filtered by
 * size and then added like built seeds.
 */
#include "fuzz/seeds/SeedSink.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "engine/resources/WideText.h"
#include "fuzz/support/FuzzSupport.h"
#include "tools/lib/FileBytes.h"

namespace fs = std::filesystem;

namespace {

// A dictionary line: the entry in quotes, anything but plain ASCII escaped.
std::string DictionaryLine(std::string_view bytes) {
  std::string line = "\"";
  for (const char c : bytes) {
    // Where char is signed, byte 0x80 would reach %02X as FFFFFF80, which the five-byte buffer
    // would cut to \xFF.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
      line.push_back(c);
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      line += escaped;
    }
  }
  return line + "\"\n";
}

// Keeps a demo path as one name directly in the seed folder: a/b c becomes a_b_c. Names that
// differ only in these characters come out equal.
std::string SafeFileName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    safe.push_back((c == '\\' || c == '/' || c == ' ') ? '_' : c);
  }
  return safe;
}

}  // namespace

SeedSink::SeedSink(const fs::path& out, std::string_view target, const fs::path& demoData)
    : seedFolder_(out / "seeds" / target),
      dictionaryFile_(out / "dicts" / (std::string(target) + ".dict")),
      optionsFile_(out / "options" / target),
      demo_(demoData) {
  fs::create_directories(seedFolder_);
  // The dictionary and options paths name files, so only their parents are made here; ofstream
  // creates no folders.
  fs::create_directories(dictionaryFile_.parent_path());
  fs::create_directories(optionsFile_.parent_path());
}

SeedSink::~SeedSink() {
  if (!dictionary_.empty()) {
    std::ofstream(dictionaryFile_) << dictionary_;
  }
  // Opened even when both limits are zero, meaning unset, which leaves an empty options file.
  std::ofstream options(optionsFile_);
  if (maxLength_ != 0) {
    options << "-max_len=" << maxLength_ << "\n";
  }
  // After the run's own -timeout, so that libFuzzer takes this one.
  if (timeout_ != 0) {
    options << "-timeout=" << timeout_ << "\n";
  }
}

void SeedSink::Add(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  if (!WriteFileBytes(seedFolder_ / SafeFileName(name), bytes)) {
    throw std::runtime_error("cannot write the seed " + std::string(name));
  }
  ++seeds_;
}

std::vector<std::u16string> SeedSink::DemoPaths(std::u16string_view folder, std::u16string_view contains) {
  std::vector<std::u16string> paths;
  if (!demo_.FindFirst(folder)) {
    return paths;
  }
  std::u16string path;
  while (demo_.FindNext(folder, path, contains)) {
    paths.push_back(path);
  }
  return paths;
}

void SeedSink::AddDemoFiles(std::u16string_view folder, std::u16string_view contains, std::size_t maxBytes) {
  for (const std::u16string& path : DemoPaths(folder, contains)) {
    const std::vector<std::uint8_t> bytes = DemoFile(path);
    // An empty result stands for a missing file as well as an empty one, and neither becomes a
    // seed. A file of exactly maxBytes is kept.
    if (!bytes.empty() && bytes.size() <= maxBytes) {
      Add("demo-" + ToUtf8(path), bytes);
    }
  }
}

std::vector<std::uint8_t> SeedSink::DemoFile(std::u16string_view path) {
  return demo_.ReadFile(path).value_or(std::vector<std::uint8_t>{});
}

void SeedSink::Token(std::string_view bytes) { dictionary_ += DictionaryLine(bytes); }

// The tag ABCD goes into the dictionary as DCBA.
void SeedSink::Tag(std::string_view tag) { Token(std::string(tag.rbegin(), tag.rend())); }

void SeedSink::Word(std::u16string_view word) {
  const std::vector<std::uint8_t> bytes = BytesOf(word);
  // Building from a range keeps zero bytes, which the dictionary line then writes as \x00.
  Token(std::string(bytes.begin(), bytes.end()));
}
