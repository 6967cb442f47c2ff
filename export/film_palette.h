// One palette of at most 256 colours for a whole film, as a GIF holds it:
// the colours of every frame counted first, then cut by median into boxes
// of like colours, each box's mean colour one entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct FilmPalette {
    std::vector<uint32_t> colours;  // 0xRRGGBB, 1 to 256 of them
    std::vector<uint8_t> entryOfBin;  // each colour bin's entry

    // `count` packed RGB pixels of the frames counted to their entries.
    void map(const unsigned char* pixels, size_t count, uint8_t* entries) const;
};

// Colours are counted at 6 bits a channel; each bin keeps the sum of the
// colours that fell in it, so a film of few colours keeps them exactly.
class ColourCount {
public:
    ColourCount();

    // `pixels` packed RGB, `count` pixels.
    void add(const unsigned char* pixels, size_t count);

    // The palette of at most `most` (1 to 256) entries.
    FilmPalette palette(int most) const;

private:
    std::vector<uint64_t> counts, reds, greens, blues;
};
