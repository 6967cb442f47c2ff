// The glTF file's target: the robot's tree of nodes as its joints
// announce them, the shapes each node holds, and every frame's pose of the
// nodes and of the camera. Nothing is drawn. Shapes outside every node
// (the thrown balls) are not part of the robot and are left out.
#pragma once

#include <string>
#include <vector>

#include "draw/draw_target.h"
#include "export/gltf_meshes.h"
#include "export/rigid_transform.h"
#include "viewing/vec.h"


struct RecordedNode {
    std::string name;
    int parent;  // an index into the nodes; -1 for a child of the robot's root
};

// A shape under a node: its mesh and its transform in the node's frame,
// column-major, the same in every frame.
struct RecordedShape {
    int node;
    int mesh;
    double local[16];
};

struct GltfRecording {
    std::vector<ShapeKey> meshes;
    std::vector<RecordedNode> nodes;
    std::vector<RecordedShape> shapes;
    // Every frame: one pose a node, in the nodes' order, then the camera's.
    std::vector<std::vector<NodePose>> poses;
    std::vector<int> frameNumbers;  // counted from 1
    float color[3] = {0.5f, 0.5f, 0.5f};  // the diffuse colour of the first shape
};

class GltfTarget : public DrawTarget {
public:
    explicit GltfTarget(GltfRecording& recording) : recording(recording) {}

    // A frame begins, numbered `frame`, seen through the row-major viewing
    // matrix `viewing` (the camera's, gluLookAt's).
    void beginFrame(int frame, const Mat4f& viewing);
    // The frame is over: false when its tree was not the first frame's.
    bool endFrame();

    void sphere(double radius) override;
    void box(double x, double y, double z) override;
    void cylinder(double height, double bottomRadius, double topRadius, EndBalls balls) override;
    void triangle(const double p1[3], const double p2[3], const double p3[3]) override;
    void beginNode(const std::string& name) override;
    void matrixPushed() override;
    void matrixPopped() override;

private:
    void shape(const ShapeKey& key);

    GltfRecording& recording;
    bool firstFrame = true;
    bool treeDiffers = false;
    std::vector<int> open;      // the nodes begun and not yet ended, innermost last
    std::vector<size_t> marks;  // open's size at each push
    std::vector<std::vector<double>> worlds;  // each node's world transform this frame
    NodePose cameraAtStart = {};
};

// The transform of a glTF camera (looking down its -z, +y up) that sees
// what the row-major viewing matrix `viewing` shows.
NodePose cameraPose(const Mat4f& viewing);
