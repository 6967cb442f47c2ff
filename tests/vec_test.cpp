/*
 * Checks the vector and matrix types against values worked out by hand. Results that are exact in
 * floating point are compared for equality, while rotations and other rounded results get a
 * tolerance. The matrix tests also fix the conventions that callers depend on: row-major storage,
 * the direction in which rotations turn, and points transformed without a division.
 */
#include <gtest/gtest.h>

#include "viewing/vec.h"

namespace {

const float PI_F = 3.1415927f;

void expectVec3f(const Vec3f& v, float x, float y, float z, float tolerance = 1e-6f)
{
    EXPECT_NEAR(v[0], x, tolerance);
    EXPECT_NEAR(v[1], y, tolerance);
    EXPECT_NEAR(v[2], z, tolerance);
}

TEST(Vec, DefaultsAreZeroVectorsAndIdentity)
{
    Vec3f f;
    Vec3d d;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f[i], 0.0f);
        EXPECT_EQ(d[i], 0.0);
    }
    Mat4f m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(m[r][c], r == c ? 1.0f : 0.0f) << r << "," << c;
}

TEST(Vec, Vec3dLengthAndNormalize)
{
    // 1 + 4 + 4 = 9, whose root is 3.
    EXPECT_DOUBLE_EQ(Vec3d(1, 2, 2).length(), 3.0);
    EXPECT_DOUBLE_EQ(Vec3d(1, 2, 2).length2(), 9.0);

    Vec3d v(3, 4, 0);
    Vec3d& same = v.normalize();
    // normalize works in place and returns its own object, not a copy, so calls can be chained.
    EXPECT_EQ(&same, &v);
    EXPECT_DOUBLE_EQ(v[0], 0.6);
    EXPECT_DOUBLE_EQ(v[1], 0.8);
    EXPECT_EQ(v[2], 0.0);
}

TEST(VecDeathTest, NormalizeOfZeroVectorFailsItsAssertion)
{
    // The statement runs in a child process, which must die with this text in its error output;
    // the test program itself goes on.
    EXPECT_DEATH(Vec3d().normalize(), "len != 0");
}

TEST(Vec, CrossProductIsRightHandedInBothTypes)
{
    struct Case {
        double a[3], b[3], expected[3];
    };
    // Small whole numbers, so each product and difference is exact in float as well as double. In
    // the last case x is 2*6 - 3*5 = -3, y is 3*4 - 1*6 = 6 and z is 1*5 - 2*4 = -3.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
    };
    for (const Case& c : cases) {
        Vec3d d = cross(Vec3d(c.a[0], c.a[1], c.a[2]), Vec3d(c.b[0], c.b[1], c.b[2]));
        Vec3f f = cross(Vec3f(float(c.a[0]), float(c.a[1]), float(c.a[2])),
                        Vec3f(float(c.b[0]), float(c.b[1]), float(c.b[2])));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d[i], c.expected[i]) << "component " << i;
            EXPECT_EQ(f[i], float(c.expected[i])) << "component " << i;
        }
    }
}

TEST(Vec, ArithmeticFollowsTheComponentFormulas)
{
    Vec3f a(1, 2, 3), b(0.5f, -1, 4);
    expectVec3f(a + b, 1.5f, 1, 7);
    expectVec3f(a - b, 0.5f, 3, -1);
    expectVec3f(a * 2.0, 2, 4, 6);
    EXPECT_FLOAT_EQ(dot(a, b), 0.5f - 2 + 12);
    // A copy, because /= changes its operand and a must keep its value.
    Vec3f c = a;
    c /= 2.0f;
    expectVec3f(c, 0.5f, 1, 1.5f);

    Vec3d p(1, 2, 3), q(0.5, -1, 4);
    Vec3d r = p;
    // r goes from p to p + q, whose z is 3 + 4 = 7, then back to p, then to three times p, whose y
    // is 6.
    r += q;
    EXPECT_DOUBLE_EQ(r[2], 7);
    r -= q;
    r *= 3;
    EXPECT_DOUBLE_EQ(r[1], 6);
    EXPECT_DOUBLE_EQ((p - q)[1], 3);
    EXPECT_DOUBLE_EQ((p * 0.5)[2], 1.5);
    EXPECT_DOUBLE_EQ((p / 4)[0], 0.25);
    EXPECT_DOUBLE_EQ(dot(p, q), 10.5);
}

