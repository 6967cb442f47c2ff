// Helpers of the tests that run the application with a plain model view.
#pragma once

class Fl_Widget;
class ModelerView;

// A ModelFactory that makes a bare ModelerView, which draws no model.
ModelerView* createPlainView(int x, int y, int w, int h, const char* label);

// Forgets the redraw requests so far, so damage() shows only those that
// come after. Waiting for the draw instead could hang: on an X server the
// tests share, another test's window may cover this one, and a covered
// window gets no expose event and never draws.
void forgetDamage(Fl_Widget* widget);
