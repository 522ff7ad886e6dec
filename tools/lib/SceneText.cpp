/*
 * Compiles a scene's text into tagged binary records, and lists the fields of an object type.
 * SceneCompiler writes a simple statement once it is parsed, whereas an object is built in memory,
 * changed line by line and written at its "end". The field names, types and limits come from the
 * object's own visit methods: FieldAssigner, FieldDescriber and UniqueValues are visitors that
 * walk its base record and then its sub-records. A mistake throws a SceneTextError with a line
 * number, so no partial scene is returned.
 */
#include "tools/lib/SceneText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "engine/resources/RecordIo.h"
#include "engine/resources/WideText.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/RecordFields.h"
#include "engine/scene/Tags.h"
#include "engine/script/Condition.h"
#include "engine/script/EventManager.h"
#include "platform/Ascii.h"
#include "tools/lib/SourceText.h"

namespace {

SceneTextError Error(size_t line, const std::string& message) { return SceneTextError(line, message); }

// Further names of fields in the objects of one type.
struct FieldAlias {
  std::uint32_t type;
  std::string_view alias;
  std::string_view field;
};
// Lets objects of type kPathTag take "points" as a key for their "polygon" field. FieldName swaps
// the name before the visitors see it; the field's own name works as well.
constexpr FieldAlias kFieldAliases[] = {{kPathTag, "points", "polygon"}};

bool SameName(std::string_view a, std::string_view b) { return platform::EqualsIgnoringAsciiCase(a, b); }

// Checks the length alone. Whether the tag means anything is left to the caller: Object asks
// CreateSceneObject, while the "tag" statement writes it as it is.
std::optional<std::uint32_t> ParseTag(std::string_view text) {
  if (text.size() != 4) {
    return std::nullopt;
  }
  return MakeTag(text);
}

std::string TagText(std::uint32_t tag) {
  std::string text;
  // The highest byte comes first, so 0x41424344 gives "ABCD".
  for (int shift = 24; shift >= 0; shift -= 8) {
    text.push_back(static_cast<char>((tag >> shift) & 0xFF));
  }
  return text;
}

template <typename T>
T ParseNumber(std::string_view text, size_t line) {
  T value{};
  // from_chars takes a minus for signed types but never a plus, so the plus is dropped here.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, which refuses "12px", and a value outside T is an error
  // instead of wrapping: 70000 fails for a 16-bit field and 256 for a byte.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw Error(line, "not a number of the field's type: \"" + std::string(text) + "\"");
  }
  return value;
}

std::u16string ParseText(std::string_view text, size_t units, size_t line) {
  std::u16string value = FromUtf8(text);
  // Counted in UTF-16 units after the conversion, so a character outside the basic plane takes
  // two. One unit of the field stays free: a field of 32 units takes 31.
  if (value.size() >= units) {
    throw Error(line, "the text needs " + std::to_string(value.size()) + " units; the field holds " +
                          std::to_string(units - 1));
  }
  return value;
}

// A number by one of its names (A to Z folded) or by its digits.
template <typename T>
T ParseNamedNumber(std::string_view text, const FieldMeaning& meaning, size_t line) {
  // The position of a name gives its value: with first 1 and the names "a", "b" and "c", "b"
  // stands for 2. Names are tried before digits, so a name may begin with a digit.
  for (size_t i = 0; i < meaning.names.size(); ++i) {
    if (SameName(text, meaning.names[i])) {
      return static_cast<T>(meaning.first + static_cast<std::int32_t>(i));
    }
  }
  // Sorts out misspelt names, so that they get a message about names instead of one about numbers.
  // A value given in digits need not have a name.
  const bool number = !text.empty() && (text.front() == '-' || text.front() == '+' ||
                                        (text.front() >= '0' && text.front() <= '9'));
  if (!number) {
    throw Error(line, "\"" + std::string(text) + "\" names no value of the field (qhscene --fields lists them)");
  }
  return ParseNumber<T>(text, line);
}

// The name of a named number's value, or its digits when it has none.
std::string NameOfValue(std::int32_t value, const FieldMeaning& meaning) {
  // Taken in 64 bits, since the difference of two 32-bit values can overflow 32 bits.
  const std::int64_t index = std::int64_t{value} - meaning.first;
  if (index >= 0 && index < static_cast<std::int64_t>(meaning.names.size())) {
    return std::string(meaning.names[static_cast<size_t>(index)]);
  }
  return std::to_string(value);
}

