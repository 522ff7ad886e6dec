#include "engine/scene/ObjectList.h"

#include "engine/core/DebugLog.h"
#include "engine/scene/ObjectFactory.h"

CObjectList::~CObjectList() { DeleteAll(); }

CSceneObject* CObjectList::CreateObject(std::uint32_t typeTag) {
  if (objects_.size() >= kMaxObjects) {
    DebugLog(u"CRITICAL ERROR - Max objects per scene exceeded");
    return nullptr;
  }
  std::unique_ptr<CSceneObject> object = CreateSceneObject(typeTag);
  if (!object) {
    return nullptr;
  }
  objects_.push_back(std::move(object));
  return objects_.back().get();
}

void CObjectList::DeleteAll() {
  // Unlinked first, so nothing finds an object while it goes; each one tells
  // the event engine itself that it is gone.
  std::vector<std::unique_ptr<CSceneObject>> objects = std::move(objects_);
  objects_.clear();
  for (std::unique_ptr<CSceneObject>& object : objects) {
    object.reset();
  }
}
