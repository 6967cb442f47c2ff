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
    // When the eye sits on the look-at point or looks along the up vector
    // the matrix would hold NaNs; the last valid one is returned instead.
    Mat4f viewingMatrix();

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
};
