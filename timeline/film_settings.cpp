/*
 * Completes a film's settings from the defaults, and reads settings typed as text. Typed fields
 * are checked in the order width, height, rate, and the first bad one ends the reading with its
 * own sentence.
 */
#include "timeline/film_settings.h"

#include <algorithm>
#include <cctype>

#include "text/pose_text.h"

namespace {

// A whole number from 1 to `most`, blanks around it allowed.
bool readBounded(std::string text, int most, int& value)
{
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), blank));
    // The reverse search's `base()` is the position just after the last nonblank character, so
    // only trailing blanks go.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), blank).base(), text.end());
    long long number = 0;
    // The range is checked while the number is still a long long, so the narrowing to int below
    // can't change it.
    if (!readWholeNumber(text, number) || number < 1 || number > most)
        return false;
    value = int(number);
    return true;
}

}  // namespace

FilmSettings filmOrUnsaid(const FilmSettings& film)
{
    FilmSettings whole = film;
    // The width decides for both sides, so a default height is not paired with a width the film
    // gave.
    if (whole.width == 0) {
        whole.width = UNSAID_FILM.width;
        whole.height = UNSAID_FILM.height;
    }
    if (whole.fps == 0)
        whole.fps = UNSAID_FILM.fps;
    return whole;
}

bool readFilmSettings(const std::string& width, const std::string& height, const std::string& rate,
                      FilmSettings& film, std::string& why)
{
    FilmSettings read;
    const std::string side = " from 1 to " + std::to_string(LONGEST_FILM_SIDE) + " pixels.";
    if (!readBounded(width, LONGEST_FILM_SIDE, read.width)) {
        why = "The width is a whole number" + side;
        return false;
    }
    if (!readBounded(height, LONGEST_FILM_SIDE, read.height)) {
        why = "The height is a whole number" + side;
        return false;
    }
    if (!readBounded(rate, HIGHEST_FILM_RATE, read.fps)) {
        why = "The rate is a whole number of frames a second from 1 to " +
              std::to_string(HIGHEST_FILM_RATE) + ".";
        return false;
    }
    film = read;
    return true;
}
