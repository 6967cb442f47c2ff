// The robot's physical records: one collision sphere per body part and one
// joint per control, captured from the model-view matrix at every draw,
// and the push that turns a displacement of a part into joint velocities.
#pragma once

#include "viewing/vec.h"

const int NUM_PARTS = 8;     // body parts 0 to 7
const int NO_PART = 8;       // "no second child part"
const int NUM_JOINTS = 18;   // one per control index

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
