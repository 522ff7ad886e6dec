#pragma once

class SeedSink;

// The desk's saved state: fresh, with a tab open on a group, with the
// script's lists, and with a list long enough for pieces.
void DeskStateSeeds(SeedSink& sink);
