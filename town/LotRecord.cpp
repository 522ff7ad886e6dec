// The lot's 'LOTS' record in the scene file (the state flags in a block of 32
// bytes, the structure and the lot id), and the editor's copy of a lot.
#include <algorithm>
#include <array>

#include "engine/core/DebugLog.h"
#include "engine/resources/AssetProblems.h"
#include "engine/resources/WideText.h"
#include "engine/scene/Tags.h"
#include "town/Lot.h"
#include "town/TokenVocabulary.h"

namespace {

constexpr std::size_t kStateBlockBytes = 32;

}  // namespace

void CLot::VisitSubRecords(RecordVisitor& visitor) {
  visitor.SubRecord(
      kLotRecordTag, CountRule::kZeroReadsAll,
      [this](RecordVisitor& fields) {
        std::array<std::uint8_t, kStateBlockBytes> block{};
        std::copy(stateFlags_.begin(), stateFlags_.end(), block.begin());
        fields.FlagBlock("flags", block, kStateFlagNames);
        // Any byte but 0 sets its flag.
        std::transform(block.begin(), block.begin() + kStateFlagCount, stateFlags_.begin(),
                       [](std::uint8_t byte) { return byte != 0; });
        fields.NamedField("structure", structure_, FieldMeaning{kStructureTokens, 1});
        fields.NamedField("lotId", lotId_, FieldMeaning{{}, 0, true});
      },
      [this] { TakeRecord(); });
}

void CLot::TakeRecord() {
  stateFlags_[Idle] = true;
  if (structure_ < 0 || structure_ > kStructureCount) {
    DebugLog(u"CLot %d: structure %d is none of 0 to %d, read as none", lotId_, structure_, kStructureCount);
    ReportAssetProblem(AssetProblem::kBadData,
                       FormatW(u"lot %d: structure %d is none of 0 to %d", lotId_, structure_, kStructureCount));
    structure_ = 0;
  }
  const auto kinds = std::count(stateFlags_.begin() + Residential, stateFlags_.begin() + District + 1, true);
  if (kinds != 1) {
    DebugLog(u"CLot %d: %d kind flags", lotId_, kinds);
    ReportAssetProblem(AssetProblem::kBadData, FormatW(u"lot %d: %d kind flags, not one", lotId_, kinds));
  }
  structureGroup_ = StructureGroup(structure_);
  LoadArt();
}

void CLot::CopyFrom(const CSceneObject& other) {
  CSceneObject::CopyFrom(other);
  const auto* lot = dynamic_cast<const CLot*>(&other);
  if (lot == nullptr) {
    return;
  }
  stateFlags_ = lot->stateFlags_;
  structure_ = lot->structure_;
  // The copy takes the first id that no other lot of the scene has.
  std::int16_t id = 0;
  while (IsLotIdTaken(id) && id < INT16_MAX) {
    ++id;
  }
  lotId_ = id;
  LoadArt();
}
