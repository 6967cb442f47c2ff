// One joint control's description, and the factory type of the model view.
#pragma once

class ModelerView;

struct ControlSpec {
    ControlSpec();
    ControlSpec(const char* name, float min, float max, float step, float value);
    ControlSpec(const ControlSpec& other);
    ControlSpec& operator=(const ControlSpec& other);

    // Copies at most 127 characters, so a longer name is cut short and
    // always keeps its terminator.
    void set(const char* name, float min, float max, float step, float value);

    char name[128];
    float min;
    float max;
    float step;
    float value;
};

// Creates the model's view at (x, y, w, h) inside the model window.
typedef ModelerView* (*ModelFactory)(int x, int y, int w, int h, const char* label);
