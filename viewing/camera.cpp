#include "viewing/camera.h"

#include <GL/gl.h>

#include <cmath>

#include "viewing/camera_pose.h"

namespace {

// Single-precision values, each the float nearest to the exact one.
const float PI = 3.1415927f;
const float TWO_PI = 6.2831855f;
const float HALF_PI = 1.5707964f;
const float THREE_HALVES_PI = 4.712389f;

// Gesture speeds per pixel of pointer movement.
const float PAN_FACTOR = 0.03f;
const float ROTATE_FACTOR = 0.011111111f;  // a ninetieth of a radian
const float DOLLY_FACTOR = 0.08f;

Vec3f unit(Vec3f v)
{
    v /= std::sqrt(dot(v, v));
    return v;
}

bool isFinite(const Mat4f& m)
{
    for (float value : m.m)
        if (!std::isfinite(value))
            return false;
    return true;
}

bool isFinite(const Vec3f& v)
{
    return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
}

// gluLookAt's matrix, row-major, for the eye at `eye` looking at `centre`.
Mat4f lookAtMatrix(const Vec3f& eye, const Vec3f& centre, const Vec3f& up)
{
    Vec3f l = unit(centre - eye);
    Vec3f s = unit(cross(l, up));
    Vec3f u = cross(s, l);  // already unit: s and l are orthonormal
    return Mat4f(s[0], s[1], s[2], -dot(s, eye),
                 u[0], u[1], u[2], -dot(u, eye),
                 -l[0], -l[1], -l[2], dot(l, eye),
                 0.0f, 0.0f, 0.0f, 1.0f);
}

}  // namespace

bool givesView(const CameraPose& pose)
{
    Camera camera;
    restoreCamera(camera, pose);
    return camera.hasView();
}

Camera::Camera()
    : elevation(0.2f),
      azimuth(PI),
      dolly(-20.0f),
      twist(0.0f),
      dirty(false),
      mouseMode(NONE)
{
    update();
    lastValidView = viewingMatrix();
}

void Camera::setElevation(float value)
{
    if (value < 0.0f)
        value += TWO_PI;
    elevation = value;
    dirty = true;
}

void Camera::restoreElevation(float value)
{
    elevation = value;
    dirty = true;
}

void Camera::setAzimuth(float value)
{
    azimuth = value;
    dirty = true;
}

void Camera::setDolly(float value)
{
    dolly = value;
    dirty = true;
}

void Camera::setTwist(float value)
{
    twist = value;
    dirty = true;
}

void Camera::setLookAt(const Vec3f& value)
{
    lookAt = value;
    dirty = true;
}

void Camera::update()
{
    Mat4f dollyXform = makeTranslation(0.0f, 0.0f, dolly);
    Mat4f elevXform = makeRotationX(elevation);
    Mat4f azimXform = makeRotationY(azimuth);
    Mat4f originXform = makeTranslation(lookAt);
    position = transformPoint(
        originXform,
        transformPoint(azimXform, transformPoint(elevXform, transformPoint(dollyXform, Vec3f()))));

    // Between a quarter and three quarters of a turn the eye has passed over
    // the top, so the view is upside down. fmod keeps the sign, so an
    // elevation below -2 pi lands here negative and counts as upright.
    float e = std::fmod(elevation, TWO_PI);
    if (e > HALF_PI && e < THREE_HALVES_PI)
        upVector = Vec3f(0.0f, -1.0f, 0.0f);
    else
        upVector = Vec3f(0.0f, 1.0f, 0.0f);
    dirty = false;
}

void Camera::pressAt(int mode, int x, int y)
{
    mouseMode = mode;
    lastMouse[0] = float(x);
    lastMouse[1] = float(y);
}

void Camera::dragTo(int x, int y)
{
    Vec3f mouse(float(x), float(y), 0.0f);
    Vec3f mouseDelta = mouse - lastMouse;
    lastMouse = mouse;

    switch (mouseMode) {
    case PAN: {
        update();  // the axes need the current eye even when not dirty
        Vec3f toEye = position - lookAt;
        Vec3f transXAxis = unit(cross(upVector, toEye));
        Vec3f transYAxis = unit(cross(toEye, transXAxis));
        Vec3f moved = lookAt + transXAxis * (-PAN_FACTOR * mouseDelta[0]) +
                      transYAxis * (PAN_FACTOR * mouseDelta[1]);
        // With the eye on the look-at point or straight above it there is
        // no side axis; a NaN look-at point would spoil every later view.
        if (isFinite(moved))
            setLookAt(moved);
        break;
    }
    case ROTATE:
        setAzimuth(azimuth - ROTATE_FACTOR * mouseDelta[0]);
        setElevation(elevation + ROTATE_FACTOR * mouseDelta[1]);
        break;
    case DOLLY:
        setDolly(dolly - DOLLY_FACTOR * mouseDelta[1]);
        break;
    default:
        break;
    }
}

void Camera::releaseAt(int, int)
{
    mouseMode = NONE;
}

Mat4f Camera::viewingMatrix()
{
    if (dirty)
        update();
    const Mat4f view = lookAtMatrix(position, lookAt, upVector);
    viewKept = !isFinite(view);
    if (viewKept)
        return lastValidView;
    lastValidView = view;
    return view;
}

bool Camera::hasView() const
{
    Camera probe = *this;
    probe.update();
    return isFinite(lookAtMatrix(probe.position, probe.lookAt, probe.upVector));
}

void Camera::applyView()
{
    Mat4f columnMajor = viewingMatrix().transpose();
    glMultMatrixf(columnMajor.m);
}
