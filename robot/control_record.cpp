#include "robot/control_record.h"

#include <cstring>

namespace {

const float DEFAULT_MIN = 0.0f;
const float DEFAULT_MAX = 1.0f;
const float DEFAULT_STEP = 0.1f;
const float DEFAULT_VALUE = 0.0f;

}  // namespace

// The name starts empty rather than indeterminate, so copying a default
// record never reads uninitialised characters.
ControlSpec::ControlSpec()
    : name{}, min(DEFAULT_MIN), max(DEFAULT_MAX), step(DEFAULT_STEP), value(DEFAULT_VALUE)
{
}

ControlSpec::ControlSpec(const char* name, float min, float max, float step, float value)
{
    set(name, min, max, step, value);
}

ControlSpec::ControlSpec(const ControlSpec& other)
{
    set(other.name, other.min, other.max, other.step, other.value);
}

ControlSpec& ControlSpec::operator=(const ControlSpec& other)
{
    // Copying a name onto itself would be an overlapping copy.
    if (this != &other)
        set(other.name, other.min, other.max, other.step, other.value);
    return *this;
}

void ControlSpec::set(const char* name, float min, float max, float step, float value)
{
    const size_t length = strnlen(name, sizeof(this->name) - 1);
    std::memcpy(this->name, name, length);
    this->name[length] = '\0';
    this->min = min;
    this->max = max;
    this->step = step;
    this->value = value;
}
