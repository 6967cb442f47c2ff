#include "bench/gl_calls.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <fstream>
#include <sstream>

const char* const GL_FUNCTION_NAMES[NUM_GL_FUNCTIONS] = {
    "glBegin",         "glEnd",           "glClear",
    "glClearColor",    "glColor3f",       "glColor3ub",
    "glDisable",       "glDrawBuffer",    "glEnable",
    "glLightfv",       "glLoadIdentity",  "glMaterialf",
    "glMaterialfv",    "glMatrixMode",    "glMultMatrixf",
    "glNormal3d",      "glPolygonMode",   "glPopMatrix",
    "glPushMatrix",    "glRotated",       "glScaled",
    "glShadeModel",    "glTranslated",    "glTranslatef",
    "glVertex3d",      "glViewport",      "gluNewQuadric",
    "gluDeleteQuadric", "gluQuadricDrawStyle", "gluQuadricOrientation",
    "gluQuadricTexture", "gluPerspective", "gluSphere",
    "gluCylinder",     "gluDisk",
};

bool writeRecording(const std::string& path, const GlRecording& calls)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    for (const GlCall& call : calls) {
        std::fputs(GL_FUNCTION_NAMES[call.function], file);
        for (double arg : call.args)
            std::fprintf(file, " %.17g", arg);
        std::fputc('\n', file);
    }
    return std::fclose(file) == 0;
}

bool readRecording(const std::string& path, GlRecording& calls)
{
    std::ifstream in(path);
    if (!in)
        return false;
    calls.clear();
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        GlCall call{NUM_GL_FUNCTIONS, {}};
        for (int f = 0; f < NUM_GL_FUNCTIONS; ++f)
            if (name == GL_FUNCTION_NAMES[f])
                call.function = GlFunction(f);
        if (call.function == NUM_GL_FUNCTIONS)
            return false;
        for (double arg; words >> arg;)
            call.args.push_back(arg);
        calls.push_back(call);
    }
    return !calls.empty();
}

namespace {

GLenum e(double arg)
{
    return GLenum(arg);
}

void floats(const std::vector<double>& args, size_t first, GLfloat* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        out[i] = GLfloat(args[first + i]);
}

}  // namespace

void replay(const GlRecording& calls)
{
    std::vector<GLUquadric*> quadrics;
    GLfloat v[16];
    for (const GlCall& call : calls) {
        const std::vector<double>& a = call.args;
        switch (call.function) {
        case CALL_BEGIN: glBegin(e(a[0])); break;
        case CALL_END: glEnd(); break;
        case CALL_CLEAR: glClear(GLbitfield(a[0])); break;
        case CALL_CLEAR_COLOR: glClearColor(GLfloat(a[0]), GLfloat(a[1]), GLfloat(a[2]), GLfloat(a[3])); break;
        case CALL_COLOR_3F: glColor3f(GLfloat(a[0]), GLfloat(a[1]), GLfloat(a[2])); break;
        case CALL_COLOR_3UB: glColor3ub(GLubyte(a[0]), GLubyte(a[1]), GLubyte(a[2])); break;
        case CALL_DISABLE: glDisable(e(a[0])); break;
        case CALL_DRAW_BUFFER: glDrawBuffer(e(a[0])); break;
        case CALL_ENABLE: glEnable(e(a[0])); break;
        case CALL_LIGHT_FV: floats(a, 2, v, 4); glLightfv(e(a[0]), e(a[1]), v); break;
        case CALL_LOAD_IDENTITY: glLoadIdentity(); break;
        case CALL_MATERIAL_F: glMaterialf(e(a[0]), e(a[1]), GLfloat(a[2])); break;
        case CALL_MATERIAL_FV: floats(a, 2, v, 4); glMaterialfv(e(a[0]), e(a[1]), v); break;
        case CALL_MATRIX_MODE: glMatrixMode(e(a[0])); break;
        case CALL_MULT_MATRIX_F: floats(a, 0, v, 16); glMultMatrixf(v); break;
        case CALL_NORMAL_3D: glNormal3d(a[0], a[1], a[2]); break;
        case CALL_POLYGON_MODE: glPolygonMode(e(a[0]), e(a[1])); break;
        case CALL_POP_MATRIX: glPopMatrix(); break;
        case CALL_PUSH_MATRIX: glPushMatrix(); break;
        case CALL_ROTATE_D: glRotated(a[0], a[1], a[2], a[3]); break;
        case CALL_SCALE_D: glScaled(a[0], a[1], a[2]); break;
        case CALL_SHADE_MODEL: glShadeModel(e(a[0])); break;
        case CALL_TRANSLATE_D: glTranslated(a[0], a[1], a[2]); break;
        case CALL_TRANSLATE_F: glTranslatef(GLfloat(a[0]), GLfloat(a[1]), GLfloat(a[2])); break;
        case CALL_VERTEX_3D: glVertex3d(a[0], a[1], a[2]); break;
        case CALL_VIEWPORT: glViewport(GLint(a[0]), GLint(a[1]), GLsizei(a[2]), GLsizei(a[3])); break;
        case CALL_GLU_NEW_QUADRIC:
            quadrics.resize(size_t(a[0]) + 1, nullptr);
            quadrics[size_t(a[0])] = gluNewQuadric();
            break;
        case CALL_GLU_DELETE_QUADRIC: gluDeleteQuadric(quadrics[size_t(a[0])]); break;
        case CALL_GLU_QUADRIC_DRAW_STYLE: gluQuadricDrawStyle(quadrics[size_t(a[0])], e(a[1])); break;
        case CALL_GLU_QUADRIC_ORIENTATION: gluQuadricOrientation(quadrics[size_t(a[0])], e(a[1])); break;
        case CALL_GLU_QUADRIC_TEXTURE: gluQuadricTexture(quadrics[size_t(a[0])], GLboolean(a[1])); break;
        case CALL_GLU_PERSPECTIVE: gluPerspective(a[0], a[1], a[2], a[3]); break;
        case CALL_GLU_SPHERE: gluSphere(quadrics[size_t(a[0])], a[1], GLint(a[2]), GLint(a[3])); break;
        case CALL_GLU_CYLINDER:
            gluCylinder(quadrics[size_t(a[0])], a[1], a[2], a[3], GLint(a[4]), GLint(a[5]));
            break;
        case CALL_GLU_DISK: gluDisk(quadrics[size_t(a[0])], a[1], a[2], GLint(a[3]), GLint(a[4])); break;
        case NUM_GL_FUNCTIONS: break;
        }
    }
}
