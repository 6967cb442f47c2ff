/*
 * Stores a recorded frame as text, loads it again and issues its calls to OpenGL and GLU. One
 * macro list supplies the name table here, the enum in the header and the replay cases, so the
 * three stay in step. Replay turns a call's doubles back into typed arguments, and quadric numbers
 * into quadrics made earlier in the same replay, so the calls must keep their recorded order.
 */
#include "bench/gl_calls.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>
#include <type_traits>

namespace {

#define GL_FUNCTION_NAME(name, floats, params, args) #name,
// Indexed by GlFunction, so the two quadric names must follow the list in the enum's order.
const char* const NAMES[NUM_GL_FUNCTIONS] = {
    RECORDED_GL_FUNCTIONS(GL_FUNCTION_NAME) "gluNewQuadric", "gluDeleteQuadric"};
#undef GL_FUNCTION_NAME

// A recorded call's arguments read back as the types of the function's
// parameters, in order.
struct Arguments {
    const std::vector<double>& values;
    const std::vector<GLUquadric*>& quadrics;
    size_t next = 0;
    // Sixteen holds the largest array in the list, a matrix. read() returns a pointer to this
    // member, good only while the object lives.
    GLfloat floats[16] = {};

    template <typename T>
    T read()
    {
        if constexpr (std::is_same_v<T, const GLfloat*>) {
            // An array is the call's last parameter: the rest of its arguments.
            for (size_t i = 0; next < values.size() && i < 16; ++i)
                floats[i] = GLfloat(values[next++]);
            return floats;
        } else if constexpr (std::is_same_v<T, GLUquadric*>) {
            return quadrics[size_t(values[next++])];
        } else {
            return T(values[next++]);
        }
    }
};

template <typename... Params>
void issue(void (*function)(Params...), Arguments& arguments)
{
    // A braced list reads the arguments left to right.
    std::tuple<Params...> typed{arguments.read<Params>()...};
    std::apply(function, typed);
}

}  // namespace

bool writeRecording(const std::string& path, const GlRecording& calls)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    for (const GlCall& call : calls) {
        std::fputs(NAMES[call.function], file);
        // Seventeen significant digits bring a double back exactly when read.
        for (double arg : call.args)
            std::fprintf(file, " %.17g", arg);
        std::fputc('\n', file);
    }
    // Buffered output may fail only on closing, so this result counts too.
    return std::fclose(file) == 0;
}

bool readRecording(const std::string& path, GlRecording& calls)
{
    std::ifstream in(path);
    calls.clear();
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        // NUM_GL_FUNCTIONS stands for a name not found; a blank line has no name and so fails too.
        GlCall call{NUM_GL_FUNCTIONS, {}};
        for (int f = 0; f < NUM_GL_FUNCTIONS; ++f)
            if (name == NAMES[f])
                call.function = GlFunction(f);
        if (call.function == NUM_GL_FUNCTIONS)
            return false;
        for (double arg; words >> arg;)
            call.args.push_back(arg);
        calls.push_back(call);
    }
    return !calls.empty();
}

void replay(const GlRecording& calls)
{
    std::vector<GLUquadric*> quadrics;
    for (const GlCall& call : calls) {
        Arguments arguments{call.args, quadrics};
        switch (call.function) {
#define REPLAY_CALL(name, floats, params, args) \
    case CALL_##name: issue(&name, arguments); break;
            RECORDED_GL_FUNCTIONS(REPLAY_CALL)
#undef REPLAY_CALL
        case CALL_gluNewQuadric:
            // Quadric number 2 needs three slots; new ones hold null until filled.
            quadrics.resize(size_t(call.args[0]) + 1, nullptr);
            quadrics[size_t(call.args[0])] = gluNewQuadric();
            break;
        case CALL_gluDeleteQuadric: gluDeleteQuadric(arguments.read<GLUquadric*>()); break;
        case NUM_GL_FUNCTIONS: break;
        }
    }
}
