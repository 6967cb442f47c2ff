/*
 * Multiplies and inverts column-major matrices and splits a rigid one into a translation and a
 * quaternion. The functions share no state and return new values; the inverse and the pose are
 * right only for a matrix without scale or shear.
 */
#include "export/rigid_transform.h"

#include <cmath>

Matrix rigidInverse(const Matrix& m)
{
    Matrix inverse(16, 0.0);
    // A rotation's inverse is its transpose, so rows and columns swap.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            inverse[4 * column + row] = m[4 * row + column];
    // Uses the transposed block filled in above, so it must come second. Without rotation, a
    // translation of (1, 2, 3) becomes (-1, -2, -3).
    for (int row = 0; row < 3; ++row)
        inverse[12 + row] = -(inverse[row] * m[12] + inverse[4 + row] * m[13] + inverse[8 + row] * m[14]);
    inverse[15] = 1.0;
    return inverse;
}

Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix p(16, 0.0);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            for (int k = 0; k < 4; ++k)
                p[4 * column + row] += a[4 * k + row] * b[4 * column + k];
    return p;
}

// The quaternion by the largest of its four terms, for precision.
NodePose nodePoseOf(const Matrix& m)
{
    const double xx = m[0], yy = m[5], zz = m[10];
    const double trace = xx + yy + zz;
    double q[4];  // x, y, z, w
    // The identity has trace 3, so s is 4, w is 1 and the rest are 0.
    if (trace > 0) {
        const double s = 2 * std::sqrt(1 + trace);
        q[3] = s / 4;
        q[0] = (m[6] - m[9]) / s;
        q[1] = (m[8] - m[2]) / s;
        q[2] = (m[1] - m[4]) / s;
    } else if (xx > yy && xx > zz) {
        // A half turn about x lands here with s = 4, giving x = 1 and w = 0, where the first
        // branch would divide by zero.
        const double s = 2 * std::sqrt(1 + xx - yy - zz);
        q[3] = (m[6] - m[9]) / s;
        q[0] = s / 4;
        q[1] = (m[4] + m[1]) / s;
        q[2] = (m[8] + m[2]) / s;
    } else if (yy > zz) {
        const double s = 2 * std::sqrt(1 + yy - xx - zz);
        q[3] = (m[8] - m[2]) / s;
        q[0] = (m[4] + m[1]) / s;
        q[1] = s / 4;
        q[2] = (m[9] + m[6]) / s;
    } else {
        const double s = 2 * std::sqrt(1 + zz - xx - yy);
        q[3] = (m[1] - m[4]) / s;
        q[0] = (m[8] + m[2]) / s;
        q[1] = (m[9] + m[6]) / s;
        q[2] = s / 4;
    }
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    NodePose pose;
    for (int i = 0; i < 4; ++i)
        pose.rotation[i] = float(q[i] / length);
    for (int i = 0; i < 3; ++i)
        pose.translation[i] = float(m[12 + i]);
    return pose;
}

