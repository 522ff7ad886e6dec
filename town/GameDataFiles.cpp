/*
 * Fills GameData from the text tables, one row at a time. LoadGameDataFiles walks kGameDataTables
 * in order and opens each path; ReadGameDataTable then takes the file line by line, keeps the
 * row's position and calls the table's own reader through its function pointer. A reader cuts the
 * row at tabs, either at once with SplitFields or field by field with RowFields, and stores the
 * result in its member of the data. Rows stored by key replace an earlier row of the same key,
 * while materials costs are appended.
 */
#include "town/GameDataFiles.h"

#include <optional>
#include <string>

#include "engine/core/DebugLog.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/Numeric.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"

namespace {

constexpr std::u16string_view kFieldSeparator = u"\t";
constexpr std::u16string_view kMaxLevelKeyword = u"meter_set_max_level";
constexpr std::int32_t kHappinessMeter = 1;
constexpr std::int32_t kEnvironmentMeter = 2;

// The emptiness test has to come first, since front() may not be called on an empty view; an empty
// field is no comment.
bool IsComment(std::u16string_view firstField) { return !firstField.empty() && firstField.front() == u'#'; }

float Real(std::u16string_view text) { return NarrowToFloat(WideToDouble(text)); }

// The number of a token of the table, or none for a name it does not hold.
std::optional<std::int32_t> TokenIn(const TokenTable& table, std::u16string_view name) {
  // A linear search that compares whole names, case included. The result is the place plus the
  // table's first number, so the third name of a table starting at 0 gives 2.
  for (size_t i = 0; i < table.names.size(); ++i) {
    if (FromUtf8(table.names[i]) == name) {
      return table.first + static_cast<std::int32_t>(i);
    }
  }
  return std::nullopt;
}

// The fields of a line of the record tables, taken one by one; a field that
// the line does not have is empty, and reads as the number 0.
class RowFields {
 public:
  explicit RowFields(std::u16string_view line) : tokens_(line) {}

  // None here means that the line has no field at all, which callers must tell apart from a first
  // field that reads as 0.
  std::optional<std::u16string_view> First() { return tokens_.Next(kFieldSeparator); }
  // Each call uses up one field, so the order of the calls in a reader is the column order of its
  // table. Reordering them, even to match the struct, would put values into the wrong members.
  std::u16string Text() {
    const auto field = tokens_.Next(kFieldSeparator);
    return field ? UnquoteField(*field) : std::u16string();
  }
  std::int32_t Integer() {
    const auto field = tokens_.Next(kFieldSeparator);
    return field ? WideToInt(*field) : 0;
  }
  float Number() {
    const auto field = tokens_.Next(kFieldSeparator);
    return field ? Real(*field) : 0.0f;
  }
  void Skip() { tokens_.Next(kFieldSeparator); }

