/*
 * Runs the drawing primitives in OpenGL's feedback mode and checks the vertices that come back
 * instead of pixels. A test sets GL and draw-settings state, hands a draw callback to the feedback
 * reader, then counts, measures or compares the returned polygons; colours and texture coordinates
 * come back too, so lighting can reveal which normals were sent. The hidden-disk predicates are
 * also tested on their own, on a snapshot of the current matrices and viewport. The tests share
 * one GL context and one settings object, so the fixture resets both beforehand, and a test that
 * changes state the fixture does not reset has to put it back itself.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "draw/draw_settings.h"
#include "draw/hidden_disk.h"
#include "draw/primitives.h"
#include "export/ray_file.h"
#include "tests/support/gl_window.h"

namespace {

// A vertex as feedback returns it, mapped back to object coordinates: the
// tests draw with identity projection and model-view matrices, so object
// coordinates are normalised device coordinates.
struct Vertex {
    double x, y, z;
    // The colour after lighting, or the current colour when lighting is off; the box test reads
    // normals out of it.
    float color[4];
    float texture[4];
};

// Polygons stay in the order they were drawn, which lets two streams be compared index by index.
struct Feedback {
    std::vector<std::vector<Vertex>> polygons;
    // The count of floats GL wrote, negative if the buffer overflowed; 0 means the draw produced
    // no output at all.
    int values = 0;
    int otherTokens = 0;  // points, lines and the like
};

// In floats. A triangle takes a token, a vertex count and 3 * 12 values, 38 in all, so a sphere at
// 32 divisions needs 2048 * 38 = 77824 of the 262144. Raising the divisions raises this with their
// square.
const int FEEDBACK_SIZE = 1 << 18;
const int VERTEX_FLOATS = 12;  // GL_4D_COLOR_TEXTURE: xyzw, rgba, strq

// Draws in feedback mode, where GL transforms, lights and clips but rasterises nothing, then
// parses the flat array of floats into polygons. Clipping can add or drop vertices, so tests that
// count or index them keep their shapes inside the clip volume.
Feedback feedbackOf(const std::function<void()>& draw)
{
    // Shared by successive calls and overwritten by the next one, which is why the vertices are
    // copied into the result. A draw callback must not call this function itself.
    static std::vector<GLfloat> buffer(FEEDBACK_SIZE);
    // Has to come before the switch to GL_FEEDBACK: GL refuses that mode until a buffer has been
    // given.
    glFeedbackBuffer(FEEDBACK_SIZE, GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    Feedback result;
    // Leaving feedback mode is what yields the count. On overflow it is negative, the parsing loop
    // below does not run, and the caller gets a result without polygons along with the failed
    // expectation.
    result.values = glRenderMode(GL_RENDER);
    EXPECT_GE(result.values, 0) << "feedback buffer overflow";

    // Read after the draw, so the mapping back is right only if the callback leaves the viewport
    // as it was.
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    auto vertexAt = [&](int i) {
        const GLfloat* f = &buffer[i];
        Vertex v;
        // Undoes the viewport transform: in a viewport 200 wide starting at 0, window x 150 gives
        // 150 / 200 * 2 - 1 = 0.5.
        v.x = (f[0] - viewport[0]) / viewport[2] * 2.0 - 1.0;
        v.y = (f[1] - viewport[1]) / viewport[3] * 2.0 - 1.0;
        // Assumes the default depth range of 0 to 1, so depth 0.75 maps to 0.5. The clip w in f[3]
        // is skipped; with identity matrices it is 1.
        v.z = f[2] * 2.0 - 1.0;
        for (int k = 0; k < 4; ++k) {
            v.color[k] = f[4 + k];
            v.texture[k] = f[8 + k];
        }
        return v;
    };
    // The index moves inside the body, since records differ in length: past the token, past a
    // polygon's count or a pass-through value, and finally past the vertices.
    for (int i = 0; i < result.values;) {
        GLint token = GLint(buffer[i++]);
        int vertices = 0;
        if (token == GL_POLYGON_TOKEN) {
            // Polygons are the one record here that states its own vertex count; the index still
            // points at the first vertex while they are copied, and moves on at the end of the
            // loop.
            vertices = int(buffer[i++]);
            std::vector<Vertex> polygon;
            for (int k = 0; k < vertices; ++k)
                polygon.push_back(vertexAt(i + k * VERTEX_FLOATS));
            result.polygons.push_back(polygon);
        } else if (token == GL_PASS_THROUGH_TOKEN) {
            // A pass-through record holds one value and no vertex, so the vertex count stays 0 and
            // the step at the end adds nothing.
            ++i;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vertices = 2;
        } else {
            vertices = 1;  // point, bitmap and pixel tokens carry one vertex
        }
        if (token != GL_POLYGON_TOKEN)
            ++result.otherTokens;
        i += vertices * VERTEX_FLOATS;
    }
    return result;
}

// Not of unit length: for a triangle the length is twice its area, which the area and degeneracy
// checks below rely on.
struct Normal {
    double x, y, z;
};

// The normal implied by the winding: counter-clockwise seen from its tip.
Normal windingNormal(const std::vector<Vertex>& p)
{
    // Uses the first three vertices, so the polygon needs at least three. For (0,0,0), (0.5,0,0),
    // (0,0.5,0) the edges give (0, 0, 0.25), pointing at a viewer on +z.
    double ux = p[1].x - p[0].x, uy = p[1].y - p[0].y, uz = p[1].z - p[0].z;
    double vx = p[2].x - p[0].x, vy = p[2].y - p[0].y, vz = p[2].z - p[0].z;
    return {uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx};
}

// The tolerance absorbs the rounding of single-precision window depths. A polygon without vertices
// counts as lying at the height.
bool allAtZ(const std::vector<Vertex>& polygon, double z)
{
    for (const Vertex& v : polygon)
        if (std::fabs(v.z - z) > 1e-4)
            return false;
    return true;
}

// For state that is a single integer. GL writes as many values as the name has, so GL_VIEWPORT or
// GL_POLYGON_MODE would run past the one variable here.
GLint intState(GLenum pname)
{
    GLint value = 0;
    glGetIntegerv(pname, &value);
    return value;
}

// A snapshot: call it after the transforms are in place, because later matrix or viewport changes
// do not reach the returned frame.
DiskFrame currentDiskFrame()
{
    DiskFrame frame;
    glGetDoublev(GL_PROJECTION_MATRIX, frame.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, frame.modelview);
    glGetIntegerv(GL_VIEWPORT, frame.viewport);
    return frame;
}

// A plain function pointer, so an entry's lambda cannot capture and its shape has fixed
// dimensions.
struct Primitive {
    const char* name;
    void (*draw)();
};

// Everything fits in the clip volume with identity matrices.
const Primitive PRIMITIVES[] = {
    {"sphere", [] { drawSphere(0.5); }},
    {"box", [] { drawBox(0.5, 0.25, 0.75); }},
    {"cylinder", [] { drawCylinder(0.5, 0.4, 0.3); }},
    {"cone", [] { drawCylinder(0.5, 0.4, 0.0); }},
    {"triangle", [] { drawTriangle(0.0, 0.0, 0.0, 0.5, 0.0, 0.1, 0.0, 0.5, -0.1); }},
};

// The number of slices, and of stacks or rings, expected at each quality; the triangle counts in
// the tests are computed from it.
const struct {
    Quality quality;
    int divisions;
} QUALITIES[] = {{HIGH, 32}, {MEDIUM, 20}, {LOW, 12}, {POOR, 8}};

class PrimitivesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Opened once, for the first test that runs, and kept for the rest. GL state therefore
        // outlives a test unless it is reset here or by the test.
        static TestGlWindow* window = openGlContext();
        window->make_current();
        *DrawSettings::instance() = DrawSettings();
        glViewport(0, 0, window->w(), window->h());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        // The primitives scale the model-view matrix, which would stretch normals with it.
        // Renormalising keeps lit colours at the light's own value, as the box test expects.
        glEnable(GL_NORMALIZE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    }

    // An invalid GL call makes no noise by itself; checking here ties the error to the test that
    // raised it.
    void TearDown() override { EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR)); }
};

// Elements are in GL's column-major order: element i is row i % 4, column i / 4, so a stray
// translation shows up in 12 to 14. The near-exact comparison suits matrices that are restored
// from a stack, not undone by an inverse transform.
void expectMatrix(GLenum pname, const GLdouble expected[16])
{
    GLdouble actual[16];
    glGetDoublev(pname, actual);
    for (int i = 0; i < 16; ++i)
        EXPECT_DOUBLE_EQ(actual[i], expected[i]) << "element " << i;
}

}  // namespace

// Draws the primitives once with the model-view matrix current, as the reference, then again under
// three matrix modes, comparing the state and the geometry after each draw.
TEST_F(PrimitivesTest, LeaveMatrixModeStacksAndMatricesAsTheyFoundThem)
{
    // Moves away from identity, so that a primitive which loaded the identity in place of
    // restoring the matrix would be caught.
    glTranslated(-0.1, -0.1, -0.1);
    GLdouble modelview[16], projection[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // Extra depth shows a stray pop as well as a stray push.
    glPushMatrix();
    glPushMatrix();
    // Taken after the two pushes, so these are the depths to be found again after a draw.
    const GLint modelviewDepth = intState(GL_MODELVIEW_STACK_DEPTH);
    const GLint projectionDepth = intState(GL_PROJECTION_STACK_DEPTH);

    for (const Primitive& primitive : PRIMITIVES) {
        glMatrixMode(GL_MODELVIEW);
        const Feedback expected = feedbackOf(primitive.draw);
        ASSERT_FALSE(expected.polygons.empty()) << primitive.name;

        for (GLenum mode : {GL_MODELVIEW, GL_PROJECTION, GL_TEXTURE}) {
            SCOPED_TRACE(testing::Message() << primitive.name << ", matrix mode " << mode);
            glMatrixMode(mode);
            const Feedback drawn = feedbackOf(primitive.draw);

            EXPECT_EQ(intState(GL_MATRIX_MODE), GLint(mode));
            EXPECT_EQ(intState(GL_MODELVIEW_STACK_DEPTH), modelviewDepth);
            EXPECT_EQ(intState(GL_PROJECTION_STACK_DEPTH), projectionDepth);
            expectMatrix(GL_MODELVIEW_MATRIX, modelview);
            expectMatrix(GL_PROJECTION_MATRIX, projection);
            // The same geometry whatever matrix was current: scaling and
            // translating went to the model-view matrix.
            ASSERT_EQ(drawn.polygons.size(), expected.polygons.size());
            for (size_t p = 0; p < drawn.polygons.size(); ++p)
                for (size_t v = 0; v < drawn.polygons[p].size(); ++v) {
                    EXPECT_DOUBLE_EQ(drawn.polygons[p][v].x, expected.polygons[p][v].x);
                    EXPECT_DOUBLE_EQ(drawn.polygons[p][v].y, expected.polygons[p][v].y);
                    EXPECT_DOUBLE_EQ(drawn.polygons[p][v].z, expected.polygons[p][v].z);
                }
        }
    }
    // The loop ends with the texture matrix current; without this the two pops would go to the
    // wrong stack.
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopMatrix();
}

// GLU splits every facet of a sphere or cylinder side into two triangles,
// so a surface of d slices and d stacks gives 2 d^2 of them.
TEST_F(PrimitivesTest, CurvedSurfacesFollowTheQuality)
{
    for (const auto& q : QUALITIES) {
        SCOPED_TRACE(testing::Message() << "quality " << q.quality);
        DrawSettings::instance()->setQuality(q.quality);
        // Gives 2048, 800, 288 and 128 triangles for 32, 20, 12 and 8 divisions.
        const size_t facets = size_t(2 * q.divisions * q.divisions);

        EXPECT_EQ(feedbackOf([] { drawSphere(0.5); }).polygons.size(), facets);
        // Zero radii leave out both end disks, so the count is that of the side. Its triangles
        // have no area, and the test relies on feedback returning them all the same.
        EXPECT_EQ(feedbackOf([] { drawCylinder(0.5, 0.0, 0.0); }).polygons.size(), facets);
    }
}

// Sorts the triangles by height to find the end disks, then checks their number, facing and size.
// A zero or negative radius is expected to give no disk.
TEST_F(PrimitivesTest, CylinderHasADiskExactlyAtEachEndWithAPositiveRadius)
{
    struct Case {
        double bottomRadius;
        double topRadius;
        bool bottomDisk;
        bool topDisk;
    };
    const Case cases[] = {
        {0.4, 0.3, true, true},   {0.4, 0.0, true, false}, {0.0, 0.3, false, true},
        {0.0, 0.0, false, false}, {-0.4, 0.3, false, true}, {0.4, -0.3, true, false},
    };
    const double height = 0.5;
    // Fixes 20 divisions, the figure in the count below: 800 - 20 = 780 triangles to a disk.
    DrawSettings::instance()->setQuality(MEDIUM);
    // d slices and d rings: a fan of d triangles at the centre and d - 1
    // rings of d facets, two triangles each.
    const size_t diskTriangles = size_t(2 * 20 * 20 - 20);

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radii " << c.bottomRadius << ", " << c.topRadius);
        const Feedback drawn = feedbackOf([&] { drawCylinder(height, c.bottomRadius, c.topRadius); });

        size_t bottom = 0, top = 0;
        double bottomExtent = 0.0, topExtent = 0.0;
        for (const std::vector<Vertex>& polygon : drawn.polygons) {
            // Side triangles span a stack 0.5 / 20 = 0.025 high, far more than the tolerance, so
            // those lying flat at an end belong to a disk.
            const bool atBottom = allAtZ(polygon, 0.0);
            const bool atTop = allAtZ(polygon, height);
            if (!atBottom && !atTop)
                continue;
            (atBottom ? bottom : top)++;
            // The bottom disk faces -z and the top one +z.
            const double facing = windingNormal(polygon).z;
            EXPECT_TRUE(atBottom ? facing < 0.0 : facing > 0.0) << "disk faces the wrong way";
            for (const Vertex& v : polygon) {
                // Keeps the greatest distance from the axis; the outer ring's vertices lie on the
                // disk's radius, so it ends up as that radius.
                double& extent = atBottom ? bottomExtent : topExtent;
                extent = std::max(extent, std::hypot(v.x, v.y));
            }
        }
        EXPECT_EQ(bottom, c.bottomDisk ? diskTriangles : 0u);
        EXPECT_EQ(top, c.topDisk ? diskTriangles : 0u);
        if (c.bottomDisk) {
            EXPECT_NEAR(bottomExtent, c.bottomRadius, 1e-3);
        }
        if (c.topDisk) {
            EXPECT_NEAR(topExtent, c.topRadius, 1e-3);
        }
    }
}

TEST_F(PrimitivesTest, QuadricSurfacesCarryGeneratedTextureCoordinates)
{
    const Primitive curved[] = {
        {"sphere", [] { drawSphere(0.5); }},
        {"cylinder with both disks", [] { drawCylinder(0.5, 0.4, 0.3); }},
    };
    for (const Primitive& primitive : curved) {
        SCOPED_TRACE(primitive.name);
        // Without generated coordinates every vertex would get this one.
        glTexCoord4f(-7.0f, -7.0f, 0.0f, 1.0f);
        const Feedback drawn = feedbackOf(primitive.draw);
        ASSERT_FALSE(drawn.polygons.empty());
        for (const std::vector<Vertex>& polygon : drawn.polygons)
            for (const Vertex& v : polygon) {
                // Generated coordinates run from 0 to 1, so a negative one is the value set above.
                // Asserting stops at the first bad vertex instead of reporting thousands.
                ASSERT_GE(v.texture[0], 0.0f);
                ASSERT_GE(v.texture[1], 0.0f);
            }
    }
}

// Six directional lights, one per axis direction, each lighting only the
// faces whose normal points its way; the lit colour thus names the normal
// that was sent: +x red 1, -x red 0.5, +y green 1, -y green 0.5, and so on.
TEST_F(PrimitivesTest, BoxFacesFaceOutwardWithMatchingNormalsAndCoverTheBox)
{
    const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glEnable(GL_LIGHTING);
    // With the scene's ambient light black, a channel that no light reaches reads 0 and not GL's
    // default grey.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    for (int light = 0; light < 6; ++light) {
        // Lights 0 and 1 take x, 2 and 3 y, 4 and 5 z, the even one shining from the positive
        // side. Light 3 thus gets position (0, -1, 0, 0) and diffuse green 0.5.
        const int axis = light / 2;
        const float sign = light % 2 == 0 ? 1.0f : -1.0f;
        // The w of 0 makes the light directional. GL transforms the position by the model-view
        // matrix at the moment it is set, so that must still be the identity here.
        float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        float diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        position[axis] = sign;
        diffuse[axis] = sign > 0 ? 1.0f : 0.5f;
        glEnable(GL_LIGHT0 + light);
        glLightfv(GL_LIGHT0 + light, GL_POSITION, position);
        glLightfv(GL_LIGHT0 + light, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0 + light, GL_AMBIENT, black);
        glLightfv(GL_LIGHT0 + light, GL_SPECULAR, black);
    }

    const double extent[3] = {0.5, 0.25, 0.75};
    const Feedback drawn = feedbackOf([] { drawBox(0.5, 0.25, 0.75); });
    // The fixture turns lighting off as a whole but not the single lights, so they are turned off
    // here for later tests.
    for (int light = 0; light < 6; ++light)
        glDisable(GL_LIGHT0 + light);

    double area[3][2] = {};  // by axis, then the face at 0 and at the extent
    for (const std::vector<Vertex>& polygon : drawn.polygons) {
        // Half the cross product's length is the area for a triangle only, and the sums below
        // depend on that.
        ASSERT_EQ(polygon.size(), 3u);
        const Normal n = windingNormal(polygon);
        const double winding[3] = {n.x, n.y, n.z};
        // The faces are parallel to the axis planes, so the largest component of the winding
        // normal tells which axis a face is on.
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (std::fabs(winding[a]) > std::fabs(winding[axis]))
                axis = a;
        const double at[3] = {polygon[0].x, polygon[0].y, polygon[0].z};
        // One vertex is enough, as a face's vertices share their coordinate on its axis.
        const bool far = std::fabs(at[axis] - extent[axis]) < 1e-4;
        SCOPED_TRACE(testing::Message() << "face on axis " << axis << (far ? " at the extent" : " at 0"));
        ASSERT_TRUE(far || std::fabs(at[axis]) < 1e-4) << "polygon off the box's faces";
        // The face at the extent must point along the positive axis and the one at 0 along the
        // negative.
        EXPECT_EQ(winding[axis] > 0.0, far) << "face wound inward";

        for (const Vertex& v : polygon)
            for (int channel = 0; channel < 3; ++channel) {
                // On the face x = 0.5 this expects red 1, on x = 0 red 0.5, and 0 in green and
                // blue for both.
                const float lit = channel != axis ? 0.0f : far ? 1.0f : 0.5f;
                EXPECT_NEAR(v.color[channel], lit, 0.01) << "normal does not match the face";
            }
        area[axis][far] += std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z) / 2.0;
    }
    // A face's area is the product of the other two extents: 0.25 * 0.75 = 0.1875 on x, 0.375 on
    // y, 0.125 on z. A missing or doubled triangle shifts the sum.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
            EXPECT_NEAR(area[axis][side], extent[(axis + 1) % 3] * extent[(axis + 2) % 3], 1e-4)
                << "axis " << axis << " side " << side;
}

TEST_F(PrimitivesTest, TriangleNormalIsTheUnnormalisedCrossProductOfItsEdges)
{
    struct Case {
        double p[9];
        double normal[3];
    };
    // In the last case the edges from the first point are (0.2, 0.4, 0) and (0, 0.3, 0.6): 0.4 *
    // 0.6 = 0.24, -0.2 * 0.6 = -0.12 and 0.2 * 0.3 = 0.06.
    const Case cases[] = {
        {{0, 0, 0, 0.5, 0, 0, 0, 0.5, 0}, {0, 0, 0.25}},   // counter-clockwise in xy
        {{0, 0, 0, 0, 0.5, 0, 0.5, 0, 0}, {0, 0, -0.25}},  // the same, clockwise
        {{0.1, 0.2, 0.3, 0.5, 0.2, 0.3, 0.1, 0.2, 0.7}, {0, -0.16, 0}},
        {{0, 0, 0, 0.2, 0.4, 0, 0, 0.3, 0.6}, {0.24, -0.12, 0.06}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "normal " << c.normal[0] << ", " << c.normal[1] << ", " << c.normal[2]);
        // A value no case expects, so a triangle drawn without sending a normal fails.
        glNormal3d(9.0, 9.0, 9.0);
        const Feedback drawn = feedbackOf([&] {
            const double* p = c.p;
            drawTriangle(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
        });

        GLfloat normal[3];
        // GL keeps the last normal as it was sent; GL_NORMALIZE acts on a transformed copy, so the
        // length can be checked too.
        glGetFloatv(GL_CURRENT_NORMAL, normal);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(normal[k], c.normal[k], 1e-6);

        // Drawn p1, p2, p3 in order, so the winding agrees with the normal.
        ASSERT_EQ(drawn.polygons.size(), 1u);
        const std::vector<Vertex>& polygon = drawn.polygons[0];
        ASSERT_EQ(polygon.size(), 3u);
        for (int k = 0; k < 3; ++k) {
            // Looser than the normal's tolerance, because positions have been through window
            // coordinates and back.
            EXPECT_NEAR(polygon[k].x, c.p[3 * k], 1e-4);
            EXPECT_NEAR(polygon[k].y, c.p[3 * k + 1], 1e-4);
            EXPECT_NEAR(polygon[k].z, c.p[3 * k + 2], 1e-4);
        }
    }
}

TEST_F(PrimitivesTest, WithASceneFileOpenNothingIsDrawnButTheDrawModeIsApplied)
{
    const std::string path = testing::TempDir() + "primitives_test_scene.ray";
    testing::internal::CaptureStderr();
    ASSERT_TRUE(openRayFile(path.c_str()));
    testing::internal::GetCapturedStderr();
    DrawSettings::instance()->setDrawMode(WIREFRAME);

    for (const Primitive& primitive : PRIMITIVES) {
        SCOPED_TRACE(primitive.name);
        // Both states start from values the wireframe draw has to change, so the checks below
        // cannot pass on what an earlier primitive left behind.
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        glShadeModel(GL_SMOOTH);
        const Feedback drawn = feedbackOf(primitive.draw);

        EXPECT_EQ(drawn.values, 0);
        // GL returns the front and back modes as two values, which is why the single-integer
        // helper is not used.
        GLint polygonMode[2];
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], GL_LINE);
        EXPECT_EQ(polygonMode[1], GL_LINE);
        EXPECT_EQ(intState(GL_SHADE_MODEL), GL_FLAT);
    }
    EXPECT_EQ(closeRayFile(), SAVED);
    std::remove(path.c_str());
}

// The plane of every triangle GLU draws a sphere with: the nearest to the
// centre is as far as drawnBallInradius says, at every quality.
TEST_F(PrimitivesTest, DrawnBallInradiusIsTheNearestFaceOfTheDrawnSphere)
{
    const double radius = 0.9;
    for (const auto& q : QUALITIES) {
        SCOPED_TRACE(testing::Message() << "quality " << q.quality);
        DrawSettings::instance()->setQuality(q.quality);
        const Feedback drawn = feedbackOf([&] { drawSphere(radius); });
        ASSERT_FALSE(drawn.polygons.empty());
        // No plane through points on the sphere is farther from the centre than the radius, so it
        // is a sound start for the minimum.
        double nearest = radius;
        for (const std::vector<Vertex>& polygon : drawn.polygons) {
            const Normal n = windingNormal(polygon);
            const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
            // Skipped because the distance below divides by this length, and a triangle without
            // area defines no plane.
            if (length < 1e-9)
                continue;  // a pole's degenerate triangle
            const Vertex& v = polygon[0];
            // The distance from the origin, the sphere's centre, to the triangle's plane; which
            // vertex is used makes no difference.
            nearest = std::min(nearest, std::fabs(n.x * v.x + n.y * v.y + n.z * v.z) / length);
        }
        EXPECT_NEAR(nearest, drawnBallInradius(radius, q.divisions), 1e-5);
    }
}

TEST_F(PrimitivesTest, DiskInsideDrawnBallLeavesTheClearanceAtEveryQuality)
{
    struct Case {
        double disk, ball;
        bool inside;
    };
    // The robot's joint balls and knuckles, and disks too wide for them.
    const Case cases[] = {{0.2, 0.25, true},  {0.19, 0.25, true}, {0.05, 0.07, true},
                          {0.24, 0.25, false}, {0.25, 0.25, false}, {0.067, 0.07, false}};
    // The answer must be the same from 8 divisions to 32. The disks that fit are at most 0.2 /
    // 0.25 = 0.8 of the ball's radius, and those that do not start at 0.067 / 0.07, about 0.957.
    for (const auto& q : QUALITIES)
        for (const Case& c : cases)
            EXPECT_EQ(diskInsideDrawnBall(c.disk, c.ball, q.divisions), c.inside)
                << "disk " << c.disk << " in ball " << c.ball << " at " << q.divisions;
}

TEST_F(PrimitivesTest, BallBeyondNearPlaneOnlyWhenTheNearPlaneCutsNoneOfIt)
{
    struct Case {
        const char* name;
        // The transforms below carry the point at centreZ on the frame's axis to z = frameZ before
        // the eye, whatever the turn. The ball's nearest point is then at frameZ + 0.25: -1.05 for
        // -1.3, -1.01 for -1.26, and -0.85, across the plane, for -1.1.
        double frameZ, centreZ;
        bool beyond;
    };
    // The eye at the origin looking down -z, the near plane at z = -1; a
    // ball of 0.25.
    const Case cases[] = {
        {"well in front", -5, 0, true},
        {"in front, centred off the frame's origin", -5, 3, true},
        {"just in front, with the clearance", -1.3, 0, true},
        {"touching the near plane within the clearance", -1.26, 0, false},
        {"cut by the near plane", -1.1, 0, false},
        {"around the eye", 0, 5, false},
        {"behind the eye", 5, 0, false},
    };
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, 1.5, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    for (const Case& c : cases) {
        glLoadIdentity();
        // A turn as well, so that the frame's axes are not the eye's.
        glTranslated(0, 0, c.frameZ);
        glRotated(30, 1, 1, 0);
        glTranslated(0, 0, -c.centreZ);
        EXPECT_EQ(ballBeyondNearPlane(currentDiskFrame(), c.centreZ, 0.25), c.beyond) << c.name;
    }
    glLoadIdentity();
}

// A disk seen nearly edge-on runs away from the eye across the screen too
// steeply for the rasteriser's reach: its ball no longer counts as hiding it.
TEST_F(PrimitivesTest, BallHidesDiskUnlessTheDiskIsSeenNearlyEdgeOn)
{
    struct Case {
        double turn;  // about y, from facing the eye
        bool hidden;
    };
    const Case cases[] = {{0, true}, {45, true}, {80, true}, {89.9, false}, {90, false}};
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30.0, 340.0 / 296, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    // Matches the aspect ratio given to the projection. The size in pixels matters to the result,
    // since the limit concerns the change in depth from one pixel to the next.
    glViewport(0, 0, 340, 296);
    for (const Case& c : cases) {
        glLoadIdentity();
        // Twenty units off, far beyond the near plane at 1, so that the turn alone decides the
        // outcome.
        glTranslated(0.3, 0.2, -20);
        glRotated(c.turn, 0, 1, 0);
        const DiskFrame frame = currentDiskFrame();
        EXPECT_EQ(ballHidesDisk(frame, 0, 0.2, 0.25, 32), c.hidden)
            << "turned " << c.turn << ", depth per pixel " << depthPerPixel(frame, 0);
    }
    glLoadIdentity();
}

// With identity matrices the near plane is z = -1; the depth test is on,
// as the view has it.
TEST_F(PrimitivesTest, EndDisksInsideTheirBallsAreLeftOutOfFilledFramesOnly)
{
    struct Case {
        const char* name;
        DrawMode mode;
        bool fullStream;
        // The radii at the bottom and top ends; 0 stands for no ball.
        EndBalls balls;
        // At -0.9 the bottom ball spans -1.15 to -0.65 and crosses the near plane, while the top
        // one, centred at -0.4, stays clear of it. The disk itself is inside the clip volume, so
        // its triangles come back uncut.
        double frameZ;
        GLenum enabled;  // a capability turned on for the case, or 0
        bool bottomDisk, topDisk;
    };
    const double height = 0.5, radius = 0.2;
    const Case cases[] = {
        {"normal", NORMAL, false, {0.25, 0.25}, 0, 0, false, false},
        {"flat", FLAT, false, {0.25, 0.25}, 0, 0, false, false},
        {"the full stream", NORMAL, true, {0.25, 0.25}, 0, 0, true, true},
        {"a ball at the top only", NORMAL, false, {0, 0.25}, 0, 0, true, false},
        {"balls too tight for the disks", NORMAL, false, {0.205, 0.205}, 0, 0, true, true},
        {"the bottom ball cut by the near plane", NORMAL, false, {0.25, 0.25}, -0.9, 0, true, false},
        {"no depth test", NORMAL, false, {0.25, 0.25}, 0, GL_DEPTH_TEST, true, true},
        {"blending", NORMAL, false, {0.25, 0.25}, 0, GL_BLEND, true, true},
    };
    DrawSettings* settings = DrawSettings::instance();
    // Fixes the 12 divisions in the count below: 288 - 12 = 276 triangles to a disk.
    settings->setQuality(LOW);
    const size_t diskTriangles = size_t(2 * 12 * 12 - 12);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings->setDrawMode(c.mode);
        settings->leaveOutHiddenDisks = !c.fullStream;
        // The depth test is on unless a case names GL_DEPTH_TEST, which here turns it off; another
        // capability is turned on in addition to it.
        glEnable(GL_DEPTH_TEST);
        if (c.enabled == GL_DEPTH_TEST)
            glDisable(GL_DEPTH_TEST);
        else if (c.enabled != 0)
            glEnable(c.enabled);
        glLoadIdentity();
        glTranslated(0, 0, c.frameZ);
        const Feedback drawn = feedbackOf([&] { drawCylinder(height, radius, radius, c.balls); });
        // The fixture resets neither capability, so both are turned off before the next case or
        // test.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);

        size_t bottom = 0, top = 0;
        for (const std::vector<Vertex>& polygon : drawn.polygons) {
            // Adds 1 for a triangle lying flat at that end. The heights move with the frame, since
            // the model-view translation is part of the returned coordinates.
            bottom += allAtZ(polygon, c.frameZ);
            top += allAtZ(polygon, c.frameZ + height);
        }
        EXPECT_EQ(bottom, c.bottomDisk ? diskTriangles : 0u);
        EXPECT_EQ(top, c.topDisk ? diskTriangles : 0u);
    }
    settings->leaveOutHiddenDisks = true;
    glLoadIdentity();
}

// Lines cover nothing: every disk's lines are drawn whatever the balls.
TEST_F(PrimitivesTest, WireframeDrawsEveryDisk)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->setDrawMode(WIREFRAME);
    glEnable(GL_DEPTH_TEST);
    // The reference is drawn with no balls and nothing left out; the second draw has both balls
    // and the leaving out switched on.
    settings->leaveOutHiddenDisks = false;
    const Feedback full = feedbackOf([] { drawCylinder(0.5, 0.2, 0.2); });
    settings->leaveOutHiddenDisks = true;
    const Feedback drawn = feedbackOf([] { drawCylinder(0.5, 0.2, 0.2, {0.25, 0.25}); });
    glDisable(GL_DEPTH_TEST);
    // Wireframe polygons come back as line tokens, counted here. Without this check two empty
    // streams would compare equal and pass.
    EXPECT_GT(full.otherTokens, 0) << "no lines drawn";
    EXPECT_EQ(drawn.values, full.values);
    EXPECT_EQ(drawn.otherTokens, full.otherTokens);
}
