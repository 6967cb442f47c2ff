#include "app/position_file.h"

#include <cstdio>

SaveResult writePositionFile(const char* path, const CameraPose& camera,
                             const double* controlValues, int numControls)
{
    FILE* file = std::fopen(path, "w");
    if (file == nullptr)
        return OPEN_FAILED;
    std::fprintf(file, "%f %f %f %f %f %f %f\n", camera.elevation, camera.azimuth, camera.dolly,
                 camera.twist, camera.lookAt[0], camera.lookAt[1], camera.lookAt[2]);
    for (int i = 0; i < numControls; ++i)
        std::fprintf(file, "%d %f\n", i, controlValues[i]);
    return closeWrittenFile(file);
}

bool readPositionFile(std::istream& in, int numControls, PositionFile& file)
{
    float elevation, azimuth, dolly, twist, x, y, z;
    if (!(in >> elevation >> azimuth >> dolly >> twist >> x >> y >> z))
        return false;

    file.camera.elevation = elevation;
    file.camera.azimuth = azimuth;
    file.camera.dolly = dolly;
    file.camera.twist = twist;
    file.camera.lookAt = Vec3f(x, y, z);
    file.named.assign(numControls, false);
    file.value.assign(numControls, 0.0f);

    // A "-1" wraps to a huge unsigned index, which ends the reading too.
    unsigned int controlNum;
    float value;
    while (in >> controlNum >> value) {
        if (controlNum >= static_cast<unsigned int>(numControls))
            break;
        file.named[controlNum] = true;
        file.value[controlNum] = value;
    }
    return true;
}
