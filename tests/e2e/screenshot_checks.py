"""Checks on what the README's pictures show, as scripts/screenshots makes
them: the robot in its pose on the black background, the controls window
with its list and sliders, the six menus with their rows, and the Keys menu
with the Timeline window's key marks. Prints
what it found and exits non-zero, with the reasons on standard error, when
a picture does not show what it must.

usage: screenshot_checks.py NAME MADE COMMITTED
       NAME is bow.png, modeler.png, menus.png or keys.png; MADE the new picture,
       COMMITTED the one in docs/images.
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image

# modeler.png is the controls window, a white gap, then the model window;
# menus.png the File, View, Animate, Edit, Camera and Pose dropdowns with
# the same gaps.
GAP = 12
CONTROLS_WIDTH = 395
MODEL_WIDTH = 340
MODEL_HEIGHT = 296
MENU_WIDTHS = [207, 141, 84, 207, 141, 208]
BROWSER_WIDTH = 140
SCROLL_X = 145

# The robot's own colour is gold (0.9, 0.8, 0); lit, it runs from dark
# brown to a pale highlight, always red over green over blue.
MIN_ROBOT_SHARE = 0.02
# The share of the robot's pixels, here or in the committed picture, that
# both pictures show as robot: the program draws the same frame every time,
# so only the colour reduction of the PNG may move an edge pixel.
MIN_OUTLINE_OVERLAP = 0.97
TOOLKIT_GREY = (192, 192, 192)
SELECTION_NAVY = (0, 0, 128)



def menu_items(title):
    """The items of the menu titled `title`, from the list of the menu's rows."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menu_rows.txt")
    with open(path) as rows:
        labels = [line.rstrip("\n").split(" ", 1)[1] for line in rows if not line.startswith("#")]
    first = labels.index(title) + 1
    return labels[first:labels.index("-", first)]


# The Pose menu's rows are made as it opens: its two commands, then the
# examples, with the screenshots' empty library.
MENU_ROWS = [menu_items("File"), menu_items("View"), menu_items("Animate"), menu_items("Edit"),
             menu_items("Camera"), ["Mirror Pose", "Save Pose to Library", "bow", "wave"]]
# keys.png: the Keys menu's dropdown, then the Timeline window with
# examples/wave.anim.
KEYS_MENU_WIDTH = 280


def wave_anim_keys():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "wave.anim")
    with open(path) as film:
        return sum(1 for line in film if line.startswith("key "))
# examples/wave.pos shown with these controls' sliders.
SHOWN_SLIDERS = ["Right Shoulder Y", "Right Elbow", "Right Claw Open"]

problems = []


def problem(message):
    problems.append(message)


def is_gold(pixel):
    r, g, b = pixel
    return r >= 60 and r > g > b and g >= 0.6 * r and b <= 0.6 * g


def is_black(pixel):
    return max(pixel) <= 16


def gold_mask(image):
    return {(x, y) for y in range(image.height) for x in range(image.width)
            if is_gold(image.getpixel((x, y)))}


def text_in(image, what):
    """The words tesseract reads in `image`, enlarged three times."""
    with tempfile.NamedTemporaryFile(suffix=".png") as enlarged:
        image.resize((image.width * 3, image.height * 3)).convert("L").save(enlarged.name)
        result = subprocess.run(["tesseract", enlarged.name, "-", "--psm", "6"],
                                capture_output=True, text=True, check=False)
    if result.returncode != 0:
        problem("%s: tesseract failed: %s" % (what, result.stderr.strip()))
    return result.stdout


def ocr_folded(text):
    """The reader takes a small l for a capital I and back ("gITF" for
    "glTF"): both are compared as one letter."""
    return text.replace("I", "l")


def expect_lines(image, lines, what):
    text = text_in(image, what)
    for line in lines:
        if ocr_folded(line) not in ocr_folded(text):
            problem("%s does not show %r (read: %r)" % (what, line, text))


def check_robot(made, committed, what):
    """The robot drawn in gold on black, where the committed picture has it."""
    area = made.width * made.height
    mask = gold_mask(made)
    share = len(mask) / area
    if share < MIN_ROBOT_SHARE:
        problem("%s: %.1f%% of it is the robot's gold, at least %.0f%% expected"
                % (what, 100 * share, 100 * MIN_ROBOT_SHARE))
    for corner in [(0, 0), (made.width - 1, 0), (0, made.height - 1),
                   (made.width - 1, made.height - 1)]:
        if not is_black(made.getpixel(corner)):
            problem("%s: corner %s is %s, not the black background"
                    % (what, corner, made.getpixel(corner)))
    others = sum(1 for pixel in made.getdata() if not is_gold(pixel) and not is_black(pixel))
    if others > 0.01 * area:
        problem("%s: %d pixels are neither the robot's gold nor the background" % (what, others))
    reference = gold_mask(committed)
    union = mask | reference
    overlap = len(mask & reference) / len(union) if union else 0.0
    if overlap < MIN_OUTLINE_OVERLAP:
        problem("%s: the robot covers other pixels than in the committed picture "
                "(%.0f%% overlap, at least %.0f%% expected)"
                % (what, 100 * overlap, 100 * MIN_OUTLINE_OVERLAP))
    print("%s: robot on %.1f%% of it, %.0f%% of its outline as committed"
          % (what, 100 * share, 100 * overlap))


