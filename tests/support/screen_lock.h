// Test programs run in parallel on one X server. Those that read their
// window back from the screen take turns, so that no other such program's
// window covers the pixels read.
#pragma once

// Waits until no other test program on this display holds the screen, then
// holds it until this program ends. Call it before showing any window.
void waitForTheScreen();
