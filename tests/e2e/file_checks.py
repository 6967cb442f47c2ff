"""Checks on the files and pictures the end-to-end tests get from the real
modeler. Each command prints what it found and exits non-zero, with the
reason on standard error, when the file is not what the modeler must write.

usage: file_checks.py ray FILE
       file_checks.py bmp FILE PNG      the BMP shows the same pixels as PNG
       file_checks.py png FILE PNG      FILE is a PNG of the same pixels as PNG
       file_checks.py pos FILE          prints the camera line and the values
       file_checks.py differing IMAGE IMAGE
       file_checks.py write-long-pos FILE LINES
       file_checks.py slow-writer FILE LINES DELAY
       file_checks.py prefix-pose FILE START_POSE_LINE POSE_LINE
       file_checks.py trunk-point IMAGE   prints x y of a point on the trunk
       file_checks.py head-point IMAGE    prints x y of a point on the head's hat
       file_checks.py menu-title-x IMAGE INDEX
                                          prints the middle x of menu title INDEX
"""
import os
import re
import struct
import sys
import time

from PIL import Image, ImageChops

from check_commands import die, run_check


def committed_scene_header():
    """The scene header's lines as the committed posed_robot.ray has them:
    all before its first block."""
    source = os.environ.get("MODELER_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
    path = os.path.join(source, "tests", "expected", "posed_robot.ray")
    with open(path) as scene:
        lines = scene.read().split("\n")
    return lines[:lines.index("transform(")]


RAY_HEADER = committed_scene_header()
NUMBER = r"-?\d+\.\d{6}"
ROW = r"\(%s,%s,%s,%s\)," % ((NUMBER,) * 4)
MATRIX_LINES = [re.compile(r"    " + ROW + "$"), re.compile(r"    " + ROW + "$"),
                re.compile(r"     " + ROW + "$"), re.compile(r"    " + ROW + "$")]
TRIPLE = r"\(%s,%s,%s\)" % ((NUMBER,) * 3)
# Each shape's opening line and the closing line that matches its wrappers.
SHAPES = {
    "sphere": (re.compile(r"scale\(%s,%s,%s,sphere \{$" % ((NUMBER,) * 3)), "}))"),
    "box": (re.compile(r"scale\(%s,%s,%s,translate\(0\.5,0\.5,0\.5,box \{$" % ((NUMBER,) * 3)), "})))"),
    "cone": (re.compile(r"cone \{ height=%s; bottom_radius=%s; top_radius=%s;$" % ((NUMBER,) * 3)), "})"),
    "polymesh": (re.compile(r"polymesh \{ points=\(%s,%s,%s\); faces=\(\(0,1,2\)\);$" % ((TRIPLE,) * 3)), "})"),
}
DIFFUSE = re.compile(r"    diffuse=\((%s,%s,%s)\);$" % ((NUMBER,) * 3))
AMBIENT = re.compile(r"    ambient=\((%s,%s,%s)\);$" % ((NUMBER,) * 3))
BLOCK_LINES = 11

CAMERA_LINE = re.compile(r"(%s) (%s) (%s) (%s) (%s) (%s) (%s)\n$" % ((NUMBER,) * 7))
CONTROL_LINE = re.compile(r"(\d+) (%s)\n$" % NUMBER)
NUM_CONTROLS = int(os.environ["NUM_CONTROLS"])  # set by lib.sh


def check_ray(path):
    with open(path) as ray_file:
        lines = ray_file.read().split("\n")
    if lines[-1] != "":
        die("%s: the last line has no newline" % path)
    lines.pop()
    if lines[:len(RAY_HEADER)] != RAY_HEADER:
        die("%s: the header is %r" % (path, lines[:len(RAY_HEADER)]))
    body = lines[len(RAY_HEADER):]
    if len(body) % BLOCK_LINES != 0:
        die("%s: %d lines after the header, not whole blocks of %d" % (path, len(body), BLOCK_LINES))
    counts = {shape: 0 for shape in SHAPES}
    for start in range(0, len(body), BLOCK_LINES):
        block = body[start:start + BLOCK_LINES]
        where = "%s, block at line %d" % (path, len(RAY_HEADER) + start + 1)
        if block[0] != "transform(":
            die("%s: %r instead of the transform opening" % (where, block[0]))
        for pattern, line in zip(MATRIX_LINES, block[1:5]):
            if not pattern.match(line):
                die("%s: matrix row %r" % (where, line))
        shape = next((name for name, (opening, _) in SHAPES.items() if opening.match(block[5])), None)
        if shape is None:
            die("%s: unknown shape line %r" % (where, block[5]))
        diffuse, ambient = DIFFUSE.match(block[7]), AMBIENT.match(block[8])
        if block[6] != "material={" or block[9] != "}" or not diffuse or not ambient:
            die("%s: material %r" % (where, block[6:10]))
        if diffuse.group(1) != ambient.group(1):
            die("%s: diffuse %s but ambient %s" % (where, diffuse.group(1), ambient.group(1)))
        if block[10] != SHAPES[shape][1]:
            die("%s: %s closed by %r" % (where, shape, block[10]))
        counts[shape] += 1
    print(" ".join("%s=%d" % item for item in counts.items()))


def check_bmp(path, png_path):
    with open(path, "rb") as bmp_file:
        data = bmp_file.read()
    if len(data) < 54:
        die("%s: %d bytes, shorter than the headers" % (path, len(data)))
    (kind, size, _, _, offset, info_size, width, height, planes, bits, compression,
     image_size, x_resolution, y_resolution, used, important) = struct.unpack("<2sIHHIIiiHHIIiiII", data[:54])
    row_length = (width * 3 + 3) // 4 * 4
    expected = (b"BM", 54 + row_length * height, 54, 40, 1, 24, 0, 0, 2834, 2834, 0, 0)
    found = (kind, size, offset, info_size, planes, bits, compression, image_size,
             x_resolution, y_resolution, used, important)
    if found != expected or len(data) != size:
        die("%s: header %r (file %d bytes), expected %r" % (path, found, len(data), expected))
    expect_same_pixels(path, "BMP", png_path)
    print("%dx%d" % (width, height))


def check_png(path, png_path):
    with open(path, "rb") as picture:
        signature = picture.read(8)
    if signature != b"\x89PNG\r\n\x1a\n":
        die("%s: starts with %r, not the PNG signature" % (path, signature))
    print("%dx%d" % expect_same_pixels(path, "PNG", png_path))


def expect_same_pixels(path, image_format, png_path):
    """The picture in path, an RGB image_format file, shows exactly the
    pixels of the screenshot png_path; returns its size."""
    with Image.open(path) as picture, Image.open(png_path) as screenshot:
        shown = screenshot.convert("RGB")
        if picture.format != image_format or picture.mode != "RGB" or picture.size != shown.size:
            die("%s: %s %s %s, the screenshot is %s" % (path, picture.format, picture.mode,
                                                        picture.size, shown.size))
        differing = count_differing(picture.convert("RGB"), shown)
    if differing:
        die("%s: %d pixels differ from %s" % (path, differing, png_path))
    return shown.size


def count_differing(first, second):
    difference = ImageChops.difference(first, second).convert("L")
    return sum(difference.histogram()[1:])


def differing(first_path, second_path):
    with Image.open(first_path) as first, Image.open(second_path) as second:
        if first.size != second.size:
            die("%s is %s but %s is %s" % (first_path, first.size, second_path, second.size))
        print(count_differing(first.convert("RGB"), second.convert("RGB")))


def check_pos(path):
    with open(path, newline="") as pos_file:
        lines = pos_file.readlines()
    if len(lines) != 1 + NUM_CONTROLS:
        die("%s: %d lines, expected %d" % (path, len(lines), 1 + NUM_CONTROLS))
    if not CAMERA_LINE.match(lines[0]):
        die("%s: camera line %r" % (path, lines[0]))
    values = []
    for index, line in enumerate(lines[1:]):
        match = CONTROL_LINE.match(line)
        if not match or int(match.group(1)) != index:
            die("%s: control line %r, expected index %d" % (path, line, index))
        values.append(match.group(2))
    print(lines[0].rstrip("\n"))
    print(" ".join(values))


def control_ranges():
    """(min, max) of each control, from the table the build writes."""
    with open(os.environ["CONTROL_TABLE"]) as table:
        return [tuple(float(word) for word in line.split()[:2]) for line in table]


# Inside each control's range and none of them 0, so the last lines of a
# long file set them unclamped and visibly.
LAST_VALUES = [int(low + (high - low) * (0.2 + 0.6 * (index % 5) / 4)) or 1
               for index, (low, high) in enumerate(control_ranges())]


def write_long_pos(path, count):
    # Every control is named over and over; the last line for each wins.
    # Prints the pose line the modeler must then print.
    with open(path, "w") as pos_file:
        pos_file.write("0.300000 2.800000 -18.000000 0.000000 0.000000 0.500000 0.000000\n")
        for line in range(count - NUM_CONTROLS):
            pos_file.write("%d %d.%d\n" % (line % NUM_CONTROLS, line % 7 - 3, line % 10))
        for index, value in enumerate(LAST_VALUES):
            pos_file.write("%d %d\n" % (index, value))
    print(format_pose(LAST_VALUES))


def slow_writer(path, count, delay):
    # One line a write, each flushed, so a reader meets a file that ends
    # after any whole line; indices and values are single digits, so a line
    # cut short is read as a shorter valid one or not at all.
    with open(path, "w") as pos_file:
        pos_file.write("0.400000 3.000000 -22.000000 0.000000 0.000000 0.000000 0.000000\n")
        pos_file.flush()
        for line in range(count):
            pos_file.write("%d %d\n" % slow_line(line))
            pos_file.flush()
            time.sleep(delay)


def slow_line(line):
    return line % 8, (line * 3) % 10


def prefix_pose(path, start_pose_line, pose_line):
    # The pose must be the one that some whole prefix of the lines the slow
    # writer wrote leaves, applied over the pose before the file was opened.
    with open(path) as pos_file:
        written = len(pos_file.readlines()) - 1
    values = [int(value) for value in re.findall(r"-?\d+", start_pose_line)]
    if len(values) != NUM_CONTROLS or format_pose(values) != start_pose_line:
        die("%r is not a pose line" % start_pose_line)
    poses = {format_pose(values): 0}
    for line in range(written):
        index, value = slow_line(line)
        values[index] = value
        poses.setdefault(format_pose(values), line + 1)
    if pose_line not in poses:
        die("the pose %r follows from no prefix of the %d lines written" % (pose_line, written))
    print("%d of %d lines" % (poses[pose_line], written))


def centre_column_lit(path):
    """The x of the view's centre column and the rows of its lit pixels,
    where the robot stands."""
    with Image.open(path) as image:
        image = image.convert("RGB")
        x = image.width // 2
        lit = [y for y in range(image.height) if sum(image.getpixel((x, y))) > 150]
    if not lit:
        die("no robot on the centre column")
    return x, lit


def trunk_point(path):
    """The trunk is the lowest part of the robot on the view's centre column
    and widens upward, so a point a little above its lowest lit pixel is on
    it."""
    x, lit = centre_column_lit(path)
    print(x, max(lit) - 10)


def head_point(path):
    """The head's hat is the highest part of the robot on the view's centre
    column, so a point a little below its highest lit pixel is on the head."""
    x, lit = centre_column_lit(path)
    print(x, min(lit) + 5)


def menu_title_x(path, index):
    """The menu titles are runs of dark text pixels in the menu bar, 8 or
    more columns apart."""
    with Image.open(path) as image:
        image = image.convert("L")
        dark = [any(image.getpixel((x, y)) < 80 for y in range(4, 21)) for x in range(image.width)]
    words, start, gap = [], None, 0
    for x, d in enumerate(dark + [False] * 8):
        if d:
            if start is None:
                start = x
            gap, end = 0, x
        elif start is not None:
            gap += 1
            if gap >= 8:
                words.append((start, end))
                start = None
    if len(words) <= index:
        die("menu titles found: %s" % words)
    print((words[index][0] + words[index][1]) // 2)


def format_pose(values):
    return "{" + "".join("%d, " % value for value in values) + "}"


def main(argv):
    commands = {
        "ray": (check_ray, 1),
        "bmp": (check_bmp, 2),
        "png": (check_png, 2),
        "pos": (check_pos, 1),
        "differing": (differing, 2),
        "write-long-pos": (lambda path, count: write_long_pos(path, int(count)), 2),
        "slow-writer": (lambda path, count, delay: slow_writer(path, int(count), float(delay)), 3),
        "prefix-pose": (prefix_pose, 3),
        "trunk-point": (trunk_point, 1),
        "head-point": (head_point, 1),
        "menu-title-x": (lambda path, index: menu_title_x(path, int(index)), 2),
    }
    run_check(commands, argv, __doc__)


if __name__ == "__main__":
    main(sys.argv)
