// The orbit camera: azimuth, elevation and dolly about a look-at point,
// turned into an eye point and a viewing matrix. It knows nothing of
// windows; the model view feeds it pointer coordinates and gesture numbers.
#pragma once

#include "viewing/vec.h"

enum CameraMode { NONE = 0, PAN = 1, ROTATE = 2, DOLLY = 3 };

class Camera {
public:
    Camera();

    void setElevation(float elevation);  // a negative value gets 2 pi added, once
    void setAzimuth(float azimuth);
    void setDolly(float dolly);
    void setTwist(float twist);          // stored and saved, no effect on the view
    void setLookAt(const Vec3f& lookAt);
    // Puts back an elevation read with getElevation, exactly: unlike
    // setElevation it adds nothing to a negative value.
    void restoreElevation(float elevation);

    float getElevation() const { return elevation; }
    float getAzimuth() const { return azimuth; }
    float getDolly() const { return dolly; }
    float getTwist() const { return twist; }
    Vec3f getLookAt() const { return lookAt; }

    // Derived values; stale while isDirty().
    const Vec3f& getPosition() const { return position; }
    const Vec3f& getUpVector() const { return upVector; }
    bool isDirty() const { return dirty; }
    int getMouseMode() const { return mouseMode; }

    void update();

    void pressAt(int mode, int x, int y);
    void dragTo(int x, int y);  // a pan in a degenerate view moves nothing
    void releaseAt(int x, int y);

    // The row-major viewing matrix (gluLookAt's), updating first if dirty.
    // When the eye sits on the look-at point, looks along the up vector or
    // is too far for single precision, the matrix would not be finite; the
    // last valid one is returned instead, and lastViewKept() says so.
    Mat4f viewingMatrix();
    bool lastViewKept() const { return viewKept; }

    // Whether the parameters as they are give a finite view.
    bool hasView() const;

    // Multiplies the current OpenGL matrix by viewingMatrix().
    void applyView();

private:
    float elevation;
    float azimuth;
    float dolly;
    float twist;
    Vec3f lookAt;
    Vec3f position;
    Vec3f upVector;
    bool dirty;
    Vec3f lastMouse;
    int mouseMode;
    Mat4f lastValidView;
    bool viewKept = false;
};

struct CameraPose;

// The cameras the command line refuses to draw: whether `pose` gives a
// finite view (its eye a finite distance off the point it looks at).
bool givesView(const CameraPose& pose);

// Why a camera that gives no view cannot be drawn, for the messages.
const char* const NO_VIEW_REASON =
    "the camera gives no view: its eye is on the point it looks at or too far away to draw";
