/*
 * Has the program write glTF files without a display, loads them back with tinygltf and holds them
 * against the robot as it is drawn. For an animation, NodeWorlds records each named node's matrix
 * during a live draw of a frame, worldsAtSample rebuilds the matrices from the file's nodes and
 * channels, and the two are matched by name. A single pose is checked for its node tree, shared
 * meshes, material and camera. The last test needs neither the program nor a window: it builds
 * meshes directly and checks their surfaces, normals and winding.
 */
#include <gtest/gtest.h>

#include <FL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "timeline/animation_path.h"
#include "app/modeler_windows.h"
#include "draw/shapes_hidden.h"
#include "export/gltf_library.h"
#include "export/gltf_meshes.h"
#include "export/rigid_transform.h"
#include "robot/robot_controls.h"
#include "tests/support/drawn_robot_test.h"
#include "tests/support/program_run.h"
#include "tests/support/test_files.h"

namespace {

// glTF's T * R of a translation and a unit quaternion (x, y, z, w).
Matrix fromPose(const double t[3], const double q[4])
{
    const double x = q[0], y = q[1], z = q[2], w = q[3];
    // The matrix is stored by columns, as OpenGL does, so each row written here is a column and
    // the translation sits in elements 12 to 14. The quaternion is not normalised, so it must have
    // unit length. A quarter turn about z, (0, 0, 0.7071, 0.7071), gives a first column of (0, 1,
    // 0): x turns to y.
    return {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
            2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
            2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
            t[0], t[1], t[2], 1};
}

// The world transform of every named node of a draw, as its joint begins it.
class NodeWorlds : public ShapesHidden {
public:
    // The matrix is read back from OpenGL, so a context has to be current while the view draws
    // into this target. A name begun twice keeps the later matrix.
    void beginNode(const std::string& name) override
    {
        Matrix m(16);
        glGetDoublev(GL_MODELVIEW_MATRIX, m.data());
        worlds[name] = m;
    }
    std::map<std::string, Matrix> worlds;
};

// A glTF file's nodes at one sample of its animation: each node's world
// transform by name, from its rest pose and the channels' k-th values.
std::map<std::string, Matrix> worldsAtSample(const tinygltf::Model& model, size_t k)
{
    std::vector<std::vector<double>> translation(model.nodes.size()), rotation(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        // tinygltf leaves these lists empty when the file gives no value; glTF then means no
        // translation and the identity rotation (0, 0, 0, 1).
        translation[i] = model.nodes[i].translation.empty() ? std::vector<double>{0, 0, 0}
                                                             : model.nodes[i].translation;
        rotation[i] = model.nodes[i].rotation.empty() ? std::vector<double>{0, 0, 0, 1}
                                                       : model.nodes[i].rotation;
    }
    for (const tinygltf::Animation& animation : model.animations)
        for (const tinygltf::AnimationChannel& channel : animation.channels) {
            // A channel leads to its values through its sampler's output accessor, then the buffer
            // view, then the buffer; the byte offsets of view and accessor add up.
            const tinygltf::Accessor& output =
                model.accessors[animation.samplers[channel.sampler].output];
            const tinygltf::BufferView& view = model.bufferViews[output.bufferView];
            // Any path other than "rotation" is taken as a translation, with three numbers a
            // sample instead of four.
            const bool isRotation = channel.target_path == "rotation";
            const int size = isRotation ? 4 : 3;
            const float* values = reinterpret_cast<const float*>(
                model.buffers[view.buffer].data.data() + view.byteOffset + output.byteOffset);
            std::vector<double>& target = isRotation ? rotation[channel.target_node]
                                                     : translation[channel.target_node];
            // The samples are read as tightly packed floats, so sample 2 of a rotation starts at
            // float 8. They replace the rest pose of the node, and nodes without a channel keep
            // theirs.
            for (int c = 0; c < size; ++c)
                target[c] = values[size * k + c];
        }
    std::map<std::string, Matrix> worlds;
    // Each entry pairs a node with its parent's finished world matrix, so a parent is always
    // worked out before its children.
    std::vector<std::pair<int, Matrix>> stack;
    for (int root : model.scenes[0].nodes)
        stack.push_back({root, Matrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
    while (!stack.empty()) {
        // This has to be a copy: pop_back destroys the entry, and a reference to it would dangle.
        const auto [node, parent] = stack.back();
        stack.pop_back();
        // The parent stands on the left, so a point goes through the node's own pose first and
        // then its parent's.
        const Matrix world =
            product(parent, fromPose(translation[node].data(), rotation[node].data()));
        worlds[model.nodes[node].name] = world;
        for (int child : model.nodes[node].children)
            stack.push_back({child, world});
    }
    return worlds;
}

void expectSameMatrix(const Matrix& actual, const Matrix& expected, const std::string& what)
{
    // The tolerance leaves room for the file's values being single precision while the matrices
    // here are double.
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 2e-4) << what << ", element " << i;
}

tinygltf::Model loaded(const std::string& path)
{
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string error, warning;
    // The length test comes first, as path.size() - 4 would wrap round for a shorter path.
    const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool read = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, path)
                             : loader.LoadASCIIFromFile(&model, &error, &warning, path);
    // An ASSERT cannot be used in a function that returns a value, so after a failed read the test
    // is marked failed and goes on with whatever was loaded.
    EXPECT_TRUE(read) << path << ": " << error;
    return model;
}

class GltfFileTest : public DrawnRobotTest {};

// The program's file of an animation, sample by sample, against the
// window's own draw of each frame: every node where the joints put it, the
// camera where the view looks from. `animated` gets the names of the nodes
// the file's channels move.
void expectEachSampleIsThatFramesPose(ModelerWindows& windows, RobotView* view, const std::string& animationPath,
                                      const std::string& path, std::set<std::string>& animated)
{
    const ProgramRun run =
        runWithoutDisplay({"--quiet", "--animation", animationPath, "--gltf", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const tinygltf::Model model = loaded(path);
    // The model is in memory by now; removing the file here keeps it from staying behind when a
    // later ASSERT returns early.
    std::remove(path.c_str());
    ASSERT_EQ(model.animations.size(), 1u);
    for (const tinygltf::AnimationChannel& channel : model.animations[0].channels)
        animated.insert(model.nodes[channel.target_node].name);

    Timeline timeline;
    std::string refusal;
    // The same animation file is read again in this process, so the window's frames and the
    // program's samples come from one source.
    ASSERT_TRUE(readAnimationAt(animationPath.c_str(), NUM_CONTROLS, timeline, refusal)) << refusal;
    windows.keys().useTimeline(timeline);
    // A film that sets no rate is expected to run at 40 frames a second.
    const int fps = timeline.film.fps > 0 ? timeline.film.fps : 40;

    const tinygltf::Animation& animation = model.animations[0];
    const tinygltf::Accessor& times = model.accessors[animation.samplers[0].input];
    // One sample is written for each frame, the first at time 0. Thirty frames at 24 a second
    // therefore end at 29 / 24 = 1.208 seconds, not at 30 / 24.
    ASSERT_EQ(int(times.count), timeline.length);
    EXPECT_DOUBLE_EQ(times.minValues[0], 0.0);
    EXPECT_NEAR(times.maxValues[0], double(timeline.length - 1) / fps, 1e-6);
    for (const tinygltf::AnimationSampler& sampler : animation.samplers) {
        EXPECT_EQ(sampler.interpolation, "LINEAR");
        // worldsAtSample uses one index for all channels, which picks the same moment in each only
        // because they share their times.
        EXPECT_EQ(sampler.input, animation.samplers[0].input) << "one clock for every channel";
    }

    for (int frame = 1; frame <= timeline.length; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        windows.keys().showFrame(frame);
        NodeWorlds drawn;
        view->make_current();
        {
            TargetInUse use(drawn);
            view->draw();
        }
        // Frames count from 1 and samples from 0.
        const std::map<std::string, Matrix> sampled = worldsAtSample(model, frame - 1);
        // The loop goes over the drawn nodes, so each of them must be in the file, while the file
        // may hold others, such as the camera checked below. The ASSERT on the name keeps at()
        // from throwing.
        for (const auto& [name, world] : drawn.worlds) {
            ASSERT_EQ(sampled.count(name), 1u) << name;
            expectSameMatrix(sampled.at(name), world, name);
        }
        // The camera node sees what the view's viewing matrix shows: the
        // world point it maps to the eye's origin is the camera's place.
        const Mat4f viewing = view->camera.viewingMatrix();
        const Matrix& camera = sampled.at("Camera");
        // The viewing matrix is a rotation and a shift, and a rotation's inverse is its transpose.
        // So column `row` of the camera's matrix, elements 4 * row to 4 * row + 2, must equal row
        // `row` of the viewing matrix.
        for (int row = 0; row < 3; ++row) {
            // Starts from the shift in the fourth column, which a point takes once, its fourth
            // coordinate being 1.
            double eyeSpace = viewing[row][3];
            for (int column = 0; column < 3; ++column)
                eyeSpace += viewing[row][column] * camera[12 + column];
            EXPECT_NEAR(eyeSpace, 0.0, 2e-4) << "camera row " << row;
            // The camera's axes are the view's rows.
            for (int column = 0; column < 3; ++column)
                EXPECT_NEAR(camera[4 * row + column], viewing[row][column], 2e-4);
        }
        // Stops at the first frame that fails, since an error in the file would otherwise be
        // reported again for the frames after it.
        if (testing::Test::HasFailure())
            break;
    }
}

TEST_F(GltfFileTest, EachSampleOfTheAnimationIsThatFramesPose)
{
    const std::string source = sourceDir();
    std::set<std::string> animated;
    expectEachSampleIsThatFramesPose(*app->windows, view, source + "/examples/wave.anim",
                                     testing::TempDir() + "gltf_file_test_wave.gltf", animated);
}

// Partial keys, each channel on its own keys, and every easing: the
// samples follow each channel's in-betweens, the camera's too, and only
// the joints keyed and the camera have channels: the rounding of the
// matrices moves no other node.
TEST_F(GltfFileTest, EachSampleFollowsPartialKeysAndEveryEasing)
{
    const std::string animationPath = testing::TempDir() + "gltf_file_test_easings.anim";
    {
        // The braces close the stream, so the whole text is written before the program opens the
        // file.
        std::ofstream out(animationPath);
        // A line of seven numbers keys the camera, a line of two keys one control by its number.
        // Control 3 is keyed at frames 6, 15 and 26, control 7 at 6 and 21, control 12 at 1, 10
        // and 21, and the camera at 1, 10 and 26, so the in-betweens of one run across the keys of
        // another.
        out << "animation 2\nlength 30\nfps 24\n"
               "key 1 ease-in\n0.15 3.14 -14 0 0 4.2 0\n12 -60\n"
               "key 6 hold\n3 20\n7 40\n"
               "key 10 ease-out\n0.35 2.6 -12 0.5 0 4 0\n12 10\n"
               "key 15 linear\n3 -30\n"
               "key 21 smooth\n7 -20\n12 -45\n"
               "key 26 hold\n0.1 3.6 -16 0 0.3 4.5 0\n3 5\n";
    }
    std::set<std::string> animated;
    // The .glb ending has this test cover the binary form; the wave above uses the text form.
    expectEachSampleIsThatFramesPose(*app->windows, view, animationPath,
                                     testing::TempDir() + "gltf_file_test_easings.glb", animated);
    std::remove(animationPath.c_str());
    const std::set<std::string> keyed = {"Camera", controls[HEAD_TURN].name, controls[LEFT_SHOULDER_Y].name,
                                         controls[LEFT_ELBOW].name};
    // The sets must be equal, so a channel for an unkeyed joint fails as much as a missing one.
    EXPECT_EQ(animated, keyed);
}

TEST_F(GltfFileTest, APoseNamesANodeAfterEveryControlAndSharesItsMeshes)
{
    const std::string source = sourceDir();
    const std::string path = testing::TempDir() + "gltf_file_test_bow.glb";
    const ProgramRun run = runWithoutDisplay(
        {"--pose", source + "/examples/bow.pos", "--size", "640x360", "--gltf", path});
    ASSERT_EQ(run.status, 0) << run.err;
    const tinygltf::Model model = loaded(path);
    std::remove(path.c_str());

    // Counts the nodes by name, so a name given twice fails below as well as one left out.
    std::map<std::string, int> nodes;
    for (const tinygltf::Node& node : model.nodes)
        ++nodes[node.name];
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        const std::string name = controls[i].name;
        // These two controls each move several nodes, told apart by a number after the name; the
        // first stands for the control here.
        const bool several = i == LEFT_CLAW_OPEN || i == RIGHT_CLAW_OPEN;
        EXPECT_EQ(nodes[several ? name + " 1" : name], 1) << name;
    }
    EXPECT_TRUE(model.animations.empty()) << "one pose moves nothing";

    // The robot's own tree: each arm hangs from the torso, each finger
    // from its claw's twist.
    std::map<std::string, std::string> parentOf;
    // glTF lists children and not parents, so the links are turned round. A node without a parent
    // gets an empty name below, which matches no expected one.
    for (const tinygltf::Node& node : model.nodes)
        for (int child : node.children)
            parentOf[model.nodes[child].name] = node.name;
    const std::pair<const char*, const char*> PARENTS[] = {
        {"Torso Twist", "Robot"},
        {"Left Shoulder X", "Torso Lean"},
        {"Right Shoulder X", "Torso Lean"},
        {"Head Bow", "Torso Lean"},
        {"Right Claw Open 3", "Right Claw Twist"},
        {"Right Claw Open 4", "Right Claw Open 3"},
    };
    for (const auto& [node, parent] : PARENTS)
        EXPECT_EQ(parentOf[node], parent) << node;

    // One mesh per kind and size: the sixteen finger rods of both claws
    // are one mesh, drawn by sixteen nodes.
    std::map<int, int> uses;
    for (const tinygltf::Node& node : model.nodes)
        if (node.mesh >= 0)
            ++uses[node.mesh];
    int mostUses = 0;
    for (const auto& [mesh, count] : uses)
        mostUses = std::max(mostUses, count);
    EXPECT_GE(mostUses, 16);
    // `uses` has one entry for each mesh that some node draws, so this holds when the file carries
    // no mesh that is never drawn.
    EXPECT_LT(model.meshes.size(), uses.size() + 1);

    ASSERT_EQ(model.materials.size(), 1u);
    const tinygltf::PbrMetallicRoughness& pbr = model.materials[0].pbrMetallicRoughness;
    EXPECT_NEAR(pbr.baseColorFactor[0], 0.9, 1e-6);
    EXPECT_NEAR(pbr.baseColorFactor[1], 0.8, 1e-6);
    EXPECT_NEAR(pbr.baseColorFactor[2], 0.0, 1e-6);
    EXPECT_EQ(pbr.metallicFactor, 0.0);

    ASSERT_EQ(model.cameras.size(), 1u);
    const tinygltf::PerspectiveCamera& camera = model.cameras[0].perspective;
    EXPECT_EQ(model.cameras[0].type, "perspective");
    // glTF keeps the angle in radians, so 30 degrees is about 0.5236.
    EXPECT_NEAR(camera.yfov, 30 * M_PI / 180, 1e-9);
    EXPECT_NEAR(camera.aspectRatio, 640.0 / 360.0, 1e-9);
    EXPECT_EQ(camera.znear, 1.0);
    EXPECT_EQ(camera.zfar, 100.0);
}

// The meshes as the screen draws the shapes: every vertex on the shape's
// surface, every normal unit length and pointing out of it.
TEST(GltfMeshes, VerticesLieOnTheShapeAndNormalsPointOut)
{
    struct Case {
        const char* name;
        ShapeKey shape;
        size_t triangles;
    };
    // With 32 steps, the sphere's two end rings have one triangle a step and the 30 between have
    // two: 32 * (2 + 60) = 1984. The cylinder has two a step on its side and 32 for each end. The
    // cone's zero radius leaves one a step and a single end. The flat triangle's corners lie on
    // one line, so it has no area and no triangle.
    const Case CASES[] = {
        {"sphere", {ShapeKind::SPHERE, {0.5}}, 2 * 32 * 31},
        {"cylinder", {ShapeKind::CYLINDER, {1.5, 0.2, 0.2}}, 2 * 32 + 2 * 32},
        {"cone", {ShapeKind::CYLINDER, {0.3, 0.05, 0}}, 32 + 32},
        {"box", {ShapeKind::BOX, {1, 2, 3}}, 12},
        {"triangle", {ShapeKind::TRIANGLE, {0, 0, 0, 1, 0, 0, 0, 1, 0}}, 1},
        {"flat triangle", {ShapeKind::TRIANGLE, {0, 0, 0, 1, 1, 1, 2, 2, 2}}, 0},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const TriangleMesh mesh = meshOf(c.shape, 32);
        EXPECT_EQ(mesh.indices.size(), 3 * c.triangles);
        const double* v = c.shape.values.data();
        for (size_t i = 0; i < mesh.positions.size(); i += 3) {
            const double x = mesh.positions[i], y = mesh.positions[i + 1], z = mesh.positions[i + 2];
            const double nx = mesh.normals[i], ny = mesh.normals[i + 1], nz = mesh.normals[i + 2];
            EXPECT_NEAR(nx * nx + ny * ny + nz * nz, 1.0, 1e-6);
            if (c.shape.kind == ShapeKind::SPHERE) {
                EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), v[0], 1e-6);
                // The sphere is centred on the origin, so a point's own position shows which way
                // is out.
                EXPECT_GT(nx * x + ny * y + nz * z, 0.0);
            }
            if (c.shape.kind == ShapeKind::CYLINDER) {
                EXPECT_GE(z, -1e-6);
                EXPECT_LE(z, v[0] + 1e-6);
                // The wider end bounds the whole side, for the cone as well.
                EXPECT_LE(std::hypot(x, y), std::max(v[1], v[2]) + 1e-6);
            }
        }
        // Each triangle's corners run counter-clockwise about its normals.
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            const float* p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = &mesh.positions[3 * mesh.indices[t + k]];
            const double ux = p[1][0] - p[0][0], uy = p[1][1] - p[0][1], uz = p[1][2] - p[0][2];
            const double wx = p[2][0] - p[0][0], wy = p[2][1] - p[0][1], wz = p[2][2] - p[0][2];
            // The cross product of two edges from the first corner points to the side from which
            // the corners run counter-clockwise. For (0, 0, 0), (1, 0, 0), (0, 1, 0) it is (0, 0,
            // 1), so the normal must have a positive z. A triangle without area gives 0 and fails
            // too.
            const double cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
            const float* n = &mesh.normals[3 * mesh.indices[t]];
            EXPECT_GT(cx * n[0] + cy * n[1] + cz * n[2], 0.0) << "triangle " << t / 3;
        }
    }
}

}  // namespace