 private:
  Tokenizer tokens_;
};

// The first field of a record line as the row's key, or none for a line
// without fields and for a comment.
std::optional<std::int32_t> RowKey(RowFields& fields) {
  // The key's field is consumed here, so the caller's next call reads the second field.
  const auto first = fields.First();
  if (!first || IsComment(*first)) {
    return std::nullopt;
  }
  return WideToInt(*first);
}

void ReadParameterLine(std::u16string_view line, const TableLine&, GameData& data) {
  std::u16string name;
  std::u16string value;
  SplitFields(line, kFieldSeparator, &name, &value, nullptr, nullptr, nullptr);
  if (!IsComment(name)) {
    data.parameters.Set(name, Real(value));
  }
}

void ReadDistrictParameterLine(std::u16string_view line, const TableLine& where, GameData& data) {
  std::u16string keyword;
  std::u16string districtToken;
  std::u16string meterToken;
  std::u16string value;
  SplitFields(line, kFieldSeparator, &keyword, &districtToken, &meterToken, &value, nullptr);
  // Comments and lines with another keyword fail this test too, so this reader needs no separate
  // IsComment check.
  if (!EqualsNoCase(keyword, kMaxLevelKeyword)) {
    return;
  }
  // A name that is no district or no meter would read as district 0 or
  // meter 0: such a line sets nothing.
  const auto district = TokenIn({kDistrictTokens, 0}, districtToken);
  const auto meter = TokenIn({kMeterTokens, 0}, meterToken);
  if (!district || !meter) {
    DebugLog(u"District Parameters, ERROR: no district \"%s\" or meter \"%s\" (%s line %d).", districtToken,
             meterToken, where.file, where.number);
    ReportAssetProblem(AssetProblem::kBadLine,
                       FormatW(u"no district \"%s\" or no meter \"%s\": the line sets nothing", districtToken,
                               meterToken),
                       where.place);
    return;
  }
  // A line sets one maximum and leaves the other as it was, so a district needs two lines to get
  // both.
  DistrictParameters& record = data.districtParameters[*district];
  if (*meter == kHappinessMeter) {
    record.happinessMax = Real(value);
  } else if (*meter == kEnvironmentMeter) {
    record.environmentMax = Real(value);
  } else {
    // Reached by a name that is in the meter table but is neither happiness nor environment. It is
    // only logged, not reported as an asset problem, and the record stays unchanged.
    DebugLog(u"District Parameters, ERROR: UNKNOWN METER.");
  }
}

void ReadMaterialsCostLine(std::u16string_view line, const TableLine&, GameData& data) {
  std::u16string package;
  std::u16string materials;
  std::u16string cost;
  SplitFields(line, kFieldSeparator, &package, &materials, &cost, nullptr, nullptr);
  if (!IsComment(package)) {
    // Appended rather than keyed: the list keeps the order of the rows, and a package number given
    // twice makes two entries.
    data.materialsCosts.push_back({WideToInt(package), Real(materials), Real(cost)});
  }
}

void ReadStructureBuildLine(std::u16string_view line, const TableLine&, GameData& data) {
  RowFields fields(line);
  const auto group = RowKey(fields);
  if (!group) {
    return;
  }
  StructureBuildRecord record;
  record.group = *group;
  record.name = fields.Text();
  // Whole numbers: a cost of 250.75 is 250.
  record.money = static_cast<float>(fields.Integer());
  // Materials lose their fraction as money does; the four numbers after them are read with
  // Number() and keep theirs.
  record.materials = static_cast<float>(fields.Integer());
  record.income = fields.Number();
  record.energyCredits = fields.Number();
  record.happiness = fields.Number();
  record.environment = fields.Number();
  // The title stands after the numbers in the row, not beside the name as in the struct.
  record.title = fields.Text();
  record.description = fields.Text();
  record.greenDescription = fields.Text();
  // The key comes from the separate group value, so it does not depend on the record that is being
  // moved from.
  data.structureBuildRecords.insert_or_assign(*group, std::move(record));
}

void ReadGreenTechLine(std::u16string_view line, const TableLine&, GameData& data) {
  RowFields fields(line);
  const auto first = fields.First();
  if (!first) {
    return;
  }
  // Traced before the comment test, so comment rows appear in the log as well; only a line without
  // fields leaves no trace.
  DebugLog(u"green tech: %s", *first);
  if (IsComment(*first)) {
    return;
  }
  GreenTechRecord record;
  record.id = WideToInt(*first);
  record.cost = fields.Number();
  record.name = fields.Text();
  record.description = fields.Text();
  // The key is read from the very record that is moved. That works because moving a plain integer
  // only copies it, so id keeps its value.
  data.greenTechRecords.insert_or_assign(record.id, std::move(record));
}

void ReadDistrictUpgradeLine(std::u16string_view line, const TableLine&, GameData& data) {
  RowFields fields(line);
  const auto id = RowKey(fields);
  if (!id) {
    return;
  }
  DistrictUpgradeRecord record;
  record.id = *id;
  // The second field is passed over. Money is therefore the third field and the name the seventh;
  // without this call every later value would come from the field before its own.
  fields.Skip();
  record.money = fields.Number();
  record.materials = fields.Number();
  record.happiness = fields.Number();
  record.environment = fields.Number();
  record.name = fields.Text();
  record.description = fields.Text();
  data.districtUpgradeRecords.insert_or_assign(*id, std::move(record));
}

void ReadStructureUpgradeLine(std::u16string_view line, const TableLine&, GameData& data) {
  RowFields fields(line);
  const auto id = RowKey(fields);
  if (!id) {
    return;
  }
  StructureUpgradeRecord record;
  record.id = *id;
  // Passes over the second field as the district upgrades do, but this row also has income and
  // energy credits, which puts the name in the ninth field.
  fields.Skip();
  record.money = fields.Number();
  record.materials = fields.Number();
  record.income = fields.Number();
  record.energyCredits = fields.Number();
  record.happiness = fields.Number();
  record.environment = fields.Number();
  record.name = fields.Text();
  record.description = fields.Text();
  data.structureUpgradeRecords.insert_or_assign(*id, std::move(record));
}

void ReadLotDescriptionLine(std::u16string_view line, const TableLine&, GameData& data) {
  RowFields fields(line);
  const auto kind = RowKey(fields);
  if (!kind) {
    return;
  }
  LotDescriptionRecord record;
  record.lotKind = *kind;
  record.name = fields.Text();
  record.description = fields.Text();
  data.lotDescriptions.insert_or_assign(*kind, std::move(record));
}

void ReadDeskTextLine(std::u16string_view line, const TableLine&, GameData& data) {
  std::u16string key;
  std::u16string text;
  SplitFields(line, kFieldSeparator, &key, &text, nullptr, nullptr, nullptr);
  if (!IsComment(key)) {
    // Only the text is unquoted; the key is stored as it stands in the row, and lookups have to
    // match it exactly.
    data.deskTexts.insert_or_assign(std::move(key), UnquoteField(text));
  }
}

// Every line counts, an empty one or one starting with "#" too.
void ReadGoalTextLine(std::u16string_view line, const TableLine& where, GameData& data) {
  // The key comes from the line's position: the third line becomes "GOAL_TEXT_3". Skipping a line
  // or inserting one would therefore rename every text after it. The line is kept whole, with its
  // tabs and quotes.
  data.goalTexts.insert_or_assign(FormatW(u"GOAL_TEXT_%d", where.number), std::u16string(line));
}

}  // namespace

