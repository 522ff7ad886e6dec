#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

// Puts creators in place of a factory's classes through its setter while it
// lives; the creators that were there come back after.
template <typename Key, typename Creator>
class ScopedCreators {
 public:
  using Setter = Creator (*)(Key, Creator);

  ScopedCreators(Setter set, std::initializer_list<std::pair<Key, Creator>> creators) : set_(set) {
    for (const auto& [key, creator] : creators) {
      previous_.emplace_back(key, set_(key, creator));
    }
  }
  ~ScopedCreators() {
    for (auto it = previous_.rbegin(); it != previous_.rend(); ++it) {
      set_(it->first, it->second);
    }
  }
  ScopedCreators(const ScopedCreators&) = delete;
  ScopedCreators& operator=(const ScopedCreators&) = delete;

 private:
  Setter set_;
  std::vector<std::pair<Key, Creator>> previous_;
};
