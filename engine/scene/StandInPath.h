#pragma once

#include <cstdint>

#include "engine/resources/Numeric.h"
#include "engine/scene/StandIn2DObject.h"
#include "engine/scene/Tags.h"
#include "engine/scene/VehiclePath.h"

// The vehicle path until its class is in place: it keeps its records and
// tells the town its path type.
class CStandInPath final : public CStandIn2DObject, public IVehiclePath {
 public:
  CStandInPath() : CStandIn2DObject(kPathTag, PathLayouts()) {}

  std::int16_t PathType() const override { return TruncateTo<std::int16_t>(records_.ValueOf("pathType").value_or(0.0)); }
};
