/*
 * Builds a colour table by median cut over a histogram. add() gathers pixel counts and channel
 * sums per bin, palette() splits the used bins into boxes and makes one entry of each, and map()
 * finds a pixel's entry through the same binOf() that counted it. Frames to be mapped must be
 * added before palette() is called.
 */
#include "export/film_palette.h"

#include <algorithm>
#include <array>

namespace {

const int BITS = 6;
const unsigned BINS = 1u << (3 * BITS);
const int SHIFT = 8 - BITS;

// Red takes the top bits: 255, 128, 0 shifts down to 63, 32, 0 and gives bin 63 * 4096 + 32 * 64 =
// 260096.
unsigned binOf(const unsigned char* rgb)
{
    return (unsigned(rgb[0] >> SHIFT) << (2 * BITS)) | (unsigned(rgb[1] >> SHIFT) << BITS) |
           unsigned(rgb[2] >> SHIFT);
}

// The reverse of binOf for channel 0 (red) to 2 (blue), as a value from 0 to 63.
int channelOf(unsigned bin, int channel)
{
    return int(bin >> ((2 - channel) * BITS)) & ((1 << BITS) - 1);
}

// A box of colour bins in use, and what it holds.
struct Box {
    std::vector<unsigned> bins;
    uint64_t pixels = 0;
    int longest = 0;  // the channel it spans most
    int span = 0;     // ...and by how much
};

Box boxOf(std::vector<unsigned> bins, const std::vector<uint64_t>& counts)
{
    Box box;
    std::array<int, 3> low = {255, 255, 255}, high = {0, 0, 0};
    for (unsigned bin : bins) {
        box.pixels += counts[bin];
        for (int c = 0; c < 3; ++c) {
            low[c] = std::min(low[c], channelOf(bin, c));
            high[c] = std::max(high[c], channelOf(bin, c));
        }
    }
    for (int c = 0; c < 3; ++c)
        if (high[c] - low[c] > box.span) {
            box.span = high[c] - low[c];
            box.longest = c;
        }
    box.bins = std::move(bins);
    return box;
}

}  // namespace

ColourCount::ColourCount() : counts(BINS), reds(BINS), greens(BINS), blues(BINS) {}

void ColourCount::add(const unsigned char* pixels, size_t count)
{
    for (size_t i = 0; i < count; ++i, pixels += 3) {
        const unsigned bin = binOf(pixels);
        ++counts[bin];
        reds[bin] += pixels[0];
        greens[bin] += pixels[1];
        blues[bin] += pixels[2];
    }
}

FilmPalette ColourCount::palette(int most) const
{
    std::vector<unsigned> used;
    for (unsigned bin = 0; bin < BINS; ++bin)
        if (counts[bin] > 0)
            used.push_back(bin);
    std::vector<Box> boxes;
    if (!used.empty())
        boxes.push_back(boxOf(std::move(used), counts));
    // The box of most pixels times width is cut at its median along its
    // longest side, until there are enough or none can be cut.
    while (int(boxes.size()) < most) {
        Box* widest = nullptr;
        for (Box& box : boxes)
            if (box.span > 0 &&
                (widest == nullptr || box.pixels * box.span > widest->pixels * widest->span))
                widest = &box;
        if (widest == nullptr)
            break;
        const int c = widest->longest;
        std::vector<unsigned> bins = std::move(widest->bins);
        std::sort(bins.begin(), bins.end(),
                  [c](unsigned a, unsigned b) { return channelOf(a, c) < channelOf(b, c); });
        // Bins are taken into the lower side while their pixels stay within half. With counts 5,
        // 1, 1 half is 3, so none is taken and the cut is then raised to 1.
        const uint64_t half = widest->pixels / 2;
        uint64_t below = 0;
        size_t cut = 0;
        while (cut + 1 < bins.size() && below + counts[bins[cut]] <= half)
            below += counts[bins[cut++]];
        // The cut falls where the value changes, so both sides hold some.
        cut = std::max<size_t>(cut, 1);
        while (cut < bins.size() && channelOf(bins[cut], c) == channelOf(bins[cut - 1], c))
            ++cut;
        // The run of equal values reached the end, as with values 1, 5, 5 cut at 2, so the cut
        // goes after the first run instead, here at 1. The search ends because a span above 0
        // means two values differ.
        if (cut == bins.size())
            for (cut = 1; channelOf(bins[cut], c) == channelOf(bins[0], c); ++cut) {
            }
        std::vector<unsigned> upper(bins.begin() + long(cut), bins.end());
        bins.resize(cut);
        *widest = boxOf(std::move(bins), counts);
        // This may move the boxes in memory, so `widest` must not be used after it.
        boxes.push_back(boxOf(std::move(upper), counts));
    }
    FilmPalette palette;
    // A bin no frame had goes to entry 0: only counted frames are mapped.
    palette.entryOfBin.assign(BINS, 0);
    for (const Box& box : boxes) {
        uint64_t sums[3] = {0, 0, 0};
        for (unsigned bin : box.bins) {
            sums[0] += reds[bin];
            sums[1] += greens[bin];
            sums[2] += blues[bin];
            // The index the colour pushed below will get; it fits a byte while `most` is at most
            // 256.
            palette.entryOfBin[bin] = uint8_t(palette.colours.size());
        }
        uint32_t colour = 0;
        // Adding half the divisor rounds to nearest: a sum of 7 over 2 pixels gives 4. A box holds
        // used bins, so the divisor is not 0.
        for (uint64_t sum : sums)
            colour = (colour << 8) | uint32_t((sum + box.pixels / 2) / box.pixels);
        palette.colours.push_back(colour);
    }
    // With no pixels counted the palette is a single black entry, which entry 0 of the bins refers
    // to.
    if (palette.colours.empty())
        palette.colours.push_back(0);
    return palette;
}

void FilmPalette::map(const unsigned char* pixels, size_t count, uint8_t* entries) const
{
    for (size_t i = 0; i < count; ++i, pixels += 3)
        entries[i] = entryOfBin[binOf(pixels)];
}
