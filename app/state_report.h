// A test mode: with MODELER_STATE_FILE set, a SIGUSR1 asks the program for
// its state, which it writes to that file once it has handled the events
// that came before and drawn what was waiting. The end-to-end tests wait on
// these answers rather than on time, so a slow machine only makes them
// wait longer. The file holds, a line each:
//
//   answer N                    N counts the answers, from 0 at start-up
//   pid P                       the program's process id
//   controls V0 V1 ...          every control's value
//   camera EL AZ DIST TWIST X Y Z
//   animating 0|1
//   window "TITLE"              a shown window; a menu's dropdown is
//                               "(menu)"
//   modal "TITLE" "LABEL" ...   a shown modal window (an alert, a question)
//                               and the labels of what it holds
//   tooltip "TEXT"              a shown tooltip
//
// Quotes and backslashes in a text are escaped with a backslash, a line
// break is \n.
#pragma once

class ModelerWindows;

// Starts answering when the environment asks for it; does nothing otherwise.
void offerStateReports(ModelerWindows& windows);
