/*
 * Turns drawing into writing: while a scene file is open, sceneTarget is the draw target and the
 * primitives print text blocks to DrawSettings::rayFile. beginRayFile opens the save, writes the
 * header and switches the target; closeRayFile or abandonRayFile must follow to switch it back and
 * end the save. The rayFile pointer also tells whether a scene is open, and there can be only one,
 * as sceneSave is shared. isWholeRayFile stands apart and checks a file by its header and balanced
 * brackets.
 */
#include "export/ray_file.h"

#include <GL/gl.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "draw/draw_settings.h"
#include "draw/draw_target.h"
#include "export/file_save.h"
#include "export/regular_file.h"

namespace {

// The primitives while a scene file is open: each applies the draw mode,
// as a drawn one would, and writes its block instead of drawing.
class SceneTarget : public DrawTarget {
public:
    void sphere(double radius) override;
    void box(double x, double y, double z) override;
    void cylinder(double height, double bottomRadius, double topRadius, EndBalls balls) override;
    void triangle(const double p1[3], const double p2[3], const double p3[3]) override;
};

// The save of the open scene file; its stream is DrawSettings::rayFile.
FileSave sceneSave;
SceneTarget sceneTarget;

}  // namespace

static const char* const RAY_FILE_HEADER =
    "ZRN-raytracer 1.0\n"
    "\n"
    "camera { fov=30; position=(0,0.8,5); direction=(0,-0.8,-5); }\n"
    "\n"
    "directional_light { direction=(-1,-2,-1); color=(0.7,0.7,0.7); }\n"
    "\n";

bool openRayFile(const char* path)
{
    fprintf(stderr, "%s\n", RAY_FILE_NOTICE);
    return beginRayFile(path);
}

bool beginRayFile(const char* path)
{
    if (path == nullptr)
        return false;

    DrawSettings* settings = DrawSettings::instance();
    // sceneSave holds one save and is overwritten below, so a scene still open is finished first.
    if (settings->rayFile != nullptr)
        closeRayFile();

    sceneSave = beginFileSave(path, "w");
    settings->rayFile = sceneSave.file;
    // Returns before the target is switched, so no primitive is sent to a null stream.
    if (settings->rayFile == nullptr)
        return false;
    fputs(RAY_FILE_HEADER, settings->rayFile);
    chooseDrawTarget(&sceneTarget);
    return true;
}

SaveResult closeRayFile()
{
    DrawSettings* settings = DrawSettings::instance();
    if (settings->rayFile == nullptr)
        return SAVED;
    // Cleared before the save is finished, so no later block is written to its stream.
    settings->rayFile = nullptr;
    chooseDrawTarget(nullptr);
    return finishFileSave(sceneSave);
}

void abandonRayFile()
{
    DrawSettings* settings = DrawSettings::instance();
    if (settings->rayFile != nullptr)
        chooseDrawTarget(nullptr);
    settings->rayFile = nullptr;
    abandonFileSave(sceneSave);
}

// The stream for writeRayTransform and writeRayMaterial; calling either with no scene open ends
// the whole program.
static FILE* rayFileOrExit()
{
    FILE* file = DrawSettings::instance()->rayFile;
    if (file == nullptr) {
        fprintf(stderr, "No .ray file opened for writing, bailing out.\n");
        exit(-1);
    }
    return file;
}

void writeRayTransform()
{
    FILE* file = rayFileOrExit();
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);

    // OpenGL's array is column-major: row i is elements i, i+4, i+8, i+12.
    // The third row's extra space is part of the format.
    fprintf(file, "transform(\n");
    // A translation by (1,2,3) alone sits in m[12], m[13] and m[14], so it ends the first three
    // rows: (1,0,0,1), (0,1,0,2), (0,0,1,3), then (0,0,0,1).
    fprintf(file, "    (%f,%f,%f,%f),\n", m[0], m[4], m[8], m[12]);
    fprintf(file, "    (%f,%f,%f,%f),\n", m[1], m[5], m[9], m[13]);
    fprintf(file, "     (%f,%f,%f,%f),\n", m[2], m[6], m[10], m[14]);
    fprintf(file, "    (%f,%f,%f,%f),\n", m[3], m[7], m[11], m[15]);
}

