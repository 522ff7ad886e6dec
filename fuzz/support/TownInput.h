#pragma once

// What the targets of the town's readers share.

#include <cstdint>
#include <span>

#include "engine/resources/ArchiveFile.h"
#include "town/TokenVocabulary.h"

// The town's token map as the town builds it, made once: a target takes a
// copy for each input, since a name the data reads is added to it.
const TokenMap& TownVocabulary();

// The input as a text file just opened: its first unit (the byte-order mark)
// taken, as OpenUnicodeText takes it.
ArchiveFile OpenedText(std::span<const std::uint8_t> bytes);

// Makes the town's pictures cheap for every input after the first call: a
// town made once tells which pictures it asks for (the stage's archives hold
// none of them), each is then served as one transparent texel and kept loaded
// for the process, so that later towns take them from the texture cache
// instead of looking for hundreds of loose files each. Call it before Begin.
void KeepTownPictures();
