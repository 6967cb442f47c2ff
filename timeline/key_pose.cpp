/*
 * Converts between the model's pose and a key's, widening floats to doubles, so a camera put into
 * a key and taken back out comes back unchanged.
 */
#include "timeline/key_pose.h"

KeyPose keyPoseOf(const Pose& pose)
{
    const CameraPose& camera = pose.camera;
    KeyPose key;
    key.camera = {camera.elevation, camera.azimuth,   camera.dolly,    camera.twist,
                  camera.lookAt[0], camera.lookAt[1], camera.lookAt[2]};
    key.controls = pose.controls;
    return key;
}

Pose poseOfKey(const KeyPose& key)
{
    Pose pose;
    // The indexes must follow the order keyPoseOf fills, since the array carries no names.
    pose.camera.elevation = float(key.camera[0]);
    pose.camera.azimuth = float(key.camera[1]);
    pose.camera.dolly = float(key.camera[2]);
    pose.camera.twist = float(key.camera[3]);
    pose.camera.lookAt = Vec3f(float(key.camera[4]), float(key.camera[5]), float(key.camera[6]));
    pose.controls = key.controls;
    return pose;
}
