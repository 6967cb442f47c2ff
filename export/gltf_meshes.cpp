/*
 * Turns a shape's kind and dimensions into an indexed triangle list with a unit normal at each
 * vertex. meshOf picks the generator, which fills a MeshBuilder of its own: vertex hands back the
 * index that triangle then takes, so corners are added before the triangle that joins them. Faces
 * that meet at a sharp edge have separate vertices there, since a vertex holds one normal. Indices
 * have 16 bits, which bounds the divisions: at 254 a sphere has 255 * 255 = 65025 vertices.
 */
#include "export/gltf_meshes.h"

#include <cmath>

namespace {

const double PI = 3.14159265358979323846;

struct MeshBuilder {
    TriangleMesh mesh;

    // Adds a vertex with its normal, made unit length; its index.
    uint16_t vertex(double x, double y, double z, double nx, double ny, double nz)
    {
        // The normal may have any length but zero, which would give 0 / 0 below.
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        for (double v : {x, y, z})
            mesh.positions.push_back(float(v));
        for (double n : {nx, ny, nz})
            mesh.normals.push_back(float(n / length));
        return uint16_t(mesh.positions.size() / 3 - 1);
    }

    void triangle(uint16_t a, uint16_t b, uint16_t c)
    {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
};

TriangleMesh sphere(double radius, int divisions)
{
    // Rings of latitude from the +z pole to the -z one; each pole is one
    // vertex a slice, so that no triangle has two corners in one point.
    MeshBuilder b;
    const int slices = divisions, stacks = divisions;
    for (int stack = 0; stack <= stacks; ++stack) {
        const double rho = PI * stack / stacks;
        for (int slice = 0; slice <= slices; ++slice) {
            const double theta = 2 * PI * (slice + (stack == 0 || stack == stacks ? 0.5 : 0)) / slices;
            const double x = std::sin(rho) * std::cos(theta), y = std::sin(rho) * std::sin(theta),
                         z = std::cos(rho);
            b.vertex(radius * x, radius * y, radius * z, x, y, z);
        }
    }
    // A row has slices + 1 vertices, its last back at the angle of its first, so a + 1 needs no
    // wrapping round. With 4 slices, stack 1 and slice 2 give a = 7 and c = 12, one ring nearer
    // the -z pole.
    const int row = slices + 1;
    for (int stack = 0; stack < stacks; ++stack)
        for (int slice = 0; slice < slices; ++slice) {
            const uint16_t a = uint16_t(stack * row + slice), c = uint16_t(a + row);
            // In the first stack a and a + 1 both lie on the pole, in the last c and c + 1 do; the
            // triangle holding both would have no area.
            if (stack > 0)
                b.triangle(a, c, uint16_t(a + 1));
            if (stack < stacks - 1)
                b.triangle(uint16_t(a + 1), c, uint16_t(c + 1));
        }
    return b.mesh;
}

TriangleMesh box(double x, double y, double z)
{
    // The screen's six faces, each counter-clockwise from outside the unit
    // cube, then stretched to the box.
    static const int FACES[6][3 + 12] = {
        {0, 0, -1, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0, 0},
        {0, -1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1},
        {-1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0, 1, 0},
        {0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1},
        {0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 0},
        {1, 0, 0, 1, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1},
    };
    MeshBuilder b;
    for (const auto& face : FACES) {
        uint16_t corner[4];
        for (int k = 0; k < 4; ++k) {
            const int* p = face + 3 + 3 * k;
            // A stretched face keeps its normal's axis; a negative stretch
            // turns it round, as the screen's normalised normals come out.
            corner[k] = b.vertex(p[0] * x, p[1] * y, p[2] * z, face[0] * std::copysign(1.0, x),
                                 face[1] * std::copysign(1.0, y), face[2] * std::copysign(1.0, z));
        }
        // The face is cut from corner 0 to corner 2; both halves keep the corners' order, so they
        // face the same way.
        b.triangle(corner[0], corner[1], corner[2]);
        b.triangle(corner[0], corner[2], corner[3]);
    }
    return b.mesh;
}

TriangleMesh cylinder(double height, double bottom, double top, int divisions)
{
    MeshBuilder b;
    const int slices = divisions;
    // The side: a pointed end has one vertex a slice, with that slice's
    // normal, and one triangle a slice.
    const double slope = bottom - top;
    // The normal is square to the side's line: with height 4, bottom 3 and top 0 the side runs
    // (-3, 4) outward and up, the normal is (4, 3), and -12 + 12 = 0. vertex() makes it (0.8,
    // 0.6).
    auto at = [&](double radius, double theta, double z) {
        return b.vertex(radius * std::cos(theta), radius * std::sin(theta), z,
                        height * std::cos(theta), height * std::sin(theta), slope);
    };
    for (int slice = 0; slice < slices && (bottom > 0 || top > 0); ++slice) {
        const double t0 = 2 * PI * slice / slices, t1 = 2 * PI * (slice + 1) / slices;
        const double tm = (t0 + t1) / 2;
        if (bottom > 0 && top > 0) {
            // Neighbouring slices each add the vertices of their common edge, but with the same
            // normal, so the side still shades as one curve.
            const uint16_t b0 = at(bottom, t0, 0), b1 = at(bottom, t1, 0);
            const uint16_t u0 = at(top, t0, height), u1 = at(top, t1, height);
            b.triangle(b0, b1, u1);
            b.triangle(b0, u1, u0);
        } else if (top > 0) {
            // C++ leaves open which at() runs first, so the vertices may be stored in another
            // order; each returned index still names its own corner.
            b.triangle(at(0, tm, 0), at(top, t1, height), at(top, t0, height));
        } else {
            b.triangle(at(bottom, t0, 0), at(bottom, t1, 0), at(0, tm, height));
        }
    }
    // The end disks, facing -z and +z.
    for (int end = 0; end < 2; ++end) {
        const double radius = end == 0 ? bottom : top;
        if (radius <= 0)
            continue;
        const double z = end == 0 ? 0 : height, nz = end == 0 ? -1 : 1;
        const uint16_t centre = b.vertex(0, 0, z, 0, 0, nz);
        uint16_t first = 0, previous = 0;
        // The rim is closed by using its first vertex again: 4 slices give 4 rim vertices and 4
        // triangles. It runs counter-clockwise seen from +z, so the end facing -z takes its
        // corners in reverse.
        for (int slice = 0; slice <= slices; ++slice) {
            const double theta = 2 * PI * slice / slices;
            const uint16_t rim = slice == slices
                                     ? first
                                     : b.vertex(radius * std::cos(theta), radius * std::sin(theta), z, 0, 0, nz);
            if (slice == 0)
                first = rim;
            else if (end == 0)
                b.triangle(centre, rim, previous);
            else
                b.triangle(centre, previous, rim);
            previous = rim;
        }
    }
    return b.mesh;
}

TriangleMesh triangle(const std::array<double, 9>& p)
{
    const double ux = p[3] - p[0], uy = p[4] - p[1], uz = p[5] - p[2];
    const double vx = p[6] - p[0], vy = p[7] - p[1], vz = p[8] - p[2];
    const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
    MeshBuilder b;
    // The cross product of two edges is zero when the points coincide or lie in one line; such a
    // triangle has no normal to give.
    if (nx == 0 && ny == 0 && nz == 0)
        return b.mesh;
    const uint16_t a = b.vertex(p[0], p[1], p[2], nx, ny, nz);
    const uint16_t c = b.vertex(p[3], p[4], p[5], nx, ny, nz);
    const uint16_t d = b.vertex(p[6], p[7], p[8], nx, ny, nz);
    b.triangle(a, c, d);
    return b.mesh;
}

}  // namespace

// `divisions` must be above zero, as the round shapes divide by it; boxes and triangles ignore it.
TriangleMesh meshOf(const ShapeKey& shape, int divisions)
{
    const std::array<double, 9>& v = shape.values;
    switch (shape.kind) {
    case ShapeKind::SPHERE:
        return sphere(v[0], divisions);
    case ShapeKind::BOX:
        return box(v[0], v[1], v[2]);
    case ShapeKind::CYLINDER:
        return cylinder(v[0], v[1], v[2], divisions);
    case ShapeKind::TRIANGLE:
        return triangle(v);
    }
    return TriangleMesh();
}

const char* shapeName(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::SPHERE:
        return "Sphere";
    case ShapeKind::BOX:
        return "Box";
    case ShapeKind::CYLINDER:
        return "Cylinder";
    case ShapeKind::TRIANGLE:
        return "Triangle";
    }
    return "Shape";
}
