#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/scene/ObjectFactory.h"
#include "engine/scene/RecordFields.h"
#include "engine/scene/Tags.h"
#include "tests/support/ScopedCreators.h"

// A class of a library built on the engine, put in place for the lot's type
// tag: its 'LOTS' sub-record holds one field, "probe", which the engine's
// stand-in does not have; once read from a file it asks for the picture
// "scenes\probe<N>.png" (which no data holds), as a lot asks for its art.
class ProbeLot : public CSceneObject {
 public:
  ProbeLot() : CSceneObject(kLotTag, kPositionGroup) {}

  void VisitSubRecords(RecordVisitor& visitor) override {
    visitor.SubRecord(
        kLotRecordTag, CountRule::kZeroReadsAll, [this](RecordVisitor& fields) { fields.Field("probe", probe); },
        [this] { ReportAssetProblem(AssetProblem::kMissingFile, PicturePath(probe)); });
  }

  static std::u16string PicturePath(std::int32_t number) {
    return FormatW(u"scenes\\probe%d.png", number);
  }

  std::int32_t probe = 0;
};

// The probe lot in place of the lot's stand-in while it lives.
class ScopedProbeLots {
 public:
  static std::unique_ptr<CSceneObject> Make() { return std::make_unique<ProbeLot>(); }

 private:
  ScopedCreators<std::uint32_t, SceneObjectCreator> creators_{SetSceneObjectCreator, {{kLotTag, &Make}}};
};
