// readPositionFile on arbitrary text, for the robot's controls. A
// rejected file must leave the result untouched; an accepted one, written
// back with writePositionFile, must read back to the same values within
// the six decimals the writer keeps.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/position_file.h"
#include "robot/control_index.h"
#include "temp_file.h"

namespace {

// Preset into the result before each read, so that a rejected file that wrote over it shows.
const float UNTOUCHED = 12345.0f;

void failIf(bool failed, const char* what)
{
    if (failed) {
        fprintf(stderr, "position_file_fuzz: %s\n", what);
        abort();
    }
}

// "%f" rounds to six decimals; reading rounds again to single precision.
bool closeEnough(float written, float read)
{
    // The fixed term covers the decimals, the relative one single precision: at 0 the values may
    // differ by 0.000001, at 1000 by 0.001001. A NaN on either side compares false and so counts
    // as different.
    return std::fabs(static_cast<double>(written) - read) <= 1e-6 + 1e-6 * std::fabs(static_cast<double>(written));
}

bool sameCamera(const CameraPose& a, const CameraPose& b)
{
    return closeEnough(a.elevation, b.elevation) && closeEnough(a.azimuth, b.azimuth)
        && closeEnough(a.dolly, b.dolly) && closeEnough(a.twist, b.twist)
        && closeEnough(a.lookAt[0], b.lookAt[0]) && closeEnough(a.lookAt[1], b.lookAt[1])
        && closeEnough(a.lookAt[2], b.lookAt[2]);
}

PositionFile untouched()
{
    // Of the camera only the elevation is marked, and only that field is compared after a
    // rejection. The vectors get one entry each, so that clearing them shows as well as
    // overwriting.
    PositionFile file;
    file.camera.elevation = UNTOUCHED;
    file.named.assign(1, true);
    file.value.assign(1, UNTOUCHED);
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TempFile copy("position_copy");

    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    PositionFile file = untouched();
    if (!readPositionFile(in, NUM_CONTROLS, file)) {
        PositionFile before = untouched();
        failIf(file.camera.elevation != before.camera.elevation || file.named != before.named
                   || file.value != before.value,
               "a rejected file changed the result");
        return 0;
    }
    // Checked first, since the loops below index both vectors by control.
    failIf(file.named.size() != NUM_CONTROLS || file.value.size() != NUM_CONTROLS,
           "not one entry per control");

    std::vector<double> values(NUM_CONTROLS);
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        // Asked of the controls the file does not name as well, so their entries must hold finite
        // numbers too.
        failIf(!std::isfinite(file.value[i]), "read a value that is not finite");
        // An unnamed control is written as 0, and the copy must then name every control.
        values[i] = file.named[i] ? file.value[i] : 0.0;
    }
    failIf(writePositionFile(copy.path(), file.camera, values.data(), NUM_CONTROLS) != SAVED,
           "could not write the copy");

    std::ifstream copyIn(copy.path());
    PositionFile reread;
    failIf(!readPositionFile(copyIn, NUM_CONTROLS, reread), "rejected its own copy");
    failIf(!sameCamera(file.camera, reread.camera), "copy has another camera");
    for (int i = 0; i < NUM_CONTROLS; ++i) {
        failIf(!reread.named[i], "copy misses a control");
        // The cast loses nothing: each value came from a float or is 0.
        failIf(!closeEnough(static_cast<float>(values[i]), reread.value[i]), "copy has another value");
    }
    return 0;
}
