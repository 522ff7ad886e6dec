// Meters, goals and the lots' events. The town has no goals or meters yet:
// the lots' events reach it and change nothing.
#include "town/Quillhaven.h"

void CQuillhaven::RecalculateMeters() {}
void CQuillhaven::AdjustGoalTargets() {}
void CQuillhaven::OnLotEvent(CLotSubject*, std::int32_t) {}
