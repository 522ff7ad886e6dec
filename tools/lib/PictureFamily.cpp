/*
 * Turns a table and an SVG template into one SVG text per table row. ExpandPictureFamily checks
 * the header row and the template's placeholders once; then, for each row, it checks the file
 * name, fills in the escaped values and looks for references without a target. The first problem
 * throws with its table line, so a caller gets the whole family or nothing.
 */
#include "tools/lib/PictureFamily.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>

#include "engine/resources/WideText.h"
#include "tools/lib/SvgTemplate.h"
#include "tools/lib/TableText.h"

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// A plain name ending in ".png", under folders of plain names.
bool IsPlainFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".png";
  if (name.size() <= kExtension.size() || !name.ends_with(kExtension)) {
    return false;
  }
  // "anim/rotor01.png" is checked as "anim" and then "rotor01.png". A leading or doubled slash
  // leaves an empty part and is refused. The last part has no slash behind it, so its end is
  // capped at the name's size.
  for (size_t start = 0; start <= name.size();) {
    const size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." ||
        !std::all_of(part.begin(), part.end(), [](char c) { return IsNameCharacter(c) || c == '.' || c == '-'; })) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

// Each character is replaced on its own, so a value that already holds an XML entity shows it
// literally.
std::string Escaped(std::string_view value) {
  std::string text;
  for (const char c : value) {
    switch (c) {
      case '&':
        text += "&amp;";
        break;
      case '<':
        text += "&lt;";
        break;
      case '>':
        text += "&gt;";
        break;
      case '"':
        text += "&quot;";
        break;
      case '\'':
        text += "&apos;";
        break;
      default:
        text += c;
    }
  }
  return text;
}

// The first part that the picture refers to ("href=\"#part\"") and does not hold; empty when none.
std::string MissingPart(std::string_view svg) {
  // The pattern also matches the end of "xlink:href", so both spellings of a reference are
  // checked.
  constexpr std::string_view kReference = "href=\"#";
  for (size_t at = svg.find(kReference); at != std::string_view::npos; at = svg.find(kReference, at + 1)) {
    const size_t start = at + kReference.size();
    const std::string_view part = svg.substr(start, svg.find('"', start) - start);
    if (svg.find("id=\"" + std::string(part) + "\"") == std::string_view::npos) {
      return std::string(part);
    }
  }
  return {};
}

}  // namespace

std::vector<FamilyPicture> ExpandPictureFamily(std::string_view svgTemplate, std::string_view tableText) {
  const TableSource table = ParseTableText(tableText);
  if (table.rows.empty() || table.rows.front().empty() || ToUtf8(table.rows.front().front()) != "file") {
    throw SourceTextError(table.lines.empty() ? 1 : table.lines.front(),
                          "the first row names the columns, beginning with \"file\"");
  }
  std::vector<std::string> columns;
  for (const std::u16string& column : table.rows.front()) {
    columns.push_back(ToUtf8(column));
  }
  // Done before the rows are read, so a table with nothing but its header still reports a wrong
  // placeholder.
  for (const std::string& name : PlaceholderNames(svgTemplate)) {
    if (std::find(columns.begin(), columns.end(), name) == columns.end()) {
      throw SourceTextError(table.lines.front(), "the template's {" + name + "} names no column");
    }
  }

  std::vector<FamilyPicture> pictures;
  std::set<std::string> files;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const TableRow& row = table.rows[r];
    const std::size_t line = table.lines[r];
    // Only a surplus is an error; values missing at the end of a row count as empty.
    if (row.size() > columns.size()) {
      throw SourceTextError(line, "the row has " + std::to_string(row.size()) + " values; the first row names " +
                                      std::to_string(columns.size()) + " columns");
    }
    const std::string file = row.empty() ? std::string() : ToUtf8(row.front());
    if (!IsPlainFileName(file)) {
      throw SourceTextError(line, "\"" + file + "\" is no plain file name ending in \".png\"");
    }
    if (!files.insert(file).second) {
      throw SourceTextError(line, "\"" + file + "\" is named twice");
    }
    // With columns file, x and y and a row of "a.png" and "3", x gives "3" and y an empty text. A
    // name that is no column gets the index columns.size(), which is never below row.size(), so
    // the lookup stays in bounds.
    const auto value = [&columns, &row](std::string_view name) -> std::optional<std::string> {
      const auto column = static_cast<std::size_t>(std::find(columns.begin(), columns.end(), name) - columns.begin());
      return column < row.size() ? Escaped(ToUtf8(row[column])) : std::string();
    };
    std::string error;
    std::optional<std::string> svg = FillPlaceholders(svgTemplate, value, error);
    if (!svg) {
      throw SourceTextError(line, error);
    }
    // Looked for after filling, because a reference or an id may itself be made from a
    // placeholder.
    if (const std::string part = MissingPart(*svg); !part.empty()) {
      throw SourceTextError(line, "the picture refers to \"#" + part + "\", which it does not hold");
    }
    pictures.push_back({file, std::move(*svg)});
  }
  return pictures;
}
