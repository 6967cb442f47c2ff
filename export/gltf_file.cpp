/*
 * Turns recorded poses and shapes into a glTF model in memory and saves it. writeGltfFile has
 * modelOf build the model and serializes it to a string before the save begins, so a model that
 * cannot be serialized never touches the target. ModelBuilder appends mesh and animation data to
 * one buffer and returns indices, through which the parts of the model refer to one another. In
 * each recorded frame the camera's pose follows those of the nodes.
 */
#include "export/gltf_file.h"

#define TINYGLTF_IMPLEMENTATION
#include "export/gltf_library.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <sstream>

#include "draw/draw_settings.h"
#include "export/file_save.h"
#include "text/file_formats.h"
#include "viewing/projection.h"

namespace {

// The screen's finest curves, which the file's meshes take.
const Quality MESH_QUALITY = HIGH;
const double DEGREES = 3.14159265358979323846 / 180;

// Its methods append and return an index. The indices stay valid because nothing is removed, but a
// reference to an element may dangle after the next append, so callers keep indices.
class ModelBuilder {
public:
    tinygltf::Model model;

    // Buffer 0 must exist before bufferView() is called.
    ModelBuilder() { model.buffers.emplace_back(); }

    // A view of `bytes` in the buffer, 4-byte aligned as every accessor
    // of floats needs; its index.
    int bufferView(const void* bytes, size_t length, int target)
    {
        std::vector<unsigned char>& data = model.buffers[0].data;
        // Pads the end left by the previous view: 6 bytes grow to 8, while 8 stay 8. The offset
        // below must be read after this.
        data.resize((data.size() + 3) / 4 * 4);
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = length;
        view.target = target;
        const unsigned char* begin = static_cast<const unsigned char*>(bytes);
        data.insert(data.end(), begin, begin + length);
        model.bufferViews.push_back(view);
        return int(model.bufferViews.size() - 1);
    }

    // An accessor of `values`, `components` floats an item, with the
    // bounds the format asks for where `bounded`.
    int floats(const std::vector<float>& values, int components, int type, int target, bool bounded)
    {
        // `values` must hold whole items: 12 floats of 3 components count as 4 items.
        tinygltf::Accessor accessor;
        accessor.bufferView = bufferView(values.data(), values.size() * sizeof(float), target);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_FLOAT;
        accessor.count = values.size() / components;
        accessor.type = type;
        if (bounded) {
            // Infinite starting bounds let the first value of a component replace both. glTF
            // requires bounds for positions and for animation times.
            accessor.minValues.assign(components, HUGE_VAL);
            accessor.maxValues.assign(components, -HUGE_VAL);
            for (size_t i = 0; i < values.size(); ++i) {
                double& low = accessor.minValues[i % components];
                double& high = accessor.maxValues[i % components];
                low = std::min(low, double(values[i]));
                high = std::max(high, double(values[i]));
            }
        }
        model.accessors.push_back(accessor);
        return int(model.accessors.size() - 1);
    }

