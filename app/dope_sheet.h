// The Timeline window's dope sheet: frame numbers along the top, a summary
// row of every key, then a row for each keyed channel ("Camera", then the
// controls by name) with a red mark at each of its keys, and the easing of
// each key beside its summary mark. A click on a mark selects it,
// Shift+click adds it; dragging selected marks moves their keys; Delete
// removes them; a click elsewhere shows that frame. Its frames line up
// with the frame slider above it (timeline_track.h).
#pragma once

#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

#include "timeline/key_marks.h"
#include "timeline/keys.h"

class KeysCommands;
class TimelineTrack;

// The rows' height, and the letter a summary mark's easing shows as:
// L linear, S smooth, I ease-in, O ease-out, H hold.
inline constexpr int DOPE_SHEET_ROW_HEIGHT = 14;
char easingLetter(Easing easing);

class DopeSheet : public Fl_Widget {
public:
    // `names`: the controls' names by index; `track`: the slider whose
    // frames' x the marks take.
    DopeSheet(int x, int y, int w, int h, KeysCommands& keys, const TimelineTrack& track,
              std::vector<std::string> names);

    void show(const Timeline& timeline, int frame, const std::vector<KeyMark>& selected);

    // The rows' channels from the summary row (EVERY_CHANNEL) down, and the
    // window y of the middle of row `row`.
    const std::vector<int>& rowChannels() const { return channels; }
    int rowY(int row) const;
    // The width of the names on the left.
    static constexpr int LABEL_WIDTH = 110;

protected:
    void draw() override;
    int handle(int event) override;

private:
    // The mark under the window point (x, y); false when there is none.
    bool markAt(int x, int y, KeyMark& mark) const;
    void drawFrameNumbers() const;
    void drawRow(size_t row) const;

    KeysCommands& keys;
    const TimelineTrack& track;
    std::vector<std::string> names;
    Timeline shown;
    int frame = 1;
    std::vector<KeyMark> selected;
    std::vector<int> channels;
    // A drag of selected marks: the frame it started on and how far it is.
    bool draggingMarks = false;
    int dragStart = 0;
    int dragOffset = 0;
};
