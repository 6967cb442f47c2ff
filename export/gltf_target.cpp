/*
 * Records a robot's drawing calls as a scene, reading OpenGL's modelview matrix at each node and
 * shape and storing it relative to the enclosing node. The first frame fixes the nodes, meshes and
 * shapes; later frames add poses and are checked against that tree. A frame runs from beginFrame,
 * which clears the per-frame stacks, to endFrame, which puts the camera's pose after the nodes'.
 * The OpenGL context must be current while nodes and shapes arrive.
 */
#include "export/gltf_target.h"

#include <GL/gl.h>

#include "draw/draw_settings.h"
#include "export/rigid_transform.h"

namespace {

Matrix modelView()
{
    Matrix m(16);
    glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// The same rotation as the quaternion next to it, so that a linear
// blend between them takes the short way round.
void keepHemisphere(NodePose& pose, const NodePose& before)
{
    // A quaternion and its negative are one rotation. After (0, 0, 0, 1), a pose of (0, 0, 0.1,
    // -0.995) has dot -0.995 and becomes (0, 0, -0.1, 0.995).
    double dot = 0;
    for (int i = 0; i < 4; ++i)
        dot += double(pose.rotation[i]) * before.rotation[i];
    if (dot < 0)
        for (float& q : pose.rotation)
            q = -q;
}

}  // namespace

NodePose cameraPose(const Mat4f& viewing)
{
    Matrix view(16);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            view[4 * column + row] = viewing[row][column];
    return nodePoseOf(rigidInverse(view));
}

void GltfTarget::beginFrame(int frame, const Mat4f& viewing)
{
    recording.frameNumbers.push_back(frame);
    recording.poses.emplace_back(recording.nodes.size());
    open.clear();
    marks.clear();
    worlds.clear();
    cameraAtStart = cameraPose(viewing);
}

bool GltfTarget::endFrame()
{
    std::vector<NodePose>& poses = recording.poses.back();
    // beginNode catches a node that is extra, renamed or moved; the count catches those left out.
    // Once set, treeDiffers stays set, so later frames fail too.
    treeDiffers = treeDiffers || worlds.size() != recording.nodes.size();
    poses.push_back(cameraAtStart);
    if (recording.poses.size() > 1) {
        // `before` had its own signs settled when its frame ended, so they agree along the whole
        // run.
        const std::vector<NodePose>& before = recording.poses[recording.poses.size() - 2];
        for (size_t i = 0; i < poses.size() && i < before.size(); ++i)
            keepHemisphere(poses[i], before[i]);
    }
    firstFrame = false;
    return !treeDiffers;
}

void GltfTarget::beginNode(const std::string& name)
{
    if (treeDiffers)
        return;
    const int parent = open.empty() ? -1 : open.back();
    // Each node of the frame so far has its world matrix in `worlds`.
    const int index = int(worlds.size());
    if (firstFrame) {
        recording.nodes.push_back({name, parent});
    } else if (index >= int(recording.nodes.size()) || recording.nodes[index].name != name ||
               recording.nodes[index].parent != parent) {
        treeDiffers = true;
        return;
    }
    const Matrix world = modelView();
    // Whatever was multiplied in before the parent cancels out here; a node without a parent keeps
    // the whole matrix.
    const Matrix local = parent < 0 ? world : product(rigidInverse(worlds[parent]), world);
    std::vector<NodePose>& poses = recording.poses.back();
    if (int(poses.size()) <= index)
        poses.resize(index + 1);
    poses[index] = nodePoseOf(local);
    worlds.push_back(world);
    open.push_back(index);
}

void GltfTarget::matrixPushed()
{
    marks.push_back(open.size());
}

void GltfTarget::matrixPopped()
{
    if (marks.empty())
        return;
    // Nodes have no end call of their own: the pop ends those begun since its push. With one node
    // open at the push and two begun after it, open goes from 3 entries back to 1.
    open.resize(marks.back());
    marks.pop_back();
}

void GltfTarget::shape(const ShapeKey& key)
{
    if (!firstFrame || open.empty() || treeDiffers)
        return;
    if (recording.shapes.empty()) {
        const float* diffuse = DrawSettings::instance()->diffuse;
        for (int i = 0; i < 3; ++i)
            recording.color[i] = diffuse[i];
    }
    int mesh = 0;
    // ShapeKey has only operator<, so two keys are equal when neither is less.
    while (mesh < int(recording.meshes.size()) &&
           (recording.meshes[mesh] < key || key < recording.meshes[mesh]))
        ++mesh;
    if (mesh == int(recording.meshes.size()))
        recording.meshes.push_back(key);
    RecordedShape shape{open.back(), mesh, {}};
    const Matrix local = product(rigidInverse(worlds[open.back()]), modelView());
    for (int i = 0; i < 16; ++i)
        shape.local[i] = local[i];
    recording.shapes.push_back(shape);
}

void GltfTarget::sphere(double radius)
{
    shape({ShapeKind::SPHERE, {radius}});
}

void GltfTarget::box(double x, double y, double z)
{
    shape({ShapeKind::BOX, {x, y, z}});
}

void GltfTarget::cylinder(double height, double bottomRadius, double topRadius, EndBalls)
{
    shape({ShapeKind::CYLINDER, {height, bottomRadius, topRadius}});
}

void GltfTarget::triangle(const double p1[3], const double p2[3], const double p3[3])
{
    shape({ShapeKind::TRIANGLE, {p1[0], p1[1], p1[2], p2[0], p2[1], p2[2], p3[0], p3[1], p3[2]}});
}
