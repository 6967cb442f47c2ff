// Body records built by hand, as a draw of the default pose captures them,
// for tests of pushes and joint steps that need no window.
#pragma once

#include "robot/body.h"

// Joint k moves part `child`, which then claims it and hangs from `mount`.
inline void addJoint(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], int k, Vec3d axis,
                     Vec3d root, int mount, int child, double min, double max)
{
    JointRecord& j = joints[k];
    j.inUse = true;
    j.axis = axis;
    j.root = root;
    j.mountPart = mount;
    j.childPart = child;
    j.min = min;
    j.max = max;
    parts[child].parent = &parts[mount];
    parts[child].claims[k] = true;
}

// The torso, the head and the left arm straight out sideways: torso pivot
// (0, 2, 0), neck (0, 4, 0), head centre (0, 4.5, 0), left shoulder
// (-1.1, 3.7, 0), elbow (-2.6, 3.7, 0), wrist (-3.8, 3.7, 0). The arm is
// turned so that its local z runs along -x.
inline void buildLeftSide(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS])
{
    const Vec3d pivot(0, 2, 0), neck(0, 4, 0), shoulder(-1.1, 3.7, 0), elbow(-2.6, 3.7, 0);
    const Vec3d wrist(-3.8, 3.7, 0), head(0, 4.5, 0);
    parts[0].center = pivot;
    parts[0].radius = 0.5;
    parts[3].center = head;
    parts[3].radius = 0.5;
    parts[1].center = shoulder;
    parts[1].radius = 0.25;
    parts[4].center = elbow;
    parts[4].radius = 0.25;
    parts[6].center = wrist;
    parts[6].radius = 0.25;

    addJoint(parts, joints, 0, Vec3d(0, 1, 0), pivot, 0, 1, -90, 90);
    addJoint(parts, joints, 1, Vec3d(1, 0, 0), pivot, 0, 1, -75, 75);
    addJoint(parts, joints, 2, Vec3d(0, 0, 1), pivot, 0, 1, -45, 45);
    addJoint(parts, joints, 4, Vec3d(1, 0, 0), neck, 0, 3, -45, 45);
    addJoint(parts, joints, 5, Vec3d(0, 0, 1), neck, 0, 3, -60, 60);
    addJoint(parts, joints, 3, Vec3d(0, 1, 0), neck, 0, 3, -90, 90);
    addJoint(parts, joints, 6, Vec3d(0, 1, 0), shoulder, 1, 4, -90, 125);
    addJoint(parts, joints, 7, Vec3d(0, 0, 1), shoulder, 1, 4, -90, 90);
    addJoint(parts, joints, 8, Vec3d(1, 0, 0), shoulder, 1, 4, 0, 180);
    addJoint(parts, joints, 12, Vec3d(0, 0, 1), elbow, 4, 6, -135, 10);
}
