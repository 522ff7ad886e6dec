#pragma once

// Where the town's panels and bars may draw: the desk panel, its tabs' boxes
// and the lots' progress bars fill a bar by cutting it off with a viewport.
// The whole screen (0, 0, 1024, 768) lifts the cut; an empty viewport lets
// nothing through.
void SetDeviceViewport(int x, int y, int width, int height);
