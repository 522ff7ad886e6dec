/*
 * Turns a readable description of a table into UTF-16 lines of tab-separated fields. TableCompiler
 * reads the source line by line: a row is either one line of fields or a block of named ones,
 * which stays open until a blank line, a one-line row or the end of the text closes it. Both
 * forms, like rows passed straight to WriteTableFile, lose their empty end and then go through
 * FindRowProblem. Columns and the line limit must be set before the first row, since rows are
 * checked against them as they are read.
 */
#include "tools/lib/TableText.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>

#include "engine/resources/WideText.h"
#include "platform/Ascii.h"
#include "tools/lib/TextFileWriter.h"

namespace {

// Names a field in a message: "field 3", or the column's name.
using FieldName = std::function<std::string(size_t index)>;

// The row without its empty fields at the end, which the game reads as absent anyway.
TableRow WithoutEmptyEnd(TableRow row) {
  while (!row.empty() && row.back().empty()) {
    row.pop_back();
  }
  return row;
}

// Why the game could not read a row back as it stands: the field at fault
// (none for the line's length) and what is wrong.
struct RowProblem {
  std::optional<size_t> field;
  std::string message;
};

// Expects a row whose empty end is already gone, since an empty field still here counts as a
// fault. The first faulty field from the left is reported, and the length is judged last.
std::optional<RowProblem> FindRowProblem(const TableRow& row, size_t lineLimit, const FieldName& name) {
  // Starts with the tabs between the fields: two fields of 255 units make 511, which a limit of
  // 512 still takes. The empty row is set apart because size() - 1 would wrap around.
  size_t units = row.empty() ? 0 : row.size() - 1;
  for (size_t i = 0; i < row.size(); ++i) {
    const std::u16string& field = row[i];
    if (field.find(u'\t') != std::u16string::npos) {
      return RowProblem{i, name(i) + " holds a tab, which would split it"};
    }
    if (field.find_first_of(u"\r\n") != std::u16string::npos) {
      return RowProblem{i, name(i) + " holds a line break"};
    }
    if (field.empty()) {
      return RowProblem{i, name(i) + " is empty before a filled field: the game drops empty fields, so the later "
                                     "ones would move up"};
    }
    units += field.size();
  }
  if (units >= lineLimit) {
    return RowProblem{std::nullopt, "the line has " + std::to_string(units) + " units; the game reads " +
                                        std::to_string(lineLimit - 1) + " and cuts the rest"};
  }
  return std::nullopt;
}

std::string FieldNumber(size_t index) { return "field " + std::to_string(index + 1); }

bool SameName(std::string_view a, std::string_view b) { return platform::EqualsIgnoringAsciiCase(a, b); }

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "name: value": the name and the trimmed value, when the line has that form.
std::optional<std::pair<std::string_view, std::string_view>> NamedValue(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && IsNameCharacter(line[end])) {
    ++end;
  }
  // The colon must directly follow the first word. "a b: c" is therefore a row of three fields,
  // while "12:30 x" is read as the name 12 and needs quotes to start a row.
  if (end == 0 || end == line.size() || line[end] != ':') {
    return std::nullopt;
  }
  return std::pair{line.substr(0, end), TrimBlanks(line.substr(end + 1))};
}

class TableCompiler {
 public:
  explicit TableCompiler(std::string_view text) : lines_(text) {}

  // Good for one call: it uses up the lines and moves the collected rows out.
  TableSource Parse() {
    while (lines_.Next()) {
      const std::string_view line = TrimBlanks(lines_.Line());
      if (line.empty()) {
        EndBlock();
      } else if (line.front() == '#') {
        // A comment line does not close an open block, so remarks may stand between its fields.
        continue;
      } else if (const auto named = NamedValue(line)) {
        Named(named->first, named->second);
      } else {
        EndBlock();
        LineRow(line);
      }
    }
    EndBlock();
    return {std::move(rows_), lineLimit_, std::move(rowLines_)};
  }

