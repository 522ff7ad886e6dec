#pragma once

#include "desk/DeskCommand.h"
#include "town/Quillhaven.h"

// A desk command that runs one of the town's actions, which reads the
// pressed button from the desk. One command serves every button of its kind.
template <void (CQuillhaven::*Action)()>
class CTownActionCommand : public CDeskCommand {
 public:
  explicit CTownActionCommand(CQuillhaven& town) : town_(&town) {}
  void Execute() override { (town_->*Action)(); }

 private:
  CQuillhaven* town_;
};

using CBuildStructureCommand = CTownActionCommand<&CQuillhaven::BuildStructure>;
using CDemolishStructureCommand = CTownActionCommand<&CQuillhaven::DemolishStructure>;
using CUpgradeStructureCommand = CTownActionCommand<&CQuillhaven::UpgradeStructure>;
using CToggleRelocateFacilityCommand = CTownActionCommand<&CQuillhaven::ToggleRelocateFacility>;
using CResearchGreenTechCommand = CTownActionCommand<&CQuillhaven::ResearchGreenTech>;
using CShowGreenGuideFactoidCommand = CTownActionCommand<&CQuillhaven::ShowGreenGuideFactoid>;
using CConsultDistrictRepCommand = CTownActionCommand<&CQuillhaven::ConsultDistrictRep>;
using CPurchaseDistrictUpgradeCommand = CTownActionCommand<&CQuillhaven::PurchaseDistrictUpgrade>;
using CBuyMaterialsCommand = CTownActionCommand<&CQuillhaven::BuyMaterials>;
using CToggleSmartGridCommand = CTownActionCommand<&CQuillhaven::ToggleSmartGrid>;
using CSellEnergyCreditsCommand = CTownActionCommand<&CQuillhaven::SellEnergyCredits>;
