/*
 * Draws a timeline's keys as rows of marks and turns mouse and keyboard events on them into calls
 * on KeysCommands. show() copies the timeline, frame and selection into the widget and rebuilds
 * the rows; drawing and hit testing work from those copies. Nothing here edits the copies in
 * between, so a change made through KeysCommands appears once show() is called again. Both
 * directions between frames and x go through the track, while rowY() places rows for drawing and
 * for clicks alike.
 */
#include "app/dope_sheet.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <utility>

#include "app/keys_commands.h"
#include "app/timeline_track.h"

namespace {

const int MARK_WIDTH = 5;
const int MARK_HEIGHT = 9;
// How near a click must be to a mark's middle to take it.
const int MARK_REACH = 4;
const int LABEL_FONT_SIZE = 10;
const int NUMBER_FONT_SIZE = 9;
// The least room between two frame numbers along the top.
const int NUMBER_SPACING = 36;
const Fl_Color FRAME_LINE_COLOR = fl_rgb_color(60, 90, 200);
const Fl_Color SELECTED_COLOR = FL_BLACK;

bool isSelected(const std::vector<KeyMark>& selected, const KeyMark& mark)
{
    return std::find(selected.begin(), selected.end(), mark) != selected.end();
}

}  // namespace

char easingLetter(Easing easing)
{
    switch (easing) {
    case Easing::SMOOTH:
        return 'S';
    case Easing::EASE_IN:
        return 'I';
    case Easing::EASE_OUT:
        return 'O';
    case Easing::HOLD:
        return 'H';
    case Easing::LINEAR:
        break;
    }
    // Reached for LINEAR, and for a value outside the enumerators.
    return 'L';
}

DopeSheet::DopeSheet(int x, int y, int w, int h, KeysCommands& keys, const TimelineTrack& track,
                     std::vector<std::string> names)
    : Fl_Widget(x, y, w, h), keys(keys), track(track), names(std::move(names))
{
    box(FL_DOWN_BOX);
    color(FL_WHITE);
    // The summary row stands even before the first show().
    channels = {EVERY_CHANNEL};
}

void DopeSheet::show(const Timeline& timeline, int shownFrame, const std::vector<KeyMark>& marks)
{
    shown = timeline;
    frame = shownFrame;
    selected = marks;
    // Each control's index serves as its channel, and drawRow() looks its name up by it, so
    // `names` must keep the order of the controls.
    const KeyChannels keyed = keyedChannels(timeline, int(names.size()));
    channels = {EVERY_CHANNEL};
    if (keyed.camera)
        channels.push_back(CAMERA_CHANNEL);
    for (size_t i = 0; i < keyed.controls.size(); ++i)
        if (keyed.controls[i])
            channels.push_back(int(i));
    redraw();
}

// Row 0 is the summary, below the frame numbers' line.
int DopeSheet::rowY(int row) const
{
    // The + 1 skips the number line: with the box's inside starting at y 100, row 0 has its middle
    // at 100 + 14 + 7 = 121 and row 1 at 135.
    return y() + Fl::box_dy(box()) + DOPE_SHEET_ROW_HEIGHT * (row + 1) + DOPE_SHEET_ROW_HEIGHT / 2;
}

void DopeSheet::draw()
{
    draw_box();
    fl_push_clip(x() + Fl::box_dx(box()), y() + Fl::box_dy(box()), w() - Fl::box_dw(box()),
                 h() - Fl::box_dh(box()));
    fl_color(fl_rgb_color(235, 235, 235));
    fl_rectf(x(), y(), LABEL_WIDTH, h());
    drawFrameNumbers();
    // The frame shown, under the marks so that it hides none.
    fl_color(FRAME_LINE_COLOR);
    const int frameX = track.frameX(frame);
    fl_yxline(frameX, y() + DOPE_SHEET_ROW_HEIGHT, y() + h());
    for (size_t row = 0; row < channels.size(); ++row)
        drawRow(row);
    fl_pop_clip();
}

void DopeSheet::drawFrameNumbers() const
{
    const int top = y() + Fl::box_dy(box());
    const int length = std::max(shown.length, 1);
    // Average pixels per frame; a single frame has no interval to divide by, so it takes 1.0.
    const double perFrame = length > 1 ? double(track.frameX(length) - track.frameX(1)) / (length - 1) : 1.0;
    int step = 1;
    // Tries 1, 2, 5, 10, 20, 50 and so on until the numbers are far enough apart. At 5 pixels a
    // frame, 5 gives 25, too tight, and 10 gives 50, so the step is 10. The inner break keeps that
    // step, and the outer condition then ends the search.
    for (int base = 1; step * perFrame < NUMBER_SPACING; base *= 10) {
        for (int factor : {1, 2, 5}) {
            step = base * factor;
            if (step * perFrame >= NUMBER_SPACING)
                break;
        }
    }
    fl_font(FL_HELVETICA, NUMBER_FONT_SIZE);
    fl_color(FL_DARK3);
    // From 1 the count goes to the step itself, not to 1 + step, so a step of 10 gives 1, 10, 20.
    for (int number = 1; number <= length; number = (number == 1 && step > 1) ? step : number + step) {
        const int x = track.frameX(number);
        fl_yxline(x, top + DOPE_SHEET_ROW_HEIGHT - 3, top + DOPE_SHEET_ROW_HEIGHT);
        fl_draw(std::to_string(number).c_str(), x + 2, top + DOPE_SHEET_ROW_HEIGHT - 4);
    }
    fl_color(FL_GRAY);
    fl_xyline(x(), top + DOPE_SHEET_ROW_HEIGHT, x() + w());
}

