#include "tools/lib/PictureFamily.h"

#include <algorithm>
#include <cstddef>
#include <set>

#include "engine/resources/WideText.h"
#include "tools/lib/TableText.h"

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsPlainFileName(std::string_view name) {
  constexpr std::string_view kExtension = ".png";
  return name.size() > kExtension.size() && name.ends_with(kExtension) &&
         std::all_of(name.begin(), name.end(), [](char c) { return IsNameCharacter(c) || c == '.' || c == '-'; });
}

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

// A "{name}" piece of the template: where it starts and the name inside.
struct Placeholder {
  std::size_t at = 0;
  std::string_view name;
};

// Every "{name}" of letters, digits and "_"; any other brace is the SVG's own.
std::vector<Placeholder> Placeholders(std::string_view text) {
  std::vector<Placeholder> found;
  for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
    std::size_t end = open + 1;
    while (end < text.size() && IsNameCharacter(text[end])) {
      ++end;
    }
    if (end > open + 1 && end < text.size() && text[end] == '}') {
      found.push_back({open, text.substr(open + 1, end - open - 1)});
    }
  }
  return found;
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
  const std::vector<Placeholder> placeholders = Placeholders(svgTemplate);
  std::vector<std::size_t> columnOf;
  for (const Placeholder& placeholder : placeholders) {
    const auto column = std::find(columns.begin(), columns.end(), placeholder.name);
    if (column == columns.end()) {
      throw SourceTextError(table.lines.front(),
                            "the template's {" + std::string(placeholder.name) + "} names no column");
    }
    columnOf.push_back(static_cast<std::size_t>(column - columns.begin()));
  }

  std::vector<FamilyPicture> pictures;
  std::set<std::string> files;
  for (std::size_t r = 1; r < table.rows.size(); ++r) {
    const TableRow& row = table.rows[r];
    const std::size_t line = table.lines[r];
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
    std::string svg;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < placeholders.size(); ++i) {
      svg.append(svgTemplate.substr(copied, placeholders[i].at - copied));
      if (columnOf[i] < row.size()) {
        svg += Escaped(ToUtf8(row[columnOf[i]]));
      }
      copied = placeholders[i].at + placeholders[i].name.size() + 2;
    }
    svg.append(svgTemplate.substr(copied));
    pictures.push_back({file, std::move(svg)});
  }
  return pictures;
}