    // Three indices take 6 bytes, so the buffer can end off a 4-byte boundary here; the next
    // bufferView() pads it.
    int indices(const std::vector<uint16_t>& values)
    {
        tinygltf::Accessor accessor;
        accessor.bufferView = bufferView(values.data(), values.size() * sizeof(uint16_t),
                                         TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
        accessor.componentType = TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        accessor.count = values.size();
        accessor.type = TINYGLTF_TYPE_SCALAR;
        model.accessors.push_back(accessor);
        return int(model.accessors.size() - 1);
    }

    // The mesh of `shape`; -1 for a shape with no area.
    int mesh(const ShapeKey& shape)
    {
        const TriangleMesh triangles = meshOf(shape, divisionsFor(MESH_QUALITY));
        if (triangles.indices.empty())
            return -1;
        tinygltf::Primitive primitive;
        primitive.attributes["POSITION"] =
            floats(triangles.positions, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, true);
        primitive.attributes["NORMAL"] =
            floats(triangles.normals, 3, TINYGLTF_TYPE_VEC3, TINYGLTF_TARGET_ARRAY_BUFFER, false);
        primitive.indices = indices(triangles.indices);
        // The material modelOf() adds.
        primitive.material = 0;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh mesh;
        mesh.name = shapeName(shape.kind);
        mesh.primitives.push_back(primitive);
        model.meshes.push_back(mesh);
        return int(model.meshes.size() - 1);
    }

    int node(const std::string& name)
    {
        tinygltf::Node node;
        node.name = name;
        model.nodes.push_back(node);
        return int(model.nodes.size() - 1);
    }
};

// The rotation is copied in order, so the pose must hold its quaternion as glTF does: x, y, z, w.
// Separate translation and rotation are used because glTF does not let an animated node have a
// matrix.
void setPose(tinygltf::Node& node, const NodePose& pose)
{
    node.translation.assign(pose.translation, pose.translation + 3);
    node.rotation.assign(pose.rotation, pose.rotation + 4);
}

bool isIdentity(const double m[16])
{
    // Multiples of 5 (0, 5, 10, 15) are the diagonal, whether the matrix is stored by rows or by
    // columns.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(m[i] - (i % 5 == 0 ? 1.0 : 0.0)) > 1e-6)
            return false;
    return true;
}

// OpenGL's matrices are single precision: a node whose parent or camera
// moves shows its own still pose rounded a little differently each frame.
// Changes under this are that rounding, not motion.
const float LEAST_MOTION = 1e-4f;

bool moved(const float* a, const float* b, int size)
{
    for (int i = 0; i < size; ++i)
        if (std::fabs(a[i] - b[i]) > LEAST_MOTION)
            return true;
    return false;
}

// Whether the translation, or the rotation, of pose `index` changes over
// the frames.
bool changes(const GltfRecording& recording, size_t index, bool rotation)
{
    // Compared with the first frame and not the one before, so slow drift is found: steps of
    // 0.00004 pass the limit at the third step, with 0.00012.
    const NodePose& first = recording.poses[0][index];
    for (const std::vector<NodePose>& frame : recording.poses) {
        const NodePose& pose = frame[index];
        if (rotation ? moved(pose.rotation, first.rotation, 4) : moved(pose.translation, first.translation, 3))
            return true;
    }
    return false;
}

void addAnimation(ModelBuilder& builder, const GltfRecording& recording,
                  const std::vector<int>& nodeOfPose, int fps)
{
    // Frame 1 is at 0 seconds; at 25 frames a second frame 26 is at 1. glTF wants these times
    // strictly increasing, so the frame numbers must be too, with one for each recorded pose set.
    std::vector<float> times;
    for (int frame : recording.frameNumbers)
        times.push_back(float(frame - 1) / float(fps));
    tinygltf::Animation animation;
    animation.name = "Animation";
    // The times are stored when the first moving channel is found and then shared by all samplers,
    // so a recording without motion adds no data.
    int input = -1;
    for (size_t index = 0; index < nodeOfPose.size(); ++index)
        for (bool rotation : {false, true}) {
            // A still channel needs no keys: the node keeps the first frame's pose that modelOf()
            // gave it.
            if (!changes(recording, index, rotation))
                continue;
            if (input < 0)
                input = builder.floats(times, 1, TINYGLTF_TYPE_SCALAR, 0, true);
            std::vector<float> values;
            for (const std::vector<NodePose>& frame : recording.poses) {
                const NodePose& pose = frame[index];
                if (rotation)
                    values.insert(values.end(), pose.rotation, pose.rotation + 4);
                else
                    values.insert(values.end(), pose.translation, pose.translation + 3);
            }
            tinygltf::AnimationSampler sampler;
            sampler.input = input;
            // Target 0 because keyframes are neither vertex nor index data.
            sampler.output = builder.floats(values, rotation ? 4 : 3,
                                            rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, 0, false);
            sampler.interpolation = "LINEAR";
            animation.samplers.push_back(sampler);
            tinygltf::AnimationChannel channel;
            channel.sampler = int(animation.samplers.size() - 1);
            channel.target_node = nodeOfPose[index];
            channel.target_path = rotation ? "rotation" : "translation";
            animation.channels.push_back(channel);
        }
    // glTF does not allow an animation without channels.
    if (!animation.channels.empty())
        builder.model.animations.push_back(animation);
}

// `recording` must hold at least one frame, since the first gives the nodes and the camera their
// resting poses.
tinygltf::Model modelOf(const GltfRecording& recording, const GltfView& view)
{
    ModelBuilder builder;
    tinygltf::Model& model = builder.model;
    model.asset.version = "2.0";
    model.asset.generator = "TORVEL Modeler";

    tinygltf::Material material;
    material.name = "Robot";
    material.pbrMetallicRoughness.baseColorFactor = {recording.color[0], recording.color[1],
                                                     recording.color[2], 1.0};
    // glTF takes a missing factor as 1, fully metallic, so 0 has to be set.
    material.pbrMetallicRoughness.metallicFactor = 0.0;
    // The screen lights both sides of a face.
    material.doubleSided = true;
    model.materials.push_back(material);

    // Runs parallel to recording.meshes, with -1 kept for a shape without area so that later
    // indices still match. Shapes that name the same entry share one mesh.
    std::vector<int> meshOfShape;
    for (const ShapeKey& shape : recording.meshes)
        meshOfShape.push_back(builder.mesh(shape));

    const int robot = builder.node("Robot");
    // Maps a pose's index to its glTF node. "Robot" is node 0, so recorded node i becomes node i +
    // 1.
    std::vector<int> nodeOfPose;
    for (size_t i = 0; i < recording.nodes.size(); ++i) {
        const RecordedNode& recorded = recording.nodes[i];
        const int node = builder.node(recorded.name);
        setPose(model.nodes[node], recording.poses[0][i]);
        // A parent must come before its children in recording.nodes, because its entry in
        // nodeOfPose is read here. A negative parent hangs the node directly under "Robot".
        const int parent = recorded.parent < 0 ? robot : nodeOfPose[recorded.parent];
        model.nodes[parent].children.push_back(node);
        nodeOfPose.push_back(node);
    }
    for (const RecordedShape& shape : recording.shapes) {
        const int mesh = meshOfShape[shape.mesh];
        if (mesh < 0)
            continue;
        // The shape gets a child node of its own, so its fixed matrix stays apart from the
        // translation and rotation that animation may change on the recorded node.
        const int node = builder.node(model.meshes[mesh].name);
        model.nodes[node].mesh = mesh;
        // A node without a matrix has the identity by default. Others are copied as they stand, so
        // `local` must be in glTF's column order, which OpenGL uses too.
        if (!isIdentity(shape.local))
            model.nodes[node].matrix.assign(shape.local, shape.local + 16);
        model.nodes[nodeOfPose[shape.node]].children.push_back(node);
    }

    tinygltf::Camera camera;
    camera.name = "Camera";
    camera.type = "perspective";
    // glTF wants radians.
    camera.perspective.yfov = FIELD_OF_VIEW * DEGREES;
    camera.perspective.aspectRatio = view.aspectRatio;
    camera.perspective.znear = NEAR_PLANE;
    camera.perspective.zfar = FAR_PLANE;
    model.cameras.push_back(camera);
    // The camera is a root of the scene beside "Robot", so its pose is relative to the scene and
    // not to the robot.
    const int cameraNode = builder.node("Camera");
    model.nodes[cameraNode].camera = 0;
    setPose(model.nodes[cameraNode], recording.poses[0].back());
    // Puts the camera at the index its pose has in each frame, right after the recorded nodes, so
    // addAnimation() treats it like them.
    nodeOfPose.push_back(cameraNode);

    tinygltf::Scene scene;
    scene.name = "Robot";
    scene.nodes = {robot, cameraNode};
    model.scenes.push_back(scene);
    model.defaultScene = 0;

    if (recording.poses.size() > 1)
        addAnimation(builder, recording, nodeOfPose, view.fps);
    // The binary form needs its data chunk to be a multiple of 4 bytes long, and 16-bit indices
    // can leave the end short of that.
    model.buffers[0].data.resize((model.buffers[0].data.size() + 3) / 4 * 4);
    return model;
}

}  // namespace

SaveResult writeGltfFile(const GltfRecording& recording, const GltfView& view, const char* path)
{
    const tinygltf::Model model = modelOf(recording, view);
    std::ostringstream stream;
    tinygltf::TinyGLTF writer;
    // Any path not recognised as GLTF gets the binary form. The text form carries the buffer
    // inside its JSON, so either way a single file is written.
    const bool binary = !namesFileOf(FileKind::GLTF, path);
    if (!writer.WriteGltfSceneToStream(&model, stream, false, binary)) {
        // A save that fails tells its reason through errno, so one is set here, where no file
        // operation has done so.
        errno = ENOMEM;
        return WRITE_FAILED;
    }
    const std::string bytes = stream.str();
    FileSave save = beginFileSave(path, "wb");
    if (save.file == nullptr)
        return OPEN_FAILED;
    // The count needs no check: a short write sets the stream's error flag, which finishFileSave()
    // tests before it puts anything in the target's place.
    fwrite(bytes.data(), 1, bytes.size(), save.file);
    return finishFileSave(save);
}
