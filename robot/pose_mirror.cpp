#include "robot/pose_mirror.h"

std::vector<double> mirroredValues(const std::vector<double>& values, const ControlMirror* table,
                                   int rows)
{
    std::vector<double> mirrored = values;
    const int count = int(values.size());
    for (int row = 0; row < rows; ++row) {
        const ControlMirror& mirror = table[row];
        if (mirror.control >= 0 && mirror.control < count && mirror.partner >= 0 && mirror.partner < count)
            mirrored[mirror.control] = mirror.sign * values[mirror.partner];
    }
    return mirrored;
}
