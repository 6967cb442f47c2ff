// A look at the X display name before the toolkit opens it. The X library
// keeps the screen number of "host:display.screen" in an int, so a number
// that wraps to a negative one there (":0.-1", ":0.4294967295") passes its
// range check and the toolkit crashes on the screen it then looks up. Such
// a name is refused the way the toolkit refuses a display it cannot open.
#pragma once

// False when the screen number in `display` would reach the X library as
// a negative number; true for every other name, null included, which the
// toolkit opens or refuses itself.
bool displayScreenIsSafe(const char* display);

// What standard error says for a refused display, followed by its name;
// the toolkit says the same for a display it cannot open, and exits with 1.
inline constexpr const char* CANT_OPEN_DISPLAY = "Can't open display: ";
inline constexpr int CANT_OPEN_DISPLAY_STATUS = 1;
