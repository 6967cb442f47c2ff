// The glTF 2.0 file of a recorded robot (export/gltf_target.h): binary
// (.glb) or JSON with its buffer embedded (.gltf), written by tinygltf
// through the one save path.
//
// The robot's root node "Robot" holds a node for every part a joint turns,
// in the robot's tree and named after its control, each with the shapes
// it carries as child nodes of their own; a "Camera" node beside it holds
// the perspective camera. Each kind and size of shape is one mesh; all
// share one material of the robot's colour. With more than one frame the
// file has one animation: a LINEAR channel for each node's translation or
// rotation that changes, sampled once a frame at (frame - 1) / fps seconds.
#pragma once

#include "export/gltf_target.h"
#include "export/save_result.h"

// The most frames a file takes: about 1.2 KB each, so some 120 MB at most.
const int MOST_GLTF_FRAMES = 100000;

struct GltfView {
    double aspectRatio;  // the picture's width over its height
    int fps;             // the frames a second the animation plays at
};

// Writes `recording`, of one frame or more, to `path`; binary unless the
// name ends in ".gltf".
SaveResult writeGltfFile(const GltfRecording& recording, const GltfView& view, const char* path);
