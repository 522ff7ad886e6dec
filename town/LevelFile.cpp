#include "town/LevelFile.h"

#include <string>

#include "engine/resources/AssetProblems.h"
#include "engine/resources/UnicodeText.h"
#include "engine/resources/WideText.h"

namespace {

constexpr std::u16string_view kParametersMarker = u"@level_parameters";

}  // namespace

LevelHeader ReadLevelHeader(ArchiveFile& file, TokenMap& tokens, std::u16string_view path) {
  LevelHeader header;
  std::u16string line;
  for (size_t number = 1; ReadLine(line, kLevelLineUnits, file); ++number) {
    Tokenizer fields(line);
    const auto keyword = fields.Next(u"\t");
    if (!keyword || keyword->starts_with(u'#')) {
      continue;
    }
    if (EqualsNoCase(*keyword, kParametersMarker)) {
      break;
    }
    const std::u16string value(fields.Next(u"\t").value_or(std::u16string_view()));
    if (EqualsNoCase(*keyword, u"level")) {
      header.level = WideToInt(value);
    } else if (EqualsNoCase(*keyword, u"district")) {
      if (!tokens.Has(value)) {
        ReportAssetProblem(AssetProblem::kBadLine, FormatW(u"no district \"%s\": district 0 is played", value),
                           AssetPlace{path, number});
      }
      header.district = tokens[value];
      header.districtLine = number;
    }
  }
  return header;
}

std::u16string DistrictScenePath(std::int32_t district) { return FormatW(u"scenes\\district%d.qvf", district); }
