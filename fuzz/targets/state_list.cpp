// Saved-state lists from data (the form in which a record lives in one state
// value): the first bytes of the input say which items the record has, the
// rest is the value as UTF-16. Whatever a reader takes from it, written
// again, reads back to the same items, and a second write gives the same
// text as the first (reals keep six decimals, so the first write may round
// them; nothing changes after that).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/script/StateList.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

enum class Item : std::uint8_t { kInt, kReal, kBool, kIntOrNone };
using Value = std::variant<std::int32_t, float, bool>;

constexpr std::size_t kMaxItems = 24;

// ok, when given, tells whether the text held every item.
std::vector<Value> ReadList(std::u16string_view text, const std::vector<Item>& items, bool* ok = nullptr) {
  StateListReader reader(text);
  std::vector<Value> values;
  for (const Item item : items) {
    switch (item) {
      case Item::kInt:
        values.emplace_back(reader.Int());
        break;
      case Item::kReal:
        values.emplace_back(reader.Real());
        break;
      case Item::kBool:
        values.emplace_back(reader.Bool());
        break;
      case Item::kIntOrNone:
        values.emplace_back(reader.IntOrNone());
        break;
    }
  }
  if (ok != nullptr) {
    *ok = reader.Ok();
  }
  return values;
}

std::u16string WriteList(const std::vector<Value>& values, const std::vector<Item>& items) {
  StateListWriter writer;
  for (std::size_t i = 0; i < items.size(); ++i) {
    switch (items[i]) {
      case Item::kInt:
        writer.Int(std::get<std::int32_t>(values[i]));
        break;
      case Item::kReal:
        writer.Real(std::get<float>(values[i]));
        break;
      case Item::kBool:
        writer.Bool(std::get<bool>(values[i]));
        break;
      case Item::kIntOrNone:
        writer.IntOrNone(std::get<std::int32_t>(values[i]));
        break;
    }
  }
  return writer.Finish();
}

// Six decimals: a real read back lies within half a unit of the last one,
// or within a float's own step where that is coarser.
bool SameReal(float read, float written) {
  if (std::isnan(read) || std::isnan(written)) {
    return std::isnan(read) && std::isnan(written);
  }
  if (std::isinf(read) || std::isinf(written)) {
    return read == written;
  }
  const double tolerance = std::max(0.5e-6, std::fabs(static_cast<double>(written)) * 1e-6);
  return std::fabs(static_cast<double>(read) - static_cast<double>(written)) <= tolerance + 1e-7;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;
  }
  // The first byte counts the items, two bits each in the bytes after it.
  const std::size_t count = std::min<std::size_t>(data[0] % (kMaxItems + 1), (size - 1) * 4);
  std::vector<Item> items;
  for (std::size_t i = 0; i < count; ++i) {
    items.push_back(static_cast<Item>((data[1 + i / 4] >> (2 * (i % 4))) & 3));
  }
  const std::size_t header = 1 + (count + 3) / 4;
  const std::u16string value = UnitsOf(InputOf(data + std::min(header, size), size - std::min(header, size)));

  const std::vector<Value> first = ReadList(value, items);
  const std::u16string written = WriteList(first, items);
  bool whole = false;
  const std::vector<Value> second = ReadList(written, items, &whole);
  FuzzCheck(whole, "a written list holds every item");
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == Item::kReal) {
      FuzzCheck(SameReal(std::get<float>(second[i]), std::get<float>(first[i])), "a real reads back to six decimals");
    } else {
      FuzzCheck(second[i] == first[i], "an item reads back as it was written");
    }
  }
  FuzzCheck(WriteList(second, items) == written, "a list written twice reads the same");
  return 0;
}
