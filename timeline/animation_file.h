// Animation files (.anim), plain text:
//
//   animation 1
//   length 120            (optional: the last key's frame)
//   size 1920x1080        (optional: the film's picture, 1 to 16384 a side)
//   fps 40                (optional: the film's rate, 1 to 240)
//   key 1                 (or "key F linear", "key F smooth")
//   <camera line>         (seven numbers, as in a position file)
//   <control lines>       ("index value", as in a position file)
//   key 40 smooth
//   ...
//
// Lines whose first word starts with "#", and blank lines, are comments.
// Numbers, indexes and the bounds of lines and words are the position
// file's (text/pose_text.h). Frames start at 1 and go up strictly from key
// to key; the length is not less than the last key's frame. A control a key
// does not name keeps the previous key's value, or 0 in the first key.
// The size and the rate come after the length and before the keys; a file
// without them leaves them 0, to the command line's defaults.
//
// Format 2 ("animation 2") has partial keys: a key holds the channels its
// block names, the camera line (first, if there is one) and the controls
// it lists, each once, and at least one of them. Its words are also
// "ease-in", "ease-out" and "hold".
#pragma once

#include <istream>
#include <string>

#include "export/save_result.h"
#include "timeline/keys.h"

// Reads the whole file. False, with `timeline` untouched and `error` one
// line that names the line ("line 22: key 3 comes after key 5"), when any
// of it is wrong: a bad file is refused whole.
bool readAnimationFile(std::istream& in, int numControls, Timeline& timeline, std::string& error);

// Writes `timeline` through the one save path (export/file_save.h): the
// header, the length, the size and the rate where they are set, then every
// key with its word, its camera line and a line for every control, in the
// position file's number formats. A timeline format 1 can hold is written
// as format 1; one with a partial key or a word of format 2 only as format
// 2, with the lines of the channels each key holds.
SaveResult writeAnimationFile(const char* path, const Timeline& timeline);
