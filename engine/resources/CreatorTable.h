#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// The classes a factory makes, by key, in the order the keys are compared. A
// key may be listed before its class is in place: the libraries built on the
// engine put theirs in at start-up.
template <typename Key, typename Product, typename Equal = std::equal_to<>>
class CreatorTable {
 public:
  using Creator = std::unique_ptr<Product> (*)();

  struct Entry {
    Key key;
    // Null until the class is in place.
    Creator create;
  };

  // The creator of a class: makes a new T.
  template <typename T>
  static std::unique_ptr<Product> Make() {
    return std::make_unique<T>();
  }

  CreatorTable(std::initializer_list<Entry> entries) : entries_(entries) {}

  // The first entry of the key; null when none has it.
  const Entry* Find(const Key& key) const {
    const size_t index = IndexOf(key);
    return index < entries_.size() ? &entries_[index] : nullptr;
  }

  // Puts a class in place under a listed key and returns the creator that was
  // there; a key that is not listed changes nothing and gives null.
  Creator Set(const Key& key, Creator creator) {
    const size_t index = IndexOf(key);
    return index < entries_.size() ? std::exchange(entries_[index].create, creator) : nullptr;
  }

 private:
  // The size when no entry has the key.
  size_t IndexOf(const Key& key) const {
    size_t index = 0;
    while (index < entries_.size() && !Equal{}(entries_[index].key, key)) {
      ++index;
    }
    return index;
  }

  std::vector<Entry> entries_;
};
