#include "robot/body.h"

#include <cmath>

namespace {

// Pushes smaller than this are considered absorbed.
const double PUSH_EPSILON = 1e-6;
// The largest positive share one joint takes from one push.
const double MAX_POSITIVE_SHARE = 0.1;
// Radians to degrees with the robot's own pi of 3.14.
const double DEGREES_PER_RADIAN = 57.324840764331206;

void link(BodyPart parts[NUM_PARTS], int child, int mount, int controlIndex)
{
    parts[child].parent = &parts[mount];
    parts[child].claims[controlIndex] = true;
}

}  // namespace

void recordJoint(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], const double mtx[16],
                 double axisX, double axisY, double axisZ, int controlIndex,
                 int mountPart, int childPart, int secondChildPart,
                 double min, double max, double value)
{
    JointRecord& joint = joints[controlIndex];
    joint.root = Vec3d(mtx[12], mtx[13], mtx[14]);
    joint.axis = Vec3d(axisX * mtx[0] + axisY * mtx[4] + axisZ * mtx[8],
                       axisX * mtx[1] + axisY * mtx[5] + axisZ * mtx[9],
                       axisX * mtx[2] + axisY * mtx[6] + axisZ * mtx[10]);
    joint.axis.normalize();
    joint.inUse = true;
    joint.min = min;
    joint.max = max;
    joint.value = value;

    link(parts, childPart, mountPart, controlIndex);
    if (secondChildPart < NO_PART)
        link(parts, secondChildPart, mountPart, controlIndex);

    joint.mountPart = mountPart;
    joint.childPart = childPart;
}

void recordSphere(BodyPart parts[NUM_PARTS], const double mtx[16], int part, double radius)
{
    parts[part].center = Vec3d(mtx[12], mtx[13], mtx[14]);
    parts[part].radius = radius;
}

void pushPart(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], int part, Vec3d displacement)
{
    // The joints always work on the pushed part's centre; only the set of
    // joints offered climbs the hierarchy.
    BodyPart& p = parts[part];
    p.pending = displacement;
    const BodyPart* cur = &p;
    while (p.pending.length() > PUSH_EPSILON) {
        for (int k = 0; k < NUM_JOINTS; ++k)
            if (cur->claims[k])
                solveJoint(p, joints[k]);
        if (cur->parent == nullptr)
            break;
        cur = cur->parent;
    }
    p.pending.zero();
}

void solveJoint(BodyPart& p, JointRecord& j)
{
    Vec3d claimable = cross(j.axis, p.center - j.root);
    if (claimable.length() == 0)
        return;
    claimable.normalize();

    double step = dot(claimable, p.pending);
    if (step > MAX_POSITIVE_SHARE)
        step = MAX_POSITIVE_SHARE;
    // A joint already past a limit takes no share that would turn it further.
    if ((step < 0 && j.value < j.min) || (step > 0 && j.value > j.max))
        return;

    p.pending -= claimable * step;
    double angle = std::atan2(step, (p.center - j.root).length());
    j.velocity += angle * DEGREES_PER_RADIAN;
}