void writeRayMaterial()
{
    FILE* file = rayFileOrExit();
    const float* diffuse = DrawSettings::instance()->diffuse;

    // Both lines carry the diffuse colour; the stored ambient is not written.
    fprintf(file, "material={\n");
    fprintf(file, "    diffuse=(%f,%f,%f);\n", double(diffuse[0]), double(diffuse[1]), double(diffuse[2]));
    fprintf(file, "    ambient=(%f,%f,%f);\n", double(diffuse[0]), double(diffuse[1]), double(diffuse[2]));
    fprintf(file, "}\n");
}

void SceneTarget::sphere(double radius)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->applyDrawMode();
    writeRayTransform();
    // Two parentheses are now open, from "transform(" and "scale(", and one brace. The last line
    // closes all three, as the counts in isWholeRayFile require; a new block must balance too.
    fprintf(settings->rayFile, "scale(%f,%f,%f,sphere {\n", radius, radius, radius);
    writeRayMaterial();
    fprintf(settings->rayFile, "}))\n");
}

void SceneTarget::box(double x, double y, double z)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->applyDrawMode();
    writeRayTransform();
    fprintf(settings->rayFile, "scale(%f,%f,%f,translate(0.5,0.5,0.5,box {\n", x, y, z);
    writeRayMaterial();
    fprintf(settings->rayFile, "})))\n");
}

// The EndBalls argument is unnamed because the block carries nothing of it. Equal radii are still
// written as a cone.
void SceneTarget::cylinder(double height, double bottomRadius, double topRadius, EndBalls)
{
    DrawSettings* settings = DrawSettings::instance();
    settings->applyDrawMode();
    writeRayTransform();
    fprintf(settings->rayFile, "cone { height=%f; bottom_radius=%f; top_radius=%f;\n", height,
            bottomRadius, topRadius);
    writeRayMaterial();
    fprintf(settings->rayFile, "})\n");
}

void SceneTarget::triangle(const double p1[3], const double p2[3], const double p3[3])
{
    DrawSettings* settings = DrawSettings::instance();
    settings->applyDrawMode();
    writeRayTransform();
    fprintf(settings->rayFile,
            "polymesh { points=((%f,%f,%f),(%f,%f,%f),(%f,%f,%f)); faces=((0,1,2));\n", p1[0],
            p1[1], p1[2], p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]);
    writeRayMaterial();
    fprintf(settings->rayFile, "})\n");
}

bool isWholeRayFile(const std::string& path)
{
    FILE* file = openFileForReading(path.c_str());
    if (file == nullptr)
        return false;
    const size_t headerLength = std::strlen(RAY_FILE_HEADER);
    std::string header(headerLength, '\0');
    // A file shorter than the header fails on the length. The counts below start after the header,
    // at zero, since its own brackets balance.
    bool whole = fread(&header[0], 1, headerLength, file) == headerLength && header == RAY_FILE_HEADER;
    long parentheses = 0, braces = 0;
    // `last` starts as the header's own final character, so a scene with no primitives still
    // counts as whole.
    int c = '\n', last = '\n';
    while (whole && (c = fgetc(file)) != EOF) {
        parentheses += c == '(' ? 1 : c == ')' ? -1 : 0;
        braces += c == '{' ? 1 : c == '}' ? -1 : 0;
        // A count below zero ends the loop at once: ")(" would otherwise come out as zero.
        whole = parentheses >= 0 && braces >= 0;
        last = c;
    }
    // fgetc gives EOF for a read error too, hence ferror.
    whole = whole && !ferror(file) && parentheses == 0 && braces == 0 && last == '\n';
    fclose(file);
    return whole;
}