def selected_rows(browser):
    """The bands of rows that hold the selection's navy, top to bottom."""
    bands = []
    inside = False
    for y in range(browser.height):
        row = [browser.getpixel((x, y)) for x in range(browser.width)]
        selected = row.count(SELECTION_NAVY) > browser.width // 2
        if selected and not inside:
            bands.append(y)
        inside = selected
    return bands


def check_controls(made, committed, what):
    grey = sum(1 for pixel in made.getdata() if pixel == TOOLKIT_GREY)
    if grey < 0.25 * made.width * made.height:
        problem("%s: only %d pixels of the toolkit's grey" % (what, grey))
    browser_box = (0, 0, BROWSER_WIDTH, made.height)
    rows = selected_rows(made.crop(browser_box))
    expected = selected_rows(committed.crop(browser_box))
    if len(rows) != len(SHOWN_SLIDERS) or rows != expected:
        problem("%s: selected list rows start at %s, the committed picture's at %s"
                % (what, rows, expected))
    expect_lines(made.crop((SCROLL_X, 0, made.width, made.height)), SHOWN_SLIDERS,
                 what + " sliders")
    print("%s: %d selected rows, sliders %s" % (what, len(rows), ", ".join(SHOWN_SLIDERS)))


def check_bow(made, committed):
    check_robot(made, committed, "bow.png")


def check_modeler(made, committed):
    controls = (0, 0, CONTROLS_WIDTH, made.height)
    model = (CONTROLS_WIDTH + GAP, 0, CONTROLS_WIDTH + GAP + MODEL_WIDTH, MODEL_HEIGHT)
    check_controls(made.crop(controls), committed.crop(controls), "modeler.png controls")
    check_robot(made.crop(model), committed.crop(model), "modeler.png model")


def check_menus(made, committed):
    del committed  # the rows' words say what a menu shows
    left = 0
    for width, rows in zip(MENU_WIDTHS, MENU_ROWS):
        dropdown = made.crop((left, 0, left + width, made.height))
        what = "menus.png at x %d" % left
        # The menu's title in the bar is highlighted while it is open.
        title = dropdown.crop((0, 0, width, 24))
        if sum(1 for pixel in title.getdata() if pixel == SELECTION_NAVY) < 100:
            problem("%s: the open menu's title is not highlighted" % what)
        expect_lines(dropdown, rows, what)
        left += width + GAP
    print("menus.png: %d menus with their rows" % len(MENU_ROWS))


def check_keys(made, committed):
    """The Keys menu open beside the Timeline window with examples/wave.anim:
    the menu's rows, and a red mark on the frame slider for every key."""
    del committed
    dropdown = made.crop((0, 0, KEYS_MENU_WIDTH, made.height))
    if sum(1 for pixel in dropdown.crop((0, 0, KEYS_MENU_WIDTH, 24)).getdata()
           if pixel == SELECTION_NAVY) < 100:
        problem("keys.png: the open menu's title is not highlighted")
    expect_lines(dropdown, menu_items("Keys"), "keys.png menu")
    timeline = made.crop((KEYS_MENU_WIDTH + GAP, 0, made.width, made.height))
    marks = 0
    for y in range(timeline.height // 2):
        row = [timeline.getpixel((x, y)) for x in range(timeline.width)]
        red = [r > 150 and g < 90 and b < 90 for r, g, b in row]
        marks = max(marks, sum(1 for x in range(1, len(red)) if red[x] and not red[x - 1]))
    keys = wave_anim_keys()
    if marks != keys:
        problem("keys.png: the frame slider shows %d marks, not %d" % (marks, keys))
    print("keys.png: the Keys menu's rows and %d key marks" % marks)


CHECKS = {"bow.png": check_bow, "modeler.png": check_modeler, "menus.png": check_menus,
          "keys.png": check_keys}


def main(argv):
    if len(argv) != 4 or argv[1] not in CHECKS:
        sys.exit(__doc__)
    with Image.open(argv[2]) as made, Image.open(argv[3]) as committed:
        CHECKS[argv[1]](made.convert("RGB"), committed.convert("RGB"))
    for message in problems:
        print(message, file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main(sys.argv)
