/*
 * Gives the parts of a scene file their four-character tags as compile-time integers. The values
 * are part of the file format, so changing a letter stops existing files from matching. Object
 * types, sub-records and chunks share one integer type, so the compiler does not notice when a tag
 * of one group is used for another.
 */
#pragma once

// The tags of scene files: object types, the sub-records behind an object's
// base record, and the scene's own chunks.

#include <cstdint>

#include "engine/resources/RecordIo.h"

// Object types.
inline constexpr std::uint32_t k2DObjectTag = MakeTag("2DOB");
inline constexpr std::uint32_t kAnimationTag = MakeTag("2DAN");
inline constexpr std::uint32_t kHotSpotTag = MakeTag("SPOT");
inline constexpr std::uint32_t kItemTag = MakeTag("ITEM");
inline constexpr std::uint32_t kPathTag = MakeTag("PATH");
inline constexpr std::uint32_t kParticleSystemTag = MakeTag("PART");
inline constexpr std::uint32_t kLotTag = MakeTag("LOTX");

// Sub-records.
inline constexpr std::uint32_t kSpriteRecordTag = MakeTag("SPRT");
inline constexpr std::uint32_t kAnimationRecordTag = MakeTag("2DSP");
inline constexpr std::uint32_t kHotSpotRecordTag = MakeTag("HOTS");
// The same value as kItemTag: only its place in the file tells the record from the object type.
inline constexpr std::uint32_t kItemRecordTag = MakeTag("ITEM");
// Spelled with the digit 7, which keeps it distinct from kPathTag.
inline constexpr std::uint32_t kPathRecordTag = MakeTag("PA7H");
inline constexpr std::uint32_t kParticleRecordTag = MakeTag("SYST");
inline constexpr std::uint32_t kLotRecordTag = MakeTag("LOTS");

// Scene chunks.
inline constexpr std::uint32_t kSceneNameTag = MakeTag("SCEN");
inline constexpr std::uint32_t kGameModeTag = MakeTag("PUZZ");
inline constexpr std::uint32_t kShowFlagTag = MakeTag("SHOW");
inline constexpr std::uint32_t kOutdoorFlagTag = MakeTag("OUTD");
inline constexpr std::uint32_t kFakeFlagTag = MakeTag("FAKE");
inline constexpr std::uint32_t kNoEventsFlagTag = MakeTag("NVNT");
inline constexpr std::uint32_t kSceneEventsTag = MakeTag("EVNT");
inline constexpr std::uint32_t kSceneMusicTag = MakeTag("MUSC");
inline constexpr std::uint32_t kSceneDoneTag = MakeTag("DONE");

// The sizes of the scene's texts, with their terminators.
inline constexpr size_t kSceneNameUnits = 256;
// With the terminator counted, this leaves 31 units of text.
inline constexpr size_t kGameModeNameUnits = 32;
inline constexpr size_t kMusicFileUnits = 256;
