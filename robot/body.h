// The robot's physical records: one collision sphere per body part and one
// joint per control, captured from the model-view matrix at every draw,
// and the push that turns a displacement of a part into joint velocities.
#pragma once

#include "robot/control_index.h"
#include "viewing/vec.h"

// The body parts by number, each with its collision sphere.
enum BodyPartIndex {
    TORSO,
    LEFT_UPPER_ARM,
    RIGHT_UPPER_ARM,
    HEAD,
    LEFT_FOREARM,
    RIGHT_FOREARM,
    LEFT_CLAW,
    RIGHT_CLAW,
    NUM_PARTS,
    NO_PART = NUM_PARTS  // "no second child part"
};

const int NUM_JOINTS = NUM_CONTROLS;  // one per control index

struct BodyPart {
    Vec3d center;
    Vec3d pending;
    bool claims[NUM_JOINTS];
    BodyPart* parent;
    double radius;
};

struct JointRecord {
    bool inUse;
    Vec3d axis;
    Vec3d root;
    int mountPart;
    int childPart;
    double min;
    double max;
    double velocity;
    double value;
};

// Records joint `controlIndex` from the column-major model-view matrix
// `mtx`: its pivot, its local axis turned into world space, its limits and
// current value, and the links and claims of the parts it moves.
void recordJoint(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], const double mtx[16],
                 double axisX, double axisY, double axisZ, int controlIndex,
                 int mountPart, int childPart, int secondChildPart,
                 double min, double max, double value);

// Records the collision sphere of `part` at the origin of `mtx`.
void recordSphere(BodyPart parts[NUM_PARTS], const double mtx[16], int part, double radius);

// Offers the displacement of `part` to the joints it claims, then to its
// parent's, and so on; whatever is left is dropped.
void pushPart(BodyPart parts[NUM_PARTS], JointRecord joints[NUM_JOINTS], int part, Vec3d displacement);

// Gives joint `j` the share of `p.pending` that its rotation can produce.
void solveJoint(BodyPart& p, JointRecord& j);
