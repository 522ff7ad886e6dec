#pragma once

#include <cstdint>
#include <span>

class CQuillhaven;

// Every path of the town's streets drives: an idle road gets its next vehicle
// of the kinds in turn (road i the kind i modulo their number), an idle bike
// path its next bike. Called before each frame.
void KeepEveryPathDriving(const CQuillhaven& town, std::span<const std::int32_t> roadKinds);