TEST(Vec, ScaledVec3fIsRoundedPerProduct)
{
    // The product is taken in double and rounded once: 1.2999999523, where
    // a float product 0.1f * 13 would give 1.3000000715.
    Vec3f v = Vec3f(13, 0, 0) * 0.1;
    EXPECT_EQ(v[0], float(0.1 * 13.0));
    EXPECT_NE(v[0], 0.1f * 13.0f);
}

TEST(Mat4f, TransformPointAppliesTranslationAndRotations)
{
    expectVec3f(transformPoint(makeTranslation(1, 2, 3), Vec3f()), 1, 2, 3);
    expectVec3f(transformPoint(makeTranslation(Vec3f(-4, 5, 6)), Vec3f(1, 1, 1)), -3, 6, 7);
    // A quarter turn about y takes z into x, so -20 moves to x = -20. The cosine of the rounded
    // angle is about -4e-8, not 0; times 20 that leaves nearly 1e-6, hence the wider tolerance.
    expectVec3f(transformPoint(makeRotationY(PI_F / 2), Vec3f(0, 0, -20)), -20, 0, 0, 1e-5f);
    expectVec3f(transformPoint(makeRotationX(PI_F / 2), Vec3f(0, 0, -20)), 0, 20, 0, 1e-5f);
    // +z turns towards +x about y, +y towards +z about x.
    expectVec3f(transformPoint(makeRotationY(PI_F / 2), Vec3f(0, 0, 1)), 1, 0, 0);
    expectVec3f(transformPoint(makeRotationX(PI_F / 2), Vec3f(0, 1, 0)), 0, 0, 1);
}

TEST(Mat4f, TransformPointIgnoresTheBottomRow)
{
    // With this bottom row the fourth coordinate of (1, 2, 3) would be 7*1 + 2 = 9; dividing by it
    // would give x = 1/9 instead of 1.
    Mat4f m;
    m[3][0] = 7;
    m[3][3] = 2;
    expectVec3f(transformPoint(m, Vec3f(1, 2, 3)), 1, 2, 3);
}

TEST(Mat4f, ConstructionIsRowMajorAndTransposeSwapsRowsAndColumns)
{
    Mat4f m(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    // Element [r][c] is argument 4r + c, counted from 0: 4*1 + 3 = 7 and 4*3 + 0 = 12.
    EXPECT_EQ(m[1][3], 7.0f);
    EXPECT_EQ(m[3][0], 12.0f);
    const float expected[16] = {0, 4, 8, 12, 1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15};
    Mat4f t = m.transpose();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(t.m[i], expected[i]) << "element " << i;
    // Element 1 would be 4 had the transpose been done in place.
    EXPECT_EQ(m.m[1], 1.0f) << "transpose must not change its operand";
}

TEST(Vec, IsZeroIsExactAndZeroClearsAllComponents)
{
    EXPECT_TRUE(Vec3d(-0.0, 0, 0).isZero());
    // The square of 1e-300 underflows to 0, so a test on the squared length would wrongly call
    // this vector zero.
    EXPECT_FALSE(Vec3d(1e-300, 0, 0).isZero());
    EXPECT_FALSE(Vec3d(0, 0, -1e-300).isZero());

    Vec3d v(-1, 2, -3);
    v.zero();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v[i], 0.0);
        // -0.0 equals 0.0 in the comparison above, so the sign is checked apart; multiplying -1 by
        // 0 would leave it set.
        EXPECT_FALSE(std::signbit(v[i]));
    }
}

}  // namespace
