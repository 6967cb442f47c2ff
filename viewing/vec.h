// Small value types for the geometry: Vec3f and Mat4f serve the camera,
// Vec3d serves the robot's joint records and the animation.
// Only the operations the modeler uses exist.
#pragma once

#include <cassert>
#include <cmath>

// ---------------------------------------------------------------------------
// Vec3f: three floats
// ---------------------------------------------------------------------------
struct Vec3f {
    float n[3];

    Vec3f() : n{0.0f, 0.0f, 0.0f} {}
    Vec3f(float x, float y, float z) : n{x, y, z} {}

    float& operator[](int i) { return n[i]; }
    float operator[](int i) const { return n[i]; }

    Vec3f& operator/=(float s)
    {
        n[0] /= s;
        n[1] /= s;
        n[2] /= s;
        return *this;
    }
};

inline Vec3f operator+(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a[0] + b[0], a[1] + b[1], a[2] + b[2]);
}

inline Vec3f operator-(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Each product is computed in double and stored as a float.
inline Vec3f operator*(const Vec3f& a, double s)
{
    return Vec3f(float(s * a[0]), float(s * a[1]), float(s * a[2]));
}

inline float dot(const Vec3f& a, const Vec3f& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vec3f cross(const Vec3f& a, const Vec3f& b)
{
    return Vec3f(a[1] * b[2] - a[2] * b[1],
                 a[2] * b[0] - a[0] * b[2],
                 a[0] * b[1] - a[1] * b[0]);
}

// ---------------------------------------------------------------------------
// Vec3d: three doubles
// ---------------------------------------------------------------------------
struct Vec3d {
    double n[3];

    Vec3d() : n{0.0, 0.0, 0.0} {}
    Vec3d(double x, double y, double z) : n{x, y, z} {}

    double& operator[](int i) { return n[i]; }
    double operator[](int i) const { return n[i]; }

    Vec3d& operator+=(const Vec3d& b)
    {
        n[0] += b[0];
        n[1] += b[1];
        n[2] += b[2];
        return *this;
    }

    Vec3d& operator-=(const Vec3d& b)
    {
        n[0] -= b[0];
        n[1] -= b[1];
        n[2] -= b[2];
        return *this;
    }

    Vec3d& operator*=(double s)
    {
        n[0] *= s;
        n[1] *= s;
        n[2] *= s;
        return *this;
    }

    double length2() const { return n[0] * n[0] + n[1] * n[1] + n[2] * n[2]; }
    double length() const { return std::sqrt(length2()); }

    // Callers must not pass a zero vector; a NaN length passes the check.
    Vec3d& normalize()
    {
        double len = length();
        assert(len != 0);
        n[0] /= len;
        n[1] /= len;
        n[2] /= len;
        return *this;
    }

    // -0.0 compares equal to 0, so it counts as zero.
    bool isZero() const { return n[0] == 0.0 && n[1] == 0.0 && n[2] == 0.0; }

    void zero()
    {
        n[0] = 0.0;
        n[1] = 0.0;
        n[2] = 0.0;
    }
};

inline Vec3d operator-(const Vec3d& a, const Vec3d& b)
{
    return Vec3d(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

inline Vec3d operator*(const Vec3d& a, double s)
{
    return Vec3d(s * a[0], s * a[1], s * a[2]);
}

inline Vec3d operator/(const Vec3d& a, double s)
{
    return Vec3d(a[0] / s, a[1] / s, a[2] / s);
}

inline double dot(const Vec3d& a, const Vec3d& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

inline Vec3d cross(const Vec3d& a, const Vec3d& b)
{
    return Vec3d(a[1] * b[2] - a[2] * b[1],
                 a[2] * b[0] - a[0] * b[2],
                 a[0] * b[1] - a[1] * b[0]);
}

// ---------------------------------------------------------------------------
// Mat4f: row-major 4x4 floats acting on column vectors. OpenGL wants
// column-major order, so a Mat4f goes to OpenGL as its transpose.
// ---------------------------------------------------------------------------
struct Mat4f {
    float m[16];

    Mat4f() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}
    Mat4f(float m00, float m01, float m02, float m03,
          float m10, float m11, float m12, float m13,
          float m20, float m21, float m22, float m23,
          float m30, float m31, float m32, float m33)
        : m{m00, m01, m02, m03, m10, m11, m12, m13,
            m20, m21, m22, m23, m30, m31, m32, m33} {}

    float* operator[](int row) { return m + 4 * row; }
    const float* operator[](int row) const { return m + 4 * row; }

    Mat4f transpose() const
    {
        Mat4f t;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                t[r][c] = (*this)[c][r];
        return t;
    }
};

// The point is taken with w = 1; the bottom row is ignored and nothing is
// divided by w.
inline Vec3f transformPoint(const Mat4f& m, const Vec3f& p)
{
    return Vec3f(m[0][0] * p[0] + m[0][1] * p[1] + m[0][2] * p[2] + m[0][3],
                 m[1][0] * p[0] + m[1][1] * p[1] + m[1][2] * p[2] + m[1][3],
                 m[2][0] * p[0] + m[2][1] * p[1] + m[2][2] * p[2] + m[2][3]);
}

inline Mat4f makeTranslation(float x, float y, float z)
{
    Mat4f t;
    t[0][3] = x;
    t[1][3] = y;
    t[2][3] = z;
    return t;
}

inline Mat4f makeTranslation(const Vec3f& v) { return makeTranslation(v[0], v[1], v[2]); }

// Right-handed: a positive angle turns +y towards +z.
inline Mat4f makeRotationX(float a)
{
    float c = std::cos(a), s = std::sin(a);
    return Mat4f(1, 0, 0, 0,
                 0, c, -s, 0,
                 0, s, c, 0,
                 0, 0, 0, 1);
}

// Right-handed: a positive angle turns +z towards +x.
inline Mat4f makeRotationY(float a)
{
    float c = std::cos(a), s = std::sin(a);
    return Mat4f(c, 0, s, 0,
                 0, 1, 0, 0,
                 -s, 0, c, 0,
                 0, 0, 0, 1);
}
