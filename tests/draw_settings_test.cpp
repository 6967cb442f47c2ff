/*
 * Checks which OpenGL state the draw settings change, and when, by reading it back from a live
 * context. The fixture puts a fresh record and sentinel values in place before each of its tests;
 * a test then calls setters and compares both the stored record and the material, current colour,
 * polygon mode or shade model. A sentinel that survives proves that no call replaced it. Colour
 * and shininess setters reach OpenGL at once, depending on the draw mode, while the mode itself
 * waits for applyDrawMode().
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "draw/draw_settings.h"
#include "tests/support/gl_window.h"

namespace {

struct Rgba {
    float c[4];
};

// The query takes a single face, GL_FRONT or GL_BACK, so callers that care about both must ask
// twice.
Rgba material(GLenum face, GLenum pname)
{
    Rgba value{};
    glGetMaterialfv(face, pname, value.c);
    return value;
}

Rgba currentColor()
{
    Rgba value{};
    glGetFloatv(GL_CURRENT_COLOR, value.c);
    return value;
}

float shininessOf(GLenum face)
{
    // Shininess is never negative in OpenGL, so a -1 that comes back means the query wrote
    // nothing.
    float value = -1.0f;
    glGetMaterialfv(face, GL_SHININESS, &value);
    return value;
}

void expectRgba(const Rgba& actual, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(actual.c[0], r);
    EXPECT_FLOAT_EQ(actual.c[1], g);
    EXPECT_FLOAT_EQ(actual.c[2], b);
    EXPECT_FLOAT_EQ(actual.c[3], a);
}

// The setters take three components, yet the record holds four; the last must be 1.
void expectStored(const float stored[4], float r, float g, float b)
{
    EXPECT_FLOAT_EQ(stored[0], r);
    EXPECT_FLOAT_EQ(stored[1], g);
    EXPECT_FLOAT_EQ(stored[2], b);
    EXPECT_FLOAT_EQ(stored[3], 1.0f);
}

void makeContextCurrent()
{
    // The window is obtained on the first call and kept for the process; later calls just make its
    // context current again.
    static TestGlWindow* window = openGlContext();
    window->make_current();
}

// Values no setter would send: an alpha other than 1 shows whether a
// setter replaced them.
const float SENTINEL[4] = {0.11f, 0.22f, 0.33f, 0.44f};
// Differs from OpenGL's default of 0, the record's initial 0.5 and the values the tests set (40
// and 64), so it cannot be mistaken for any of them.
const float SENTINEL_SHININESS = 7.0f;
const GLenum COLOUR_PNAMES[] = {GL_AMBIENT, GL_DIFFUSE, GL_SPECULAR};

void expectSentinel(const Rgba& actual)
{
    expectRgba(actual, SENTINEL[0], SENTINEL[1], SENTINEL[2], SENTINEL[3]);
}

// One row per colour setter: the function, the single material parameter it may change, and the
// record's array it must fill. The member pointer lets one loop check all three setters.
struct SetterCase {
    const char* name;
    void (*set)(float r, float g, float b);
    GLenum pname;
    float (DrawSettings::*stored)[4];
};

const SetterCase COLOUR_SETTERS[] = {
    {"setAmbientColor", setAmbientColor, GL_AMBIENT, &DrawSettings::ambient},
    {"setDiffuseColor", setDiffuseColor, GL_DIFFUSE, &DrawSettings::diffuse},
    {"setSpecularColor", setSpecularColor, GL_SPECULAR, &DrawSettings::specular},
};

class DrawSettingsTest : public testing::Test {
protected:
    void SetUp() override { reset(); }

    // Fresh settings, and sentinels in the material and current colour.
    static void reset()
    {
        // The context has to be current before the sentinels are sent. Assigning the record alone
        // sends nothing, so without those calls OpenGL would keep values from earlier steps.
        makeContextCurrent();
        *DrawSettings::instance() = DrawSettings();
        for (GLenum pname : COLOUR_PNAMES)
            glMaterialfv(GL_FRONT_AND_BACK, pname, SENTINEL);
        glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, SENTINEL_SHININESS);
        glColor4fv(SENTINEL);
    }

    // OpenGL keeps an error flag until it is read, so one check here catches an invalid call made
    // earlier in the test.
    void TearDown() override { EXPECT_EQ(glErrorNow(), unsigned(GL_NO_ERROR)); }
};

}  // namespace

// Must stay the first test of the program: it sees the record as the
// process creates it (CTest runs each test in a process of its own).
TEST(DrawSettingsFresh, StartsWithTheInitialValuesAndSendsNothing)
{
    // A plain TEST without the fixture, since reset() would overwrite both the initial record and
    // OpenGL's defaults.
    makeContextCurrent();
    DrawSettings* settings = DrawSettings::instance();
    EXPECT_EQ(settings, DrawSettings::instance());

    EXPECT_EQ(settings->rayFile, nullptr);
    EXPECT_EQ(settings->drawMode, NORMAL);
    EXPECT_EQ(settings->quality, MEDIUM);
    expectStored(settings->ambient, 0.0f, 0.0f, 0.0f);
    expectStored(settings->diffuse, 0.5f, 0.5f, 0.5f);
    expectStored(settings->specular, 1.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(settings->shininess, 0.5f);

    // OpenGL's own defaults are still in place.
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        // Each default differs from the stored value checked above, for instance diffuse 0.8
        // against 0.5, so a record that sent itself on creation would fail here.
        expectRgba(material(face, GL_AMBIENT), 0.2f, 0.2f, 0.2f, 1.0f);
        expectRgba(material(face, GL_DIFFUSE), 0.8f, 0.8f, 0.8f, 1.0f);
        expectRgba(material(face, GL_SPECULAR), 0.0f, 0.0f, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(shininessOf(face), 0.0f);
    }
    GLint polygonMode[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, polygonMode);
    EXPECT_EQ(polygonMode[0], GL_FILL);
    EXPECT_EQ(polygonMode[1], GL_FILL);
}

TEST_F(DrawSettingsTest, ColourSettersInNormalModeSendTheMaterialOfBothFaces)
{
    for (const SetterCase& setter : COLOUR_SETTERS) {
        SCOPED_TRACE(setter.name);
        // Without a reset for each setter, the colour sent by the previous one would still be
        // there and fail the sentinel checks. It also puts the mode back to NORMAL.
        reset();
        setter.set(0.3f, 0.6f, 0.9f);

        expectStored(DrawSettings::instance()->*setter.stored, 0.3f, 0.6f, 0.9f);
        for (GLenum face : {GL_FRONT, GL_BACK}) {
            for (GLenum pname : COLOUR_PNAMES) {
                if (pname == setter.pname)
                    expectRgba(material(face, pname), 0.3f, 0.6f, 0.9f, 1.0f);
                else
                    expectSentinel(material(face, pname));
            }
        }
        expectSentinel(currentColor());
    }
}

TEST_F(DrawSettingsTest, ColourSettersOutsideNormalModeOnlyStoreAndDiffuseSetsTheColour)
{
    for (DrawMode mode : {WIREFRAME, FLAT}) {
        for (const SetterCase& setter : COLOUR_SETTERS) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << setter.name);
            reset();
            // Must follow reset(), which replaces the record and with it the draw mode.
            DrawSettings::instance()->setDrawMode(mode);
            setter.set(0.3f, 0.6f, 0.9f);

            expectStored(DrawSettings::instance()->*setter.stored, 0.3f, 0.6f, 0.9f);
            for (GLenum face : {GL_FRONT, GL_BACK})
                for (GLenum pname : COLOUR_PNAMES)
                    expectSentinel(material(face, pname));
            // Outside NORMAL the diffuse colour goes to the current colour, with alpha 1; ambient
            // and specular leave it alone.
            if (setter.pname == GL_DIFFUSE)
                expectRgba(currentColor(), 0.3f, 0.6f, 0.9f, 1.0f);
            else
                expectSentinel(currentColor());
        }
    }
}

TEST_F(DrawSettingsTest, ColoursStoredOutsideNormalAreNotResentOnSwitchingBack)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->setDrawMode(WIREFRAME);
    setAmbientColor(0.1f, 0.2f, 0.3f);
    setDiffuseColor(0.4f, 0.5f, 0.6f);
    setSpecularColor(0.7f, 0.8f, 0.9f);
    setShininess(40.0f);

    settings->setDrawMode(NORMAL);
    // Applying the mode does not send the stored colours either, so code that returns to NORMAL
    // has to call the setters again to get them into the material.
    settings->applyDrawMode();
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        for (GLenum pname : COLOUR_PNAMES)
            expectSentinel(material(face, pname));
        EXPECT_FLOAT_EQ(shininessOf(face), SENTINEL_SHININESS);
    }

    // The same value as before is sent now, so the setter does not skip a colour that the record
    // already holds. Ambient stays at its sentinel: one setter does not flush the others.
    setDiffuseColor(0.4f, 0.5f, 0.6f);
    expectRgba(material(GL_FRONT, GL_DIFFUSE), 0.4f, 0.5f, 0.6f, 1.0f);
    expectSentinel(material(GL_FRONT, GL_AMBIENT));
}

TEST_F(DrawSettingsTest, ShininessReachesFrontFacesOnlyAndOnlyInNormalMode)
{
    struct Case {
        DrawMode mode;
        // The shininess expected on front faces: 64 once sent in NORMAL, otherwise the sentinel 7.
        // Back faces keep 7 in every case.
        float front;
    };
    for (Case c : {Case{NORMAL, 64.0f}, Case{WIREFRAME, SENTINEL_SHININESS}, Case{FLAT, SENTINEL_SHININESS}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        reset();
        DrawSettings::instance()->setDrawMode(c.mode);
        setShininess(64.0f);

        EXPECT_FLOAT_EQ(DrawSettings::instance()->shininess, 64.0f);
        EXPECT_FLOAT_EQ(shininessOf(GL_FRONT), c.front);
        EXPECT_FLOAT_EQ(shininessOf(GL_BACK), SENTINEL_SHININESS);
        for (GLenum pname : COLOUR_PNAMES)
            expectSentinel(material(GL_FRONT, pname));
    }
}

TEST_F(DrawSettingsTest, ApplyDrawModeSetsPolygonModeAndShadeModelOnlyWhenCalled)
{
    struct Case {
        DrawMode mode;
        GLint polygonMode;
        GLint shadeModel;
        // Set before the call and opposite to the expected model for the three known modes. The
        // two unknown modes start from different models, so neither a forced GL_SMOOTH nor a
        // forced GL_FLAT would go unnoticed.
        GLint shadeBefore;
    };
    // GL_POINT and a shade model other than the expected one before each
    // case show which calls were made; an unknown mode makes none.
    const Case cases[] = {
        {NORMAL, GL_FILL, GL_SMOOTH, GL_FLAT},
        {WIREFRAME, GL_LINE, GL_FLAT, GL_SMOOTH},
        {FLAT, GL_FILL, GL_FLAT, GL_SMOOTH},
        {DrawMode(0), GL_POINT, GL_SMOOTH, GL_SMOOTH},
        {DrawMode(4), GL_POINT, GL_FLAT, GL_FLAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        DrawSettings* settings = DrawSettings::instance();
        // The fixture's reset() covers neither polygon mode nor shade model, so each case sets
        // both itself; otherwise the previous case's result would carry over.
        glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
        glShadeModel(c.shadeBefore);

        settings->setDrawMode(c.mode);
        settings->setQuality(POOR);
        GLint polygonMode[2] = {0, 0};
        // GL_POLYGON_MODE returns two integers, front then back, hence the array.
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        EXPECT_EQ(polygonMode[0], GL_POINT) << "setDrawMode must not touch OpenGL";

        settings->applyDrawMode();
        glGetIntegerv(GL_POLYGON_MODE, polygonMode);
        GLint shadeModel = 0;
        glGetIntegerv(GL_SHADE_MODEL, &shadeModel);
        EXPECT_EQ(polygonMode[0], c.polygonMode);
        EXPECT_EQ(polygonMode[1], c.polygonMode);
        EXPECT_EQ(shadeModel, c.shadeModel);
    }
}
