// A frame as the OpenGL and GLU calls that drew it, and their replay. The
// floor the robot's frame is measured against is one robot frame recorded
// by gl_record and replayed from here, with none of the modeler's code: the
// same calls with the same arguments, so the floor cannot drift from the
// robot. Queries (glGet*, pixel reads) are not part of a recording.
#pragma once

#include <string>
#include <vector>

// The calls a recording holds. The names in a recording file are the
// functions' own, in this order.
enum GlFunction {
    CALL_BEGIN,
    CALL_END,
    CALL_CLEAR,
    CALL_CLEAR_COLOR,
    CALL_COLOR_3F,
    CALL_COLOR_3UB,
    CALL_DISABLE,
    CALL_DRAW_BUFFER,
    CALL_ENABLE,
    CALL_LIGHT_FV,
    CALL_LOAD_IDENTITY,
    CALL_MATERIAL_F,
    CALL_MATERIAL_FV,
    CALL_MATRIX_MODE,
    CALL_MULT_MATRIX_F,
    CALL_NORMAL_3D,
    CALL_POLYGON_MODE,
    CALL_POP_MATRIX,
    CALL_PUSH_MATRIX,
    CALL_ROTATE_D,
    CALL_SCALE_D,
    CALL_SHADE_MODEL,
    CALL_TRANSLATE_D,
    CALL_TRANSLATE_F,
    CALL_VERTEX_3D,
    CALL_VIEWPORT,
    CALL_GLU_NEW_QUADRIC,  // argument: the quadric's number in the frame
    CALL_GLU_DELETE_QUADRIC,
    CALL_GLU_QUADRIC_DRAW_STYLE,
    CALL_GLU_QUADRIC_ORIENTATION,
    CALL_GLU_QUADRIC_TEXTURE,
    CALL_GLU_PERSPECTIVE,
    CALL_GLU_SPHERE,
    CALL_GLU_CYLINDER,
    CALL_GLU_DISK,
    NUM_GL_FUNCTIONS
};

extern const char* const GL_FUNCTION_NAMES[NUM_GL_FUNCTIONS];

// Every argument as a double; a quadric is its number in the frame, an
// array (a light, a material, a matrix) its elements.
struct GlCall {
    GlFunction function;
    std::vector<double> args;
};

using GlRecording = std::vector<GlCall>;

// One call a line: the function's name, then its arguments.
bool writeRecording(const std::string& path, const GlRecording& calls);
bool readRecording(const std::string& path, GlRecording& calls);

// Issues the calls into the current context, with a fresh GLU quadric for
// each one the frame made.
void replay(const GlRecording& calls);