// "condition => text"; the condition may be empty.
ConditionalEntry ParseEntry(std::string_view text, size_t textUnits, size_t line) {
  // The first arrow divides the entry; a later one stays part of the text.
  const size_t arrow = text.find("=>");
  if (arrow == std::string_view::npos) {
    throw Error(line, "an entry is \"condition => text\"");
  }
  return {ParseText(TrimBlanks(text.substr(0, arrow)), kConditionUnits, line),
          ParseText(TrimBlanks(text.substr(arrow + 2)), textUnits, line)};
}

// Sets the one field of the key from the value text.
class FieldAssigner final : public RecordVisitor {
 public:
  // Keeps views of the key and the value, not copies, so the line they point into must stay alive
  // during the visits.
  FieldAssigner(std::string_view key, std::string_view value, size_t line) : key_(key), value_(value), line_(line) {}

  // The walk does not stop at a match, so the caller has to look here afterwards: 0 means an
  // unknown key, more than 1 an ambiguous one.
  int Matches() const { return matches_; }

  void Field(std::string_view name, std::uint16_t& value) override { Number(name, value); }
  void Field(std::string_view name, std::int16_t& value) override { Number(name, value); }
  void Field(std::string_view name, std::uint32_t& value) override { Number(name, value); }
  void Field(std::string_view name, std::int32_t& value) override { Number(name, value); }
  void Field(std::string_view name, float& value) override { Number(name, value); }
  void Flag(std::string_view name, bool& value) override {
    if (Match(name)) {
      // Any number but 0 sets the flag; words such as "true" are refused.
      value = ParseNumber<std::uint32_t>(value_, line_) != 0;
    }
  }
  void Text(std::string_view name, std::u16string& value, size_t units) override {
    if (Match(name)) {
      value = ParseText(value_, units, line_);
    }
  }
  void Bytes(std::string_view name, std::span<std::uint8_t> value) override {
    if (!Match(name)) {
      return;
    }
    // Cleared first, so a short list leaves zeros behind it: "1 2" in a block of four bytes gives
    // 1 2 0 0.
    std::fill(value.begin(), value.end(), 0);
    std::string_view rest = value_;
    for (size_t i = 0; !TrimBlanks(rest).empty(); ++i) {
      const auto [word, after] = SplitWord(rest);
      if (i >= value.size()) {
        throw Error(line_, "the block holds " + std::to_string(value.size()) + " bytes");
      }
      value[i] = ParseNumber<std::uint8_t>(word, line_);
      rest = after;
    }
  }
  void NamedField(std::string_view name, std::int16_t& value, const FieldMeaning& meaning) override {
    Named(name, value, meaning);
  }
  void NamedField(std::string_view name, std::int32_t& value, const FieldMeaning& meaning) override {
    Named(name, value, meaning);
  }
  // The flags named are set, every other byte of the block cleared.
  void FlagBlock(std::string_view name, std::span<std::uint8_t> block,
                 std::span<const std::string_view> flagNames) override {
    if (!Match(name)) {
      return;
    }
    std::fill(block.begin(), block.end(), 0);
    std::string_view rest = value_;
    while (!TrimBlanks(rest).empty()) {
      const auto [word, after] = SplitWord(rest);
      // The word is copied into the capture because not every compiler lets a lambda capture a
      // structured binding by its name.
      const auto flag = std::find_if(flagNames.begin(), flagNames.end(),
                                     [word = word](std::string_view flagName) { return SameName(flagName, word); });
      // A flag's place in flagNames is also its byte in the block: with the names "a", "b" and
      // "c", the value "a c" gives 1 0 1. A name whose place lies past the block's end is refused
      // like an unknown one, which keeps the write below in bounds.
      if (flag == flagNames.end() || static_cast<size_t>(flag - flagNames.begin()) >= block.size()) {
        throw Error(line_, "no flag \"" + std::string(word) + "\" (qhscene --fields lists them)");
      }
      block[static_cast<size_t>(flag - flagNames.begin())] = 1;
      rest = after;
    }
  }
  void List(std::string_view name, ConditionalList& list, size_t textUnits) override {
    if (Match(name)) {
      // Adds one entry per line, so repeating the key builds the list in the order of the lines.
      // For a number or a text, a later line replaces the earlier one.
      list.push_back(ParseEntry(value_, textUnits, line_));
    }
  }
  void Polygon(std::string_view name, std::vector<RegionPoint>& points) override {
    if (!Match(name)) {
      return;
    }
    // Points are added to those already there, so a long polygon may be spread over several lines.
    // A point must not hold a blank, as each word is taken as one point.
    std::string_view rest = value_;
    while (!TrimBlanks(rest).empty()) {
      const auto [point, after] = SplitWord(rest);
      const size_t comma = point.find(',');
      if (comma == std::string_view::npos) {
        throw Error(line_, "a point is \"x,y\"");
      }
      // Counts the points of earlier lines too, as they are in the same vector.
      if (points.size() >= kMaxRegionPoints) {
        throw Error(line_, "a polygon has at most " + std::to_string(kMaxRegionPoints) + " points");
      }
      points.push_back({ParseNumber<int>(point.substr(0, comma), line_), ParseNumber<int>(point.substr(comma + 1), line_)});
      rest = after;
    }
  }
  void SubRecord(std::uint32_t, CountRule, const std::function<void(RecordVisitor&)>& fields,
                 const std::function<void()>&) override {
    // The sub-record's tag plays no part here: its fields are reached by their bare names. The
    // same name in two records therefore matches twice, which Assign refuses.
    fields(*this);
  }