 private:
  // Names the line being read, which fits faults found on the spot. EndBlock throws for itself,
  // because by then reading has moved past the faulty field.
  [[noreturn]] void Fail(const std::string& message) const { throw TableTextError(lines_.Number(), message); }

  void Named(std::string_view name, std::string_view value) {
    if (SameName(name, "columns")) {
      Columns(value);
    } else if (SameName(name, "limit")) {
      Limit(value);
    } else {
      BlockField(name, value);
    }
  }

  void BeforeTheRows(std::string_view what) const {
    // An open block counts as a row although it is not in rows_ yet: its fields were sized from
    // the columns, and it will be checked against the limit.
    if (!rows_.empty() || block_) {
      Fail(std::string(what) + " comes before the first row");
    }
  }

  void Columns(std::string_view names) {
    BeforeTheRows("\"columns:\"");
    if (!columns_.empty()) {
      Fail("the columns are named once");
    }
    for (auto [word, rest] = SplitWord(names); !word.empty(); std::tie(word, rest) = SplitWord(rest)) {
      if (!std::all_of(word.begin(), word.end(), IsNameCharacter)) {
        Fail("a column's name is letters, digits and \"_\": \"" + std::string(word) + "\"");
      }
      // ColumnIndex gives an optional, so column 0 counts as found too. The two statement words
      // are barred because Named tests for them first, and a block could never fill such a column.
      if (SameName(word, "columns") || SameName(word, "limit") || ColumnIndex(word)) {
        Fail("\"" + std::string(word) + "\" cannot name a column twice or a column and a statement");
      }
      columns_.emplace_back(word);
    }
    if (columns_.empty()) {
      Fail("\"columns:\" names at least one column");
    }
  }

