// The film an animation is rendered to: its picture size and its frame
// rate, kept in the animation file's "size" and "fps" lines.
#pragma once

#include <string>

// The rates a film plays at, in frames a second; the window plays at 40.
inline constexpr int LOWEST_FILM_RATE = 1;
inline constexpr int HIGHEST_FILM_RATE = 240;
inline constexpr int WINDOW_FILM_RATE = 40;
// The longest side a film's picture may have, as a file asks for it.
inline constexpr int LONGEST_FILM_SIDE = 16384;

// 0 where the animation does not say: the command line's defaults hold.
struct FilmSettings {
    int width = 0;
    int height = 0;
    int fps = 0;
};

// What an animation made in the window films at until it is changed.
inline constexpr FilmSettings WINDOW_FILM = {1920, 1080, WINDOW_FILM_RATE};
// What a film films at where its file does not say: the Model window's
// size at start-up and the window's rate.
inline constexpr FilmSettings UNSAID_FILM = {340, 296, WINDOW_FILM_RATE};

// `film` with UNSAID_FILM's values where it says none.
FilmSettings filmOrUnsaid(const FilmSettings& film);

// The width, height and rate typed as text; false, `film` untouched, with
// the sentence that says what is wrong.
bool readFilmSettings(const std::string& width, const std::string& height, const std::string& rate,
                      FilmSettings& film, std::string& why);

inline bool operator==(const FilmSettings& a, const FilmSettings& b)
{
    return a.width == b.width && a.height == b.height && a.fps == b.fps;
}
inline bool operator!=(const FilmSettings& a, const FilmSettings& b)
{
    return !(a == b);
}
