// The primitives as triangle meshes, as a glTF file holds them: one mesh
// per kind and size, with unit normals, at a quality's divisions.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

enum class ShapeKind { SPHERE, BOX, CYLINDER, TRIANGLE };

// A primitive's kind and the arguments it was drawn with, in the order of
// its drawing function; the rest 0. Equal keys share one mesh.
struct ShapeKey {
    ShapeKind kind;
    std::array<double, 9> values;

    bool operator<(const ShapeKey& other) const
    {
        return kind != other.kind ? kind < other.kind : values < other.values;
    }
};

struct TriangleMesh {
    std::vector<float> positions;  // x, y, z a vertex
    std::vector<float> normals;    // unit length, x, y, z a vertex
    std::vector<uint16_t> indices; // three a triangle, counter-clockwise from outside
};

// The mesh of `shape` with `divisions` slices (and a sphere's stacks), as
// the screen draws it: a sphere about the origin, a box from the origin to
// (x, y, z), a cone along +z with a disk at each end of positive radius,
// a triangle through its three points. A shape with no area gives a mesh
// with no triangles.
TriangleMesh meshOf(const ShapeKey& shape, int divisions);

// The name a file shows for a shape's node.
const char* shapeName(ShapeKind kind);
