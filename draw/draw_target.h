// Where the primitives go: the screen, the pick buffer, a scene file, the
// bounds Frame All measures, an interchange file. One target is chosen for
// a whole draw (TargetInUse) and every primitive of that draw goes to it;
// drawSphere, drawBox, drawCylinder and drawTriangle forward to it. With
// none chosen the primitives draw on the screen.
#pragma once

#include <string>

// The radius of a ball that the model draws centred on each end disk of a
// cylinder; 0 where there is none.
struct EndBalls {
    double bottom;
    double top;
};

class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    // The primitives, under the current model-view matrix.
    virtual void sphere(double radius) = 0;
    virtual void box(double x, double y, double z) = 0;
    virtual void cylinder(double height, double bottomRadius, double topRadius,
                          EndBalls balls) = 0;
    virtual void triangle(const double p1[3], const double p2[3], const double p3[3]) = 0;

    // The colour whose codes name the body part drawn next; only picking
    // draws it.
    virtual void pickColor(unsigned char, unsigned char, unsigned char) {}

    // The model's tree. A node begins where a joint has turned what follows:
    // the current model-view matrix is its world transform, and it holds
    // the primitives and nodes that come after it until the matrix it began
    // in is popped.
    virtual void beginNode(const std::string&) {}
    virtual void matrixPushed() {}
    virtual void matrixPopped() {}
};

// The target of the draw that runs now.
DrawTarget& currentDrawTarget();

// Chooses `target` for as long as it lives, then gives back the one before.
class TargetInUse {
public:
    explicit TargetInUse(DrawTarget& target);
    ~TargetInUse();
    TargetInUse(const TargetInUse&) = delete;
    TargetInUse& operator=(const TargetInUse&) = delete;

private:
    DrawTarget* previous;
};

// Chooses `target` until chooseDrawTarget(nullptr): for a target held
// across calls, as a scene file is between its opening and its closing.
void chooseDrawTarget(DrawTarget* target);

// glPushMatrix and glPopMatrix of the model-view matrix, told to the target,
// so that the nodes begun between them end at the pop.
void pushMatrix();
void popMatrix();

// Tells the target that a node named `name` begins here.
void beginNode(const std::string& name);