// Each entry ties a path to the reader that knows its columns. The count is part of the array's
// type, so adding a table means changing it here and in the header's declaration.
const std::array<GameDataTable, 10> kGameDataTables = {{
    {u"text\\quillhaven_parameters.csv", 512, ReadParameterLine},
    {u"text\\district_parameters.csv", 512, ReadDistrictParameterLine},
    {u"text\\materials_costs.csv", 512, ReadMaterialsCostLine},
    {u"text\\structure_build.csv", 512, ReadStructureBuildLine},
    {u"text\\greentech_research.csv", 2048, ReadGreenTechLine},
    {u"text\\district_upgrades.csv", 2048, ReadDistrictUpgradeLine},
    {u"text\\structure_upgrades.csv", 512, ReadStructureUpgradeLine},
    {u"text\\lot_descriptions.csv", 512, ReadLotDescriptionLine},
    {u"text\\mayors_desk_text.csv", 512, ReadDeskTextLine},
    {u"text\\goal_text.csv", 1024, ReadGoalTextLine},
}};

void ReadGameDataTable(ArchiveFile& file, const GameDataTable& table, GameData& data) {
  std::u16string line;
  // The number starts at 0 and is raised before the reader runs, so the first line is 1. Comments
  // and empty lines are counted too, which the goal texts rely on.
  TableLine where{table.path, 0, std::nullopt};
  while (ReadLine(line, table.lineUnits, file)) {
    ++where.number;
    where.place = PlaceOfLine(file);
    // The view points into the string that the next ReadLine overwrites, so a reader must copy
    // whatever it keeps.
    table.readLine(line, where, data);
  }
}

void LoadGameDataFiles(GameData& data) {
  for (const GameDataTable& table : kGameDataTables) {
    // A table that does not open is passed over and the remaining ones are still read; its member
    // of the data keeps what it held before.
    if (auto file = OpenUnicodeText(table.path)) {
      ReadGameDataTable(*file, table, data);
    }
  }
}
