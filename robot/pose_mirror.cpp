/*
 * Reflects control values through a table the caller passes in. mirroredKey takes its values from
 * mirroredValues, then carries the keyed flags across by the same rows.
 */
#include "robot/pose_mirror.h"

#include <algorithm>

std::vector<double> mirroredValues(const std::vector<double>& values, const ControlMirror* table,
                                   int rows)
{
    // Reads stay on `values` while writes go to the copy, so partners can swap: left 30 and right
    // -10 with sign -1 become left 10 and right -30.
    std::vector<double> mirrored = values;
    const int count = int(values.size());
    for (int row = 0; row < rows; ++row) {
        const ControlMirror& mirror = table[row];
        if (mirror.control >= 0 && mirror.control < count && mirror.partner >= 0 && mirror.partner < count)
            mirrored[mirror.control] = mirror.sign * values[mirror.partner];
    }
    return mirrored;
}

Key mirroredKey(const Key& key, const ControlMirror* table, int rows)
{
    Key mirrored = key;
    mirrored.pose.controls = mirroredValues(key.pose.controls, table, rows);
    // Flags move only at indices that both lists hold, as their lengths may differ.
    const int count = int(std::min(key.channels.controls.size(), key.pose.controls.size()));
    for (int row = 0; row < rows; ++row) {
        const ControlMirror& mirror = table[row];
        if (mirror.control >= 0 && mirror.control < count && mirror.partner >= 0 && mirror.partner < count)
            mirrored.channels.controls[size_t(mirror.control)] = key.channels.controls[size_t(mirror.partner)];
    }
    // A control the key does not hold is 0, as in every key.
    for (int i = 0; i < count; ++i)
        if (!mirrored.channels.controls[size_t(i)])
            mirrored.pose.controls[size_t(i)] = 0.0;
    return mirrored;
}
