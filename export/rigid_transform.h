// Column-major 4 x 4 matrices as OpenGL holds them, and the transform of
// a rigid one as glTF holds it: a translation and a unit quaternion.
#pragma once

#include <vector>

using Matrix = std::vector<double>;  // 16, column-major

// A node's transform from its parent's frame, as glTF holds it: a
// translation and a unit rotation quaternion (x, y, z, w).
struct NodePose {
    float translation[3];
    float rotation[4];
};

Matrix product(const Matrix& a, const Matrix& b);

// The inverse of a rotation and translation.
Matrix rigidInverse(const Matrix& m);

// The translation and rotation of a rigid matrix.
NodePose nodePoseOf(const Matrix& m);
