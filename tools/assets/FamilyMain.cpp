// qhfamily: writes one picture of a family from the family's SVG template and
// its table, so that a family of pictures (the structures, their upgrades and
// their variants) is drawn once and told apart by a row of values each.
//
//   qhfamily FAMILY ROW VARIANT FRAME OUTPUT.svg
//
// The family file holds, line by line ("#" starts a comment line):
//   template: FILE                      the SVG template, beside the family file
//   value: NAME VALUE                   a value every row has
//   variant: NAME FRAMES PATH [NAME=VALUE ...]
//                                       a picture each row may have: a still
//                                       (FRAMES 0) or FRAMES numbered frames,
//                                       written under the archives at PATH
//                                       ({name} the row's name, ## the frame's
//                                       number from 01), with values of its own
//   columns: NAME ...                   the names of the rows' values, "name" first
//   and then the rows: their values in the columns' order, then the variants
//   they have.
// The template's placeholders (tools/lib/SvgTemplate.h) take the row's
// values, the variant's and the family's, "variant" (the variant's name) and
// "frame" (the frame's place from 0; 0 for a still). The build reads the same
// file for the paths; this program writes the SVG of the one it is given.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/SvgTemplate.h"

namespace {

std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) {
    words.push_back(word);
  }
  return words;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "qhfamily: %s\n", message.c_str());
  return 1;
}

// What the family file says of the row and the variant asked for.
struct Family {
  std::filesystem::path templatePath;
  std::map<std::string, std::string> values;
  std::vector<std::string> rowVariants;
  bool hasRow = false;
  bool hasVariant = false;
  int frames = 0;
};

// Reads the family; false with the reason in error for a line it cannot take.
bool ReadFamily(const std::filesystem::path& path, const std::string& row, const std::string& variant,
                Family& family, std::string& error) {
  const auto text = ReadText(path);
  if (!text) {
    error = "cannot read " + path.string();
    return false;
  }
  std::vector<std::string> columns;
  std::map<std::string, std::string> variantValues;
  std::istringstream lines(*text);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    const std::vector<std::string> words = Words(line);
    const auto bad = [&](const std::string& why) {
      error = path.string() + ":" + std::to_string(number) + ": " + why;
      return false;
    };
    if (words.empty() || words[0].starts_with("#")) {
      continue;
    }
    if (words[0] == "template:") {
      if (words.size() != 2) {
        return bad("a template line names one file");
      }
      family.templatePath = path.parent_path() / words[1];
    } else if (words[0] == "value:") {
      if (words.size() != 3) {
        return bad("a value line holds a name and a value");
      }
      family.values[words[1]] = words[2];
    } else if (words[0] == "variant:") {
      if (words.size() < 4) {
        return bad("a variant line holds a name, a frame count and a path");
      }
      if (words[1] != variant) {
        continue;
      }
      family.hasVariant = true;
      const auto [end, failure] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), family.frames);
      if (failure != std::errc() || end != words[2].data() + words[2].size() || family.frames < 0) {
        return bad("\"" + words[2] + "\" is no frame count");
      }
      for (size_t i = 4; i < words.size(); ++i) {
        const size_t equals = words[i].find('=');
        if (equals == std::string::npos) {
          return bad("\"" + words[i] + "\" is no NAME=VALUE");
        }
        variantValues[words[i].substr(0, equals)] = words[i].substr(equals + 1);
      }
    } else if (words[0] == "columns:") {
      columns.assign(words.begin() + 1, words.end());
      if (columns.empty() || columns[0] != "name") {
        return bad("the first column is the name");
      }
    } else if (words[0] == row) {
      if (columns.empty() || words.size() < columns.size()) {
        return bad("the row has fewer values than the columns");
      }
      family.hasRow = true;
      for (size_t i = 0; i < columns.size(); ++i) {
        family.values[columns[i]] = words[i];
      }
      family.rowVariants.assign(words.begin() + static_cast<std::ptrdiff_t>(columns.size()), words.end());
    }
  }
  // The variant's own values go over the row's.
  for (const auto& [name, value] : variantValues) {
    family.values[name] = value;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    return Fail("usage: qhfamily FAMILY ROW VARIANT FRAME OUTPUT.svg");
  }
  const std::filesystem::path familyPath = argv[1];
  const std::string row = argv[2];
  const std::string variant = argv[3];
  const std::string_view frameText = argv[4];
  int frame = -1;
  std::from_chars(frameText.data(), frameText.data() + frameText.size(), frame);
  Family family;
  std::string error;
  if (!ReadFamily(familyPath, row, variant, family, error)) {
    return Fail(error);
  }
  if (!family.hasRow) {
    return Fail(familyPath.string() + ": no row " + row);
  }
  if (!family.hasVariant || std::find(family.rowVariants.begin(), family.rowVariants.end(), variant) ==
                                family.rowVariants.end()) {
    return Fail(familyPath.string() + ": the row " + row + " has no variant " + variant);
  }
  if (frame < 0 || frame >= std::max(family.frames, 1)) {
    return Fail("frame " + std::to_string(frame) + " is not one of the variant's");
  }
  const auto templateText = ReadText(family.templatePath);
  if (!templateText) {
    return Fail("cannot read " + family.templatePath.string());
  }
  family.values["variant"] = variant;
  family.values["frame"] = PlaceholderNumber(frame);
  const auto values = [&family](std::string_view name) -> std::optional<std::string> {
    const auto found = family.values.find(std::string(name));
    return found != family.values.end() ? std::optional<std::string>(found->second) : std::nullopt;
  };
  const auto text = FillPlaceholders(*templateText, values, error);
  if (!text) {
    return Fail(family.templatePath.string() + " for " + row + " " + variant + ": " + error);
  }
  // A reference to a part the template lacks would leave the picture empty without a word.
  for (size_t at = text->find("href=\"#"); at != std::string::npos; at = text->find("href=\"#", at + 1)) {
    const size_t start = at + 7;
    const std::string id = text->substr(start, text->find('"', start) - start);
    if (text->find("id=\"" + id + "\"") == std::string::npos) {
      return Fail(family.templatePath.string() + " for " + row + " " + variant + ": no part \"" + id + "\"");
    }
  }
  std::ofstream out(argv[5], std::ios::binary | std::ios::trunc);
  out << *text;
  out.close();
  if (!out) {
    return Fail(std::string("cannot write ") + argv[5]);
  }
  return 0;
}
