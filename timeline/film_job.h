// A film rendered from the window by a second run of this program, off
// the screen: the keys saved to an animation file, and
// `modeler --animation FILE --render OUT` run on them, so the window's film
// is frame for frame the command line's. Plain values: the window's
// progress and its Cancel are in app/film_render.h.
#pragma once

#include <string>
#include <vector>

#include "draw/draw_settings.h"

// The arguments of the run (argv[0] first): the draw mode and quality
// are the View menu's; the size and the rate come from the file.
std::vector<std::string> filmRunArguments(const std::string& program, const std::string& animation,
                                          const std::string& output, DrawMode mode, Quality quality);

// The run's line "frame K/N: NAME" as K and N; false for any other line.
bool readFrameLine(const std::string& line, int& frame, int& frames);

// What the progress window says of `done` frames of `frames` after
// `seconds`: "frame K of N", and the time left once a frame is done.
std::string framesDoneText(int done, int frames);
std::string timeLeftOf(int done, int frames, double seconds);
