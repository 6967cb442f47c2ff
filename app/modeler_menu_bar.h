// The controls window's menu bar: before a menu opens it lets the holder
// bring the menus up to date (the Pose menu lists the library as it is
// then).
#pragma once

#include <FL/Fl_Menu_Bar.H>

#include <functional>

class ModelerMenuBar : public Fl_Menu_Bar {
public:
    ModelerMenuBar(int x, int y, int w, int h);

    int handle(int event) override;

    std::function<void()> beforeOpening;
};