 private:
  bool Match(std::string_view name) {
    if (!SameName(name, key_)) {
      return false;
    }
    ++matches_;
    return true;
  }
  template <typename T>
  void Number(std::string_view name, T& value) {
    if (Match(name)) {
      value = ParseNumber<T>(value_, line_);
    }
  }
  template <typename T>
  void Named(std::string_view name, T& value, const FieldMeaning& meaning) {
    if (Match(name)) {
      value = ParseNamedNumber<T>(value_, meaning, line_);
    }
  }

  std::string_view key_;
  std::string_view value_;
  size_t line_;
  int matches_ = 0;
};

// Lists the fields with their values, for the tool's field listing.
class FieldDescriber final : public RecordVisitor {
 public:
  std::vector<SceneFieldInfo> fields;

  void Field(std::string_view name, std::uint16_t& value) override { Add(name, std::to_string(value)); }
  void Field(std::string_view name, std::int16_t& value) override { Add(name, std::to_string(value)); }
  void Field(std::string_view name, std::uint32_t& value) override { Add(name, std::to_string(value)); }
  void Field(std::string_view name, std::int32_t& value) override { Add(name, std::to_string(value)); }
  void Field(std::string_view name, float& value) override {
    // Without a precision, to_chars writes the shortest digits that read back as the same float.
    // These always fit in 32 characters, so the error code need not be looked at.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    Add(name, std::string(text, result.ptr));
  }
  void Flag(std::string_view name, bool& value) override { Add(name, value ? "1" : "0"); }
  void Text(std::string_view name, std::u16string& value, size_t) override { Add(name, ToUtf8(value)); }
  void Bytes(std::string_view name, std::span<std::uint8_t>) override { Add(name, "(bytes)"); }
  void NamedField(std::string_view name, std::int16_t& value, const FieldMeaning& meaning) override {
    Add(name, NameOfValue(value, meaning) + " (" + NamesText(meaning.names) + ")");
  }
  void NamedField(std::string_view name, std::int32_t& value, const FieldMeaning& meaning) override {
    Add(name, NameOfValue(value, meaning) + " (" + NamesText(meaning.names) + ")");
  }
  void FlagBlock(std::string_view name, std::span<std::uint8_t> block,
                 std::span<const std::string_view> flagNames) override {
    std::string set;
    // Stops at the shorter of the two, so a name without a byte in the block is not listed as set.
    for (size_t i = 0; i < flagNames.size() && i < block.size(); ++i) {
      if (block[i] != 0) {
        set += (set.empty() ? "" : " ") + std::string(flagNames[i]);
      }
    }
    Add(name, (set.empty() ? "none" : set) + " (of " + NamesText(flagNames) + ")");
  }
  void List(std::string_view name, ConditionalList&, size_t) override { Add(name, "(condition => text)"); }
  void Polygon(std::string_view name, std::vector<RegionPoint>&) override { Add(name, "(x,y x,y ...)"); }
  void SubRecord(std::uint32_t tag, CountRule, const std::function<void(RecordVisitor&)>& walk,
                 const std::function<void()>&) override {
    // Fields added from here on are filed under this tag. Nothing sets the name back to "base", so
    // the base record has to be visited before the sub-records.
    record_ = TagText(tag);
    walk(*this);
  }

