#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// Values by name (compared exactly, as the data files write them) in which a
// name that is read but missing reads as zero and is kept from then on with
// that value: the town's parameters and its token map.
template <typename Value>
class NamedValues {
 public:
  using Entries = std::map<std::u16string, Value, std::less<>>;

  // The value of the name; a missing name is added with zero.
  Value operator[](std::u16string_view name) {
    // Found without making a key: the frame reads its parameters every time.
    if (const auto found = values_.find(name); found != values_.end()) {
      return found->second;
    }
    return values_.try_emplace(std::u16string(name), Value{}).first->second;
  }
  // A later value of a name replaces the earlier one.
  void Set(std::u16string_view name, Value value) { values_.insert_or_assign(std::u16string(name), value); }
  bool Has(std::u16string_view name) const { return values_.find(name) != values_.end(); }
  size_t Size() const { return values_.size(); }
  const Entries& All() const { return values_; }
  void Clear() { values_.clear(); }

 private:
  Entries values_;
};
