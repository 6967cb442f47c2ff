// Keys > Film Settings: the film's width, height and rate in a dialog of
// three fields; OK takes them, Cancel or closing keeps the film as it was.
#pragma once

#include "timeline/film_settings.h"

class Reporter;

// Shows `current` (UNSAID_FILM's values where it says none) and waits for
// an answer: false when cancelled; else `chosen` holds what was typed. A
// value out of range is reported to `reporter` and the dialog stays.
bool askFilmSettings(const FilmSettings& current, FilmSettings& chosen, Reporter& reporter);
