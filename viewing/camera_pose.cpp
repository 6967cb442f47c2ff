/*
 * Copies a camera's parameters out to a plain value and back, and compares two such values
 * exactly.
 */
#include "viewing/camera_pose.h"

#include "viewing/camera.h"

bool operator==(const CameraPose& a, const CameraPose& b)
{
    // Exact float comparison: azimuths a full turn apart differ, and a pose holding NaN is unequal
    // even to itself.
    return a.elevation == b.elevation && a.azimuth == b.azimuth && a.dolly == b.dolly &&
           a.twist == b.twist && a.lookAt[0] == b.lookAt[0] && a.lookAt[1] == b.lookAt[1] &&
           a.lookAt[2] == b.lookAt[2];
}

CameraPose poseOf(const Camera& camera)
{
    CameraPose pose;
    pose.elevation = camera.getElevation();
    pose.azimuth = camera.getAzimuth();
    pose.dolly = camera.getDolly();
    pose.twist = camera.getTwist();
    pose.lookAt = camera.getLookAt();
    return pose;
}

void setCamera(Camera& camera, const CameraPose& pose)
{
    camera.setElevation(pose.elevation);
    camera.setAzimuth(pose.azimuth);
    camera.setDolly(pose.dolly);
    camera.setTwist(pose.twist);
    camera.setLookAt(pose.lookAt);
}

void restoreCamera(Camera& camera, const CameraPose& pose)
{
    // This has to run before the elevation is restored, since it overwrites it: an elevation of
    // -0.1 first becomes about 6.18, then -0.1 again.
    setCamera(camera, pose);
    // The elevation exactly, where setElevation added two pi to a negative one.
    camera.restoreElevation(pose.elevation);
}
