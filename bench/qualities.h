// The four View menu qualities as the benchmarks name them, with the
// slices and stacks the floor loop uses for each.
#pragma once

#include <cstring>

#include "bench/floor_scene.h"
#include "draw/draw_settings.h"

struct QualityCase {
    Quality quality;
    const char* name;
    const char* menuItem;  // path in the menu bar
    int divisions;
};

const QualityCase QUALITY_CASES[] = {
    {HIGH, "High", "View/High Quality", HIGH_DIVISIONS},
    {MEDIUM, "Medium", "View/Medium Quality", MEDIUM_DIVISIONS},
    {LOW, "Low", "View/Low Quality", LOW_DIVISIONS},
    {POOR, "Poor", "View/Poor Quality", POOR_DIVISIONS},
};

// Null for an unknown name.
inline const QualityCase* qualityNamed(const char* name)
{
    for (const QualityCase& q : QUALITY_CASES)
        if (std::strcmp(q.name, name) == 0)
            return &q;
    return nullptr;
}
