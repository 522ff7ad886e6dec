#include "engine/core/DebugLog.h"
#include "engine/scene/Scene.h"

void CScene::ShowBikePaths(bool fade, bool sparkle) {
  DebugLog(u"CScene::ShowBikePaths fade %d sparkle %d", fade, sparkle);
}

void CScene::ShowSpeedBumps(bool fade, bool sparkle) {
  DebugLog(u"CScene::ShowSpeedBumps fade %d sparkle %d", fade, sparkle);
}

void CScene::ShowBusStops(bool fade, bool sparkle) {
  DebugLog(u"CScene::ShowBusStops fade %d sparkle %d", fade, sparkle);
}

void CScene::ShowScooterStands(bool fade, bool sparkle) {
  DebugLog(u"CScene::ShowScooterStands fade %d sparkle %d", fade, sparkle);
}

void CScene::ShowGreenStage(std::uint16_t stage, std::uint16_t stageCount, std::uint16_t mode) {
  DebugLog(u"CScene::ShowGreenStage stage %d of %d, mode %d", stage, stageCount, mode);
}
