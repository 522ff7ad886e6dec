#pragma once

// Puts the shell's process-wide values and singletons back as a fresh start
// has them, so that the game can start again in the same process.
void ResetShellState();
// The mouse as a fresh start has it: at (400, 300), inside the window.
void ResetMouse();
