#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lib/SourceText.h"

// The scene writer: a readable text description of a scene becomes a scene
// file ("scenes\NAME.qvf"). Objects are made by the engine's own factory and
// written by their own WriteRecord, so a file always matches what the game
// reads. tools/scene/README.md describes the text.

// A mistake in the text, with its line.
using SceneTextError = SourceTextError;

// The bytes of the scene file that the UTF-8 text describes; throws
// SceneTextError naming the first line it cannot take.
std::vector<std::uint8_t> CompileSceneText(std::string_view text);

// The field names of an object type's record, in file order, each with its
// record ("base" or a sub-record tag) and default value; empty for a tag that
// names no object.
struct SceneFieldInfo {
  std::string record;
  std::string name;
  std::string value;
};
std::vector<SceneFieldInfo> DescribeObjectFields(std::string_view typeTag);
