// The film an animation is rendered to: its picture size and its frame
// rate, kept in the animation file's "size" and "fps" lines.
#pragma once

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

inline bool operator==(const FilmSettings& a, const FilmSettings& b)
{
    return a.width == b.width && a.height == b.height && a.fps == b.fps;
}
inline bool operator!=(const FilmSettings& a, const FilmSettings& b)
{
    return !(a == b);
}