 private:
  void Add(std::string_view name, std::string value) { fields.push_back({record_, std::string(name), std::move(value)}); }
  static std::string NamesText(std::span<const std::string_view> names) {
    std::string text;
    for (const std::string_view name : names) {
      text += (text.empty() ? "" : " ") + std::string(name);
    }
    return text;
  }

  std::string record_ = "base";
};

// The values of an object's fields that no two objects of a scene may share.
class UniqueValues final : public RecordVisitor {
 public:
  std::vector<std::pair<std::string, std::int32_t>> values;

  // Only the NamedField calls bring a FieldMeaning, and with it the uniqueInScene mark, so these
  // plain fields have nothing to collect.
  void Field(std::string_view, std::uint16_t&) override {}
  void Field(std::string_view, std::int16_t&) override {}
  void Field(std::string_view, std::uint32_t&) override {}
  void Field(std::string_view, std::int32_t&) override {}
  void Field(std::string_view, float&) override {}
  void Flag(std::string_view, bool&) override {}
  void Text(std::string_view, std::u16string&, size_t) override {}
  void Bytes(std::string_view, std::span<std::uint8_t>) override {}
  void List(std::string_view, ConditionalList&, size_t) override {}
  void Polygon(std::string_view, std::vector<RegionPoint>&) override {}
  void NamedField(std::string_view name, std::int16_t& value, const FieldMeaning& meaning) override {
    Add(name, value, meaning);
  }
  void NamedField(std::string_view name, std::int32_t& value, const FieldMeaning& meaning) override {
    Add(name, value, meaning);
  }
  void SubRecord(std::uint32_t, CountRule, const std::function<void(RecordVisitor&)>& fields,
                 const std::function<void()>&) override {
    fields(*this);
  }

 private:
  void Add(std::string_view name, std::int32_t value, const FieldMeaning& meaning) {
    if (meaning.uniqueInScene) {
      values.emplace_back(std::string(name), value);
    }
  }
};

// Serves for one text only: Compile uses up the lines and takes the bytes out of the writer.
// Records come out in the order of their statements; nothing is sorted or merged, and a repeated
// statement writes its record again.
class SceneCompiler {
 public:
  explicit SceneCompiler(std::string_view text) : lines_(text) {}

  std::vector<std::uint8_t> Compile() {
    while (lines_.Next()) {
      const auto [word, rest] = SplitWord(lines_.Line());
      // A '#' starts a comment only at the beginning of a line's first word; further on it belongs
      // to the value.
      if (word.empty() || word.front() == '#') {
        continue;
      }
      Statement(word, rest);
    }
    // Written even for an empty text, whose result is then this tag alone.
    out_.WriteUInt32(kSceneDoneTag);
    return out_.TakeBytes();
  }

 private:
  void Statement(std::string_view word, std::string_view rest) {
    // Shares the output with out_, so a tag written there is followed directly by its value
    // written here. The visitor methods take their values by non-const reference, hence the
    // non-const locals below.
    RecordFieldWriter fields(out_);
    if (SameName(word, "scene")) {
      std::u16string name = ParseText(rest, kSceneNameUnits, lines_.Number());
      out_.WriteUInt32(kSceneNameTag);
      fields.Text("scene", name, kSceneNameUnits);
    } else if (SameName(word, "puzzle")) {
      std::u16string name = ParseText(rest, kGameModeNameUnits, lines_.Number());
      out_.WriteUInt32(kGameModeTag);
      fields.Text("puzzle", name, kGameModeNameUnits);
    } else if (const std::uint32_t flag = FlagTag(word); flag != 0) {
      std::uint16_t value = ParseNumber<std::uint16_t>(rest, lines_.Number());
      out_.WriteUInt32(flag);
      fields.Field(word, value);
    } else if (SameName(word, "events") || SameName(word, "music")) {
      const bool events = SameName(word, "events");
      // Reads on through the list's "end", so the compiler's loop continues behind it. The limit
      // used for parsing has to be the one used for writing below.
      ConditionalList entries = Entries(events ? kCommandStringUnits : kMusicFileUnits);
      out_.WriteUInt32(events ? kSceneEventsTag : kSceneMusicTag);
      fields.List(word, entries, events ? kCommandStringUnits : kMusicFileUnits);
    } else if (SameName(word, "object")) {
      Object(rest);
    } else if (SameName(word, "tag")) {
      // Writes the four-byte tag with no value behind it, whichever tag it is.
      const auto tag = ParseTag(rest);
      if (!tag) {
        throw Error(lines_.Number(), "a tag has four characters");
      }
      out_.WriteUInt32(*tag);
    } else {
      throw Error(lines_.Number(), "unknown statement \"" + std::string(word) + "\"");
    }
  }