  void Limit(std::string_view value) {
    BeforeTheRows("\"limit:\"");
    size_t limit = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), limit);
    // The whole value must be digits that fit a size_t, so "-5", "12x" and an overflowing number
    // are refused. A line may hold limit - 1 units, so 2 is the least that lets one unit through.
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || limit < 2) {
      Fail("\"limit:\" takes the reader's line capacity, 2 or more units: \"" + std::string(value) + "\"");
    }
    lineLimit_ = limit;
  }

  std::optional<size_t> ColumnIndex(std::string_view name) const {
    const auto found = std::find_if(columns_.begin(), columns_.end(),
                                    [name](const std::string& column) { return SameName(column, name); });
    if (found == columns_.end()) {
      return std::nullopt;
    }
    return static_cast<size_t>(found - columns_.begin());
  }

  // One "column: value" line of a row written as a block.
  void BlockField(std::string_view name, std::string_view value) {
    if (columns_.empty()) {
      Fail("\"" + std::string(name) +
           ":\" names a column, and no \"columns:\" line names any (quote a first field that ends in \":\")");
    }
    const auto index = ColumnIndex(name);
    if (!index) {
      Fail("no column \"" + std::string(name) + "\"");
    }
    if (!block_) {
      // Assigned, not emplaced: clang does not take Block, whose members have
      // initializers, for default-constructible inside this class.
      block_ = Block{};
      block_->firstLine = lines_.Number();
      block_->row.resize(columns_.size());
      block_->lines.resize(columns_.size());
    }
    if (!block_->row[*index].empty()) {
      Fail("\"" + std::string(name) + "\" is given twice in this row (a blank line ends a row)");
    }
    // The value is the rest of the line as it stands: inner blanks and quote marks stay in the
    // field, unlike in LineRow.
    block_->row[*index] = FromUtf8(value);
    block_->lines[*index] = lines_.Number();
  }

  void EndBlock() {
    if (!block_) {
      return;
    }
    const Block block = std::move(*block_);
    block_.reset();
    // With columns a, b and c, a block giving a and b simply loses c, but one giving a and c is
    // refused, because b is empty before a filled field.
    const TableRow row = WithoutEmptyEnd(block.row);
    const auto problem =
        FindRowProblem(row, lineLimit_, [this](size_t index) { return "column \"" + columns_[index] + "\""; });
    if (problem) {
      // An empty column has no line of its own: the row's first line stands for it.
      const size_t fieldLine = problem->field ? block.lines[*problem->field] : 0;
      throw TableTextError(fieldLine != 0 ? fieldLine : block.firstLine, problem->message);
    }
    rows_.push_back(row);
    rowLines_.push_back(block.firstLine);
  }

  // A row on one line: fields between blanks, a quoted one as "..." with "" for a quote.
  void LineRow(std::string_view line) {
    TableRow row;
    size_t at = 0;
    while (at < line.size()) {
      if (line[at] == ' ' || line[at] == '\t') {
        ++at;
      } else if (line[at] == '"') {
        row.push_back(FromUtf8(QuotedField(line, at)));
      } else {
        // A quote matters only as a field's first character; a"b is one plain field.
        const size_t end = std::min(line.find_first_of(" \t", at), line.size());
        row.push_back(FromUtf8(line.substr(at, end - at)));
        at = end;
      }
    }
    // Counted before the empty end is dropped, so a closing "" counts against the columns too.
    if (!columns_.empty() && row.size() > columns_.size()) {
      Fail("the row has " + std::to_string(row.size()) + " fields; the table has " + std::to_string(columns_.size()) +
           " columns");
    }
    row = WithoutEmptyEnd(std::move(row));
    if (const auto problem = FindRowProblem(row, lineLimit_, FieldNumber)) {
      Fail(problem->message);
    }
    rows_.push_back(std::move(row));
    rowLines_.push_back(lines_.Number());
  }

  // The text of the quoted field that starts at `at`; moves `at` behind it.
  std::string QuotedField(std::string_view line, size_t& at) const {
    std::string text;
    for (size_t i = at + 1; i < line.size(); ++i) {
      if (line[i] != '"') {
        text.push_back(line[i]);
      } else if (i + 1 < line.size() && line[i + 1] == '"') {
        text.push_back('"');
        ++i;
      } else {
        if (i + 1 < line.size() && line[i + 1] != ' ' && line[i + 1] != '\t') {
          Fail("a quoted field ends at its closing quote; put a blank behind it");
        }
        at = i + 1;
        return text;
      }
    }
    Fail("a quoted field has no closing quote");
  }

  // A row written as "column: value" lines: its fields, and the line of each given one.
  struct Block {
    size_t firstLine = 0;
    TableRow row;
    std::vector<size_t> lines;
  };

  // Reads from the text given to the constructor, which must stay alive until Parse returns.
  SourceLines lines_;
  std::vector<std::string> columns_;
  size_t lineLimit_ = kDefaultLineLimit;
  std::optional<Block> block_;
  std::vector<TableRow> rows_;
  // Runs parallel to rows_: whoever adds a row must add its line here as well.
  std::vector<size_t> rowLines_;
};

}  // namespace

std::vector<std::uint8_t> WriteTableFile(const std::vector<TableRow>& rows, size_t lineLimit) {
  std::u16string text;
  for (size_t i = 0; i < rows.size(); ++i) {
    const TableRow row = WithoutEmptyEnd(rows[i]);
    if (const auto problem = FindRowProblem(row, lineLimit, FieldNumber)) {
      throw TableTextError(i + 1, problem->message);
    }
    for (size_t field = 0; field < row.size(); ++field) {
      if (field > 0) {
        text.push_back(u'\t');
      }
      text += row[field];
    }
    // An empty row gets its line feed too, so it keeps its place in the file as a blank line.
    text.push_back(u'\n');
  }
  return Utf16TextFile(text);
}

TableSource ParseTableText(std::string_view text) { return TableCompiler(text).Parse(); }

std::vector<std::uint8_t> CompileTableText(std::string_view text) {
  const TableSource source = ParseTableText(text);
  // The row checks run again here but find nothing: each parsed row has passed them under the same
  // limit. Faults in a row therefore surface in ParseTableText, with a line of the text and not a
  // row number.
  return WriteTableFile(source.rows, source.lineLimit);
}
