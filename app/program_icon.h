// The program's icon and window class: what a desktop uses to group both
// windows under the menu entry (data/torvel-modeler.desktop) and its icon.
#pragma once

class Fl_Window;

// The class name of both windows; the desktop entry's StartupWMClass. Its
// first letter is a capital, so the two halves of the window's WM_CLASS
// (the toolkit capitalises the second) are the same word.
extern const char* const PROGRAM_WINDOW_CLASS;

// The icon's pixels, rendered from data/torvel-modeler.svg at build time:
// PROGRAM_ICON_SIZE rows of PROGRAM_ICON_SIZE RGBA pixels, top row first.
extern const int PROGRAM_ICON_SIZE;
extern const unsigned char PROGRAM_ICON_RGBA[];

// Gives the window the class and the icon; before it is shown, since the
// toolkit hands both to the window system when it creates the window.
void setProgramIdentity(Fl_Window* window);