  static std::uint32_t FlagTag(std::string_view word) {
    if (SameName(word, "show")) {
      return kShowFlagTag;
    }
    if (SameName(word, "outdoor")) {
      return kOutdoorFlagTag;
    }
    if (SameName(word, "fake")) {
      return kFakeFlagTag;
    }
    if (SameName(word, "noEvents")) {
      return kNoEventsFlagTag;
    }
    // Stands for "no flag" in Statement, which then tries the other words.
    return 0;
  }

  // "entry condition => text" lines up to "end".
  ConditionalList Entries(size_t textUnits) {
    ConditionalList entries;
    // Kept for a list that is never closed: the error then points to where it began, not to the
    // end of the text.
    const size_t start = lines_.Number();
    while (lines_.Next()) {
      const auto [word, rest] = SplitWord(lines_.Line());
      if (word.empty() || word.front() == '#') {
        continue;
      }
      if (SameName(word, "end")) {
        return entries;
      }
      if (!SameName(word, "entry")) {
        // Another statement inside the list is an error, so a forgotten "end" shows at the next
        // statement instead of swallowing it.
        throw Error(lines_.Number(), "expected \"entry\" or \"end\"");
      }
      entries.push_back(ParseEntry(rest, textUnits, lines_.Number()));
    }
    throw Error(start, "no \"end\" closes this list");
  }

  // Creates an object of the type, lets each line change one field and writes the record at "end".
  // A field that no line names keeps the value the new object came with.
  void Object(std::string_view typeText) {
    const auto tag = ParseTag(typeText);
    std::unique_ptr<CSceneObject> object = tag ? CreateSceneObject(*tag) : nullptr;
    if (!object) {
      throw Error(lines_.Number(), "\"" + std::string(typeText) + "\" names no object type");
    }
    const size_t start = lines_.Number();
    // Only gathered while the lines are read and applied when the record is written, so "fields"
    // and "omit" may stand before or after the field lines.
    RecordCuts cuts;
    // The line of each polygon point.
    std::vector<size_t> pointLines;
    while (lines_.Next()) {
      const auto [key, value] = SplitWord(lines_.Line());
      if (key.empty() || key.front() == '#') {
        continue;
      }
      if (SameName(key, "end")) {
        // A damaged record is written as asked, for the reader's tests.
        const bool whole = !cuts.fields && cuts.subRecords.empty();
        // A record cut on purpose skips this check, so a path with too few points can still be
        // written that way.
        if (*tag == kPathTag && whole) {
          CheckPathPoints(object->Points(), pointLines, start);
        }
        // Done for cut records as well: their values are taken and must not clash either.
        TakeUniqueValues(*object, start);
        object->WriteRecord(out_, cuts);
        return;
      }
      // The words "end", "fields" and "omit" are tested before the field names, so they cannot
      // serve as keys of fields.
      if (SameName(key, "fields")) {
        Cut(value, cuts);
      } else if (SameName(key, "omit")) {
        const auto subTag = ParseTag(value);
        if (!subTag) {
          throw Error(lines_.Number(), "omit names a sub-record tag");
        }
        // An entry without a count marks the sub-record as left out; Cut stores a count for one
        // that is to be shortened. The last line for a tag wins.
        cuts.subRecords[*subTag] = std::nullopt;
      } else {
        Assign(*object, FieldName(*tag, key), value);
        pointLines.resize(object->Points().size(), lines_.Number());
      }
    }
    throw Error(start, "no \"end\" closes this object");
  }

