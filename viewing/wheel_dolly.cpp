#include "viewing/wheel_dolly.h"

#include <cmath>

#include "viewing/camera.h"

void WheelDolly::turn(Camera& camera, int notches)
{
    if (!started || camera.getDolly() != left) {
        base = camera.getDolly();
        count = 0;
        started = true;
    }
    count += notches;
    // A count back at 0 gives the base itself, exactly.
    const double factor = std::exp2(double(count) / NOTCHES_PER_DOUBLING);
    left = count == 0 ? base : float(double(base) * factor);
    camera.setDolly(left);
}
