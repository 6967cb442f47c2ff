/*
 * Holds the help text as one constant and builds the version line on request. Neither function
 * prints: the caller chooses the stream, and adds the newline that the version line lacks.
 */
#include "batch/usage.h"

namespace {

const char* const USAGE =
    "Usage: modeler [OPTION]... [FILE.pos | FILE.anim]\n"
    "Poses the TORVEL robot in two windows. With --render, --ray or --gltf it\n"
    "writes the Model view's picture, ray-tracer scene or glTF file instead and\n"
    "exits, with no window and no display.\n"
    "\n"
    "  FILE.pos           start from this position file, as Open Position File\n"
    "                     opens it\n"
    "  FILE.anim          start from this animation file, as Keys > Open\n"
    "                     Animation File opens it; the same as --animation\n"
    "  --help, -h         print this help and exit\n"
    "  --version          print the version and exit\n"
    "\n"
    "Without a window:\n"
    "  -o, --render OUT   write the picture to OUT: OUT.png or OUT.bmp (24-bit);\n"
    "                     - sends PNG pictures to standard output, one after\n"
    "                     another\n"
    "  --ray OUT          write the ray-tracer scene file to OUT (e.g. OUT.ray);\n"
    "                     - sends the scene files to standard output\n"
    "  --gltf OUT         write the robot as a glTF 2.0 file for other 3-D\n"
    "                     programs: OUT.glb (binary) or OUT.gltf (JSON); its\n"
    "                     nodes are named after the controls, with the camera;\n"
    "                     with several frames, one animation of them all, at\n"
    "                     the animation file's fps (40 by default); at most\n"
    "                     100000 frames\n"
    "  --pose FILE        pose the robot and the camera from a position file\n"
    "  --size WxH         the picture's size in pixels (default 340x296)\n"
    "  --quality LEVEL    high, medium (the default), low or poor\n"
    "  --mode MODE        normal (the default), flat or wireframe\n"
    "  --frames N         run the Animate command's animation for N steps and\n"
    "                     write one picture and scene file per step; OUT then\n"
    "                     holds a number pattern such as %04d\n"
    "  --animation FILE   write the frames 1 to its length of an animation file\n"
    "                     (.anim, as Keys > Save Animation File writes it): each\n"
    "                     frame's in-between pose and camera\n"
    "  --turntable        with --frames N, turn the camera once round the still\n"
    "                     pose (or the animation): frame K's azimuth is 2 pi (K-1)/N\n"
    "                     further on\n"
    "  --first K          with --frames N or --animation, write frames K to L\n"
    "  --last L           only, each the same file as in the whole run\n"
    "                     (defaults 1 and the last frame)\n"
    "  --shard I/N        with --frames or --animation, write shard I of N equal\n"
    "                     parts of the frames, as a job array hands out work: 3/8\n"
    "                     is the third of eight\n"
    "  --antialias N      draw each picture at N times its size (1 to 4) and\n"
    "                     average N x N samples into each of its pixels\n"
    "  --background BG    transparent (PNG only: alpha 0 where nothing is\n"
    "                     drawn) or a colour '#RRGGBB'; black by default\n"
    "  --no-overwrite     keep the frames whose files are there, write the rest\n"
    "  -q, --quiet        print nothing on standard error but failures\n"
    "  --camera AZ,EL,DIST[,X,Y,Z]\n"
    "                     place the camera: azimuth and elevation in degrees\n"
    "                     (180,0 looks at the robot's face), distance from the\n"
    "                     look-at point, and that point (X,Y,Z) if given\n"
    "  --view SIDE        turn the camera to front, back, left, right or top,\n"
    "                     as the Camera menu does\n"
    "  --fit              frame the robot as Camera > Frame All does; the\n"
    "                     camera options apply after --pose, in the order\n"
    "                     --camera, --view, --fit\n"
    "\n"
    "Examples:\n"
    "  modeler examples/bow.pos\n"
    "  modeler --pose examples/bow.pos --size 1920x1080 --quality high --render bow.png\n"
    "  modeler --pose examples/wave.pos --frames 100 --render frames/wave-%04d.png\n"
    "  modeler --frames 100 --shard 2/4 --render frames/wave-%04d.png\n"
    "  modeler --frames 100 --render - | ffmpeg -f image2pipe -i - wave.mp4\n"
    "  modeler --animation examples/wave.anim --render frames/wave-%03d.png\n"
    "  modeler --pose examples/bow.pos --turntable --frames 120 --render turn-%03d.png\n"
    "  modeler --animation examples/wave.anim --gltf wave.glb\n"
    "\n"
    "Exit status: 0 on success, 1 when a file cannot be read or written, 2 for a\n"
    "bad option, 128 + N when signal N (SIGINT, SIGTERM, SIGHUP) stopped it.\n";

}  // namespace

// The pointer is to a constant that lasts the whole run, so the caller neither frees nor copies
// it. The text ends with its own newline, after the exit statuses: by the 128 + N rule SIGINT,
// signal 2, gives 130 and SIGTERM, signal 15, gives 143.
const char* usageText()
{
    return USAGE;
}

// Returns a fresh string by value, so unlike the help text it belongs to the caller. A pointer
// from its c_str() must not outlive that string.
std::string versionLine()
{
    // The std::string on the left is what makes + join text, since two plain character arrays
    // cannot be added.
    return std::string("modeler (TORVEL Modeler) ") + MODELER_VERSION;
}