  static std::string_view FieldName(std::uint32_t type, std::string_view key) {
    for (const FieldAlias& alias : kFieldAliases) {
      if (alias.type == type && SameName(alias.alias, key)) {
        return alias.field;
      }
    }
    return key;
  }

  // A vehicle needs two points to drive between, and a way to go on each segment.
  static void CheckPathPoints(const std::vector<RegionPoint>& points, const std::vector<size_t>& lines,
                              size_t objectLine) {
    if (points.size() < 2) {
      throw Error(objectLine, "a path needs at least two points; this one has " + std::to_string(points.size()));
    }
    // Only neighbours are compared, so a path may come back to an earlier point. The message
    // counts from 1: when points[1] equals points[2], it names points 2 and 3 and the line that
    // gave the latter.
    for (size_t i = 1; i < points.size(); ++i) {
      if (points[i] == points[i - 1]) {
        throw Error(lines[i], "points " + std::to_string(i) + " and " + std::to_string(i + 1) + " of the path are both " +
                                  std::to_string(points[i].x) + "," + std::to_string(points[i].y));
      }
    }
  }

  // "fields N" cuts the base record, "fields TAG N" a sub-record.
  void Cut(std::string_view value, RecordCuts& cuts) {
    // A second word decides the form, so a tag without a count is taken for the base record's
    // count and refused as no number.
    const auto [first, rest] = SplitWord(value);
    if (rest.empty()) {
      cuts.fields = ParseNumber<std::uint16_t>(first, lines_.Number());
      return;
    }
    const auto subTag = ParseTag(first);
    if (!subTag) {
      throw Error(lines_.Number(), "fields takes a count, or a sub-record tag and a count");
    }
    cuts.subRecords[*subTag] = ParseNumber<std::uint16_t>(rest, lines_.Number());
  }

  void Assign(CSceneObject& object, std::string_view key, std::string_view value) {
    // One visitor makes both walks, so its count covers the whole object and a name found in the
    // base record and again in a sub-record is noticed.
    FieldAssigner assigner(key, value, lines_.Number());
    object.VisitBaseRecord(assigner);
    object.VisitSubRecords(assigner);
    if (assigner.Matches() == 0) {
      throw Error(lines_.Number(), "no field \"" + std::string(key) + "\" in this object's records");
    }
    if (assigner.Matches() > 1) {
      // The value has been stored in every matching field by now, but the exception discards the
      // object before it is written.
      throw Error(lines_.Number(), "\"" + std::string(key) + "\" names more than one field");
    }
  }

  // A value that another object of the scene already has stops the tool.
  void TakeUniqueValues(CSceneObject& object, size_t line) {
    UniqueValues unique;
    object.VisitBaseRecord(unique);
    object.VisitSubRecords(unique);
    // The type is part of the key, so objects of different types may share a value. Values come
    // from the finished object, not from its lines, so two objects of a type that both leave such
    // a field as created clash too.
    for (const auto& [name, value] : unique.values) {
      const auto key = std::make_tuple(object.TypeTag(), name, value);
      // When the key exists, emplace keeps the old entry, so taken gives the line of the object
      // that had the value first.
      const auto [taken, isNew] = uniqueValues_.emplace(key, line);
      if (!isNew) {
        throw Error(line, name + " " + std::to_string(value) + " is taken by the object at line " +
                              std::to_string(taken->second));
      }
    }
  }

  SourceLines lines_;
  RecordWriter out_;
  // Type tag, field name and value: the line of the object that has it.
  std::map<std::tuple<std::uint32_t, std::string, std::int32_t>, size_t> uniqueValues_;
};

}  // namespace

std::vector<std::uint8_t> CompileSceneText(std::string_view text) { return SceneCompiler(text).Compile(); }

// The values listed are those of a newly created object, which a scene text gets for the fields it
// does not name. An unknown type gives an empty list, not an exception.
std::vector<SceneFieldInfo> DescribeObjectFields(std::string_view typeTag) {
  const auto tag = ParseTag(typeTag);
  std::unique_ptr<CSceneObject> object = tag ? CreateSceneObject(*tag) : nullptr;
  if (!object) {
    return {};
  }
  FieldDescriber describer;
  object->VisitBaseRecord(describer);
  object->VisitSubRecords(describer);
  // A member of a local is not moved on return by itself; without the move the vector would be
  // copied.
  return std::move(describer.fields);
}
