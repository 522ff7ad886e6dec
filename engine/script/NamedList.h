#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/resources/WideText.h"

// Named entries kept in the order in which the slot file stores them, found by
// name with A to Z folded. A profile can hold thousands of variables, so a
// lookup goes through a hash of the folded names rather than a walk of the list.
template <typename Value>
class NamedList {
 public:
  struct Entry {
    std::u16string name;
    Value value{};
  };

  NamedList() = default;
  // The index holds positions in the list: moving keeps them valid, copying would not.
  NamedList(const NamedList&) = delete;
  NamedList& operator=(const NamedList&) = delete;
  NamedList(NamedList&&) = default;
  NamedList& operator=(NamedList&&) = default;

  const Entry* Find(std::u16string_view name) const {
    const auto found = index_.find(FoldAZ(name));
    return found == index_.end() ? nullptr : &*found->second;
  }

  // Changes the value of a present entry where it stands, or appends a new one.
  void SetInPlace(std::u16string_view name, Value value) {
    const auto [found, added] = index_.try_emplace(FoldAZ(name));
    if (added) {
      found->second = entries_.insert(entries_.end(), Entry{std::u16string(name), std::move(value)});
    } else {
      found->second->value = std::move(value);
    }
  }

  // Removes a present entry, then appends the new one.
  void SetAtEnd(std::u16string_view name, Value value) {
    const std::u16string kept(name);  // name may view the entry that goes
    Remove(kept);
    SetInPlace(kept, std::move(value));
  }

  void Remove(std::u16string_view name) {
    const auto found = index_.find(FoldAZ(name));
    if (found != index_.end()) {
      entries_.erase(found->second);
      index_.erase(found);
    }
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  size_t Size() const { return entries_.size(); }
  auto begin() const { return entries_.cbegin(); }
  auto end() const { return entries_.cend(); }

 private:
  std::list<Entry> entries_;
  std::unordered_map<std::u16string, typename std::list<Entry>::iterator> index_;
};
