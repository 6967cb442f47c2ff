// A GIF's one palette for the film: a film of few colours keeps each one
// exactly, and one of many is cut into 256 entries near every colour.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include "export/film_palette.h"

namespace {

std::vector<unsigned char> colourAt(uint32_t colour)
{
    return {static_cast<unsigned char>(colour >> 16), static_cast<unsigned char>(colour >> 8),
            static_cast<unsigned char>(colour)};
}

}  // namespace

TEST(FilmPalette, FewColoursAreKeptExactlyWhicheverFrameHoldsThem)
{
    // Colours that share a bin of the count apart, in two frames.
    const std::vector<uint32_t> colours = {0x000000, 0xffffff, 0x203040, 0x213141, 0xff0000, 0x00ff7f};
    std::vector<unsigned char> first, second;
    for (size_t i = 0; i < colours.size(); ++i) {
        const std::vector<unsigned char> rgb = colourAt(colours[i]);
        for (int copies = 0; copies < int(i) + 1; ++copies)
            (i % 2 == 0 ? first : second).insert((i % 2 == 0 ? first : second).end(), rgb.begin(), rgb.end());
    }
    ColourCount count;
    count.add(first.data(), first.size() / 3);
    count.add(second.data(), second.size() / 3);
    const FilmPalette palette = count.palette(256);
    // 0x203040 and 0x213141 fall in one bin: one entry, their mean.
    EXPECT_EQ(palette.colours.size(), colours.size() - 1);
    for (uint32_t colour : {0x000000u, 0xffffffu, 0xff0000u, 0x00ff7fu}) {
        SCOPED_TRACE(colour);
        std::vector<unsigned char> rgb = colourAt(colour);
        uint8_t entry = 0;
        palette.map(rgb.data(), 1, &entry);
        EXPECT_EQ(palette.colours[entry], colour);
    }
}

TEST(FilmPalette, ManyColoursGet256EntriesNearEach)
{
    // Every colour of a coarse cube: far more than a palette holds.
    std::vector<unsigned char> pixels;
    for (int r = 0; r < 256; r += 8)
        for (int g = 0; g < 256; g += 8)
            for (int b = 0; b < 256; b += 8)
                pixels.insert(pixels.end(), {static_cast<unsigned char>(r),
                                             static_cast<unsigned char>(g),
                                             static_cast<unsigned char>(b)});
    ColourCount count;
    count.add(pixels.data(), pixels.size() / 3);
    const FilmPalette palette = count.palette(256);
    EXPECT_EQ(palette.colours.size(), 256u);
    EXPECT_EQ(std::set<uint32_t>(palette.colours.begin(), palette.colours.end()).size(), 256u)
        << "no entry is wasted on a repeat";
    std::vector<uint8_t> entries(pixels.size() / 3);
    palette.map(pixels.data(), entries.size(), entries.data());
    int worst = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::vector<unsigned char> got = colourAt(palette.colours[entries[i]]);
        for (int c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(got[c]) - int(pixels[i * 3 + c])));
    }
    // 32768 colours in 256 boxes of about 5 x 5 x 5 steps of 8: the mean
    // of a box is at most about 2.5 steps from its corners.
    EXPECT_LE(worst, 32);
}

TEST(FilmPalette, AFilmOfNothingHasOneBlackEntry)
{
    ColourCount count;
    EXPECT_EQ(count.palette(256).colours, std::vector<uint32_t>{0});
}
