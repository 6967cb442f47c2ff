// The tiles of a frame drawn past the renderer's buffer, each averaged
// into its place in the picture on a thread of its own while the next tile
// draws.
#pragma once

#include <thread>
#include <vector>

#include "batch/picture_saver.h"

class TileAveraging {
public:
    // Into `picture`'s pixels (width x height, of its channels, which must
    // be allocated), from samples drawn at `factor` times its size.
    TileAveraging(Picture& picture, int factor);
    ~TileAveraging() { wait(); }
    TileAveraging(const TileAveraging&) = delete;
    TileAveraging& operator=(const TileAveraging&) = delete;

    // The tile of width x height samples with its corner at (left, bottom)
    // of the drawn frame, read into `samples` (and `depths`, for alpha),
    // which are exchanged for the buffers of the tile before, for the
    // caller to read the next one into. Waits for the tile before.
    void add(std::vector<unsigned char>& samples, std::vector<unsigned>& depths, int left,
             int bottom, int width, int height);

    // Waits for the last tile's averaging.
    void wait();

private:
    void average(int left, int bottom, int width, int height);

    Picture& picture;
    int factor;
    std::vector<unsigned char> samples;
    std::vector<unsigned> depths;
    std::vector<unsigned char> tile;
    std::thread thread;
};