void DopeSheet::drawRow(size_t row) const
{
    const int channel = channels[row];
    const int middle = rowY(int(row));
    fl_font(FL_HELVETICA, LABEL_FONT_SIZE);
    fl_color(FL_BLACK);
    const char* label = channel == EVERY_CHANNEL    ? "Keys"
                        : channel == CAMERA_CHANNEL ? "Camera"
                                                    : names[size_t(channel)].c_str();
    fl_draw(label, x() + 4, middle + LABEL_FONT_SIZE / 2 - 1);
    fl_color(fl_rgb_color(220, 220, 220));
    fl_xyline(x(), middle + DOPE_SHEET_ROW_HEIGHT / 2, x() + w());

    for (const Key& key : shown.keys) {
        const KeyMark mark = {key.frame, channel};
        if (!hasMark(shown, mark))
            continue;
        const bool chosen = isSelected(selected, mark);
        // Only the drawing moves during a drag; the key keeps its frame until the button is
        // released.
        const int at = key.frame + (chosen && draggingMarks ? dragOffset : 0);
        const int x = track.frameX(at);
        fl_color(KEY_MARK_COLOR);
        fl_rectf(x - MARK_WIDTH / 2, middle - MARK_HEIGHT / 2, MARK_WIDTH, MARK_HEIGHT);
        if (chosen) {
            fl_color(SELECTED_COLOR);
            fl_rect(x - MARK_WIDTH / 2 - 1, middle - MARK_HEIGHT / 2 - 1, MARK_WIDTH + 2, MARK_HEIGHT + 2);
        }
        // The easing belongs to the whole key, not to one channel, so only the summary row shows
        // it.
        if (channel == EVERY_CHANNEL) {
            const char letter[2] = {easingLetter(key.easing), '\0'};
            fl_font(FL_HELVETICA, NUMBER_FONT_SIZE);
            fl_color(FL_DARK3);
            fl_draw(letter, x + MARK_WIDTH / 2 + 2, middle + NUMBER_FONT_SIZE / 2 - 1);
        }
    }
}

bool DopeSheet::markAt(int x, int y, KeyMark& mark) const
{
    for (size_t row = 0; row < channels.size(); ++row) {
        // Row middles are 14 apart and each reaches 7 both ways, so a y on the border fits two
        // rows; the upper one is met first and decides.
        if (std::abs(y - rowY(int(row))) > DOPE_SHEET_ROW_HEIGHT / 2)
            continue;
        // Starting one past the reach lets only distances up to MARK_REACH count. `mark` is
        // written only on a hit, and the earlier of two equally near frames wins.
        int nearest = MARK_REACH + 1;
        for (int at : rowFrames(shown, channels[row])) {
            const int distance = std::abs(track.frameX(at) - x);
            if (distance < nearest) {
                nearest = distance;
                mark = {at, channels[row]};
            }
        }
        return nearest <= MARK_REACH;
    }
    return false;
}

int DopeSheet::handle(int event)
{
    switch (event) {
    case FL_PUSH: {
        take_focus();
        KeyMark mark{};
        const bool adding = (Fl::event_state() & FL_SHIFT) != 0;
        if (markAt(Fl::event_x(), Fl::event_y(), mark)) {
            // A plain press on a mark already selected leaves the selection alone, so that a group
            // can be dragged by any of its marks.
            if (adding || !isSelected(selected, mark))
                keys.selectMark(mark, adding);
            // Asked of the keys, since `selected` may still be the copy from before selectMark().
            // If the mark is not selected now, dragging shows frames instead.
            draggingMarks = isSelected(keys.selectedMarks(), mark);
            dragStart = track.frameAt(Fl::event_x());
            dragOffset = 0;
            return 1;
        }
        if (!adding)
            keys.clearSelection();
        keys.showFrame(track.frameAt(Fl::event_x()));
        return 1;
    }
    case FL_DRAG:
        if (draggingMarks) {
            // Measured from the frame pressed, not the last event: pressed at 12 and now at 15
            // gives 3, and going back to 12 gives 0.
            dragOffset = track.frameAt(Fl::event_x()) - dragStart;
            redraw();
        } else {
            keys.showFrame(track.frameAt(Fl::event_x()));
        }
        return 1;
    case FL_RELEASE:
        if (draggingMarks) {
            draggingMarks = false;
            // The drag is ended before the keys move, so that a redraw during the call cannot add
            // the offset to marks already moved. An offset of 0 is a plain click and moves
            // nothing.
            const int offset = dragOffset;
            dragOffset = 0;
            if (offset != 0)
                keys.moveSelectedMarks(offset);
            redraw();
        }
        return 1;
    case FL_KEYBOARD:
        if (Fl::event_key() == FL_Delete || Fl::event_key() == FL_BackSpace) {
            keys.deleteSelectedMarks();
            return 1;
        }
        // A key that stepKey() does not take returns 0, which lets the toolkit offer it elsewhere.
        return keys.stepKey(Fl::event_key()) ? 1 : 0;
    // Accepting focus is what brings the keyboard events here after take_focus().
    case FL_FOCUS:
    case FL_UNFOCUS:
        return 1;
    default:
        return Fl_Widget::handle(event);
    }
}
