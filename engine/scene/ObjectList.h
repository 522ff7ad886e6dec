#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/SceneObject.h"

// The objects of one scene, owned, in file order: the order breaks ties of the
// depth sort, orders the updates and decides which object a finder returns first.
class CObjectList {
 public:
  static constexpr size_t kMaxObjects = 1000;

  CObjectList() = default;
  virtual ~CObjectList();
  CObjectList(const CObjectList&) = delete;
  CObjectList& operator=(const CObjectList&) = delete;

  // Makes and appends an object of the type tag's class; null for a tag that
  // names no class, and (with a log line) once the list is full.
  CSceneObject* CreateObject(std::uint32_t typeTag);
  // Deletes every object in list order.
  void DeleteAll();

  size_t Count() const { return objects_.size(); }
  const std::vector<std::unique_ptr<CSceneObject>>& Objects() const { return objects_; }

 private:
  std::vector<std::unique_ptr<CSceneObject>> objects_;
};
