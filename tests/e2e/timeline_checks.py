"""Checks on what the Keys menu and the Timeline window make in the real
modeler: animation files, in-between poses saved as position files, and the
key marks drawn on the frame slider. Each prints what it found and exits
non-zero, with the reason on standard error, when it is not what the
modeler must make.

usage: timeline_checks.py animation-keys FILE LENGTH "FRAME WORD"...
       timeline_checks.py in-between POS FROM_POS TO_POS T
       timeline_checks.py in-between-frame POS FROM_POS TO_POS FROM_FRAME TO_FRAME
                                          prints the frame whose in-between POS is
       timeline_checks.py key-marks IMAGE Y
                                          prints the x of each mark on row Y
"""
import sys

from PIL import Image

from check_commands import die, run_check

# The written numbers keep six decimals, and the camera goes through floats.
TOLERANCE = 2e-5
# KEY_MARK_COLOR of app/timeline_track.cpp.
MARK = (220, 20, 20)


def numbers(path):
    """A position file's camera numbers, then its control values."""
    with open(path) as pos:
        lines = pos.read().split("\n")
    camera = [float(word) for word in lines[0].split()]
    controls = [float(line.split()[1]) for line in lines[1:] if line]
    return camera + controls


def animation_keys(path, length, *keys):
    with open(path) as anim:
        lines = anim.read().split("\n")
    if lines[:2] != ["animation 1", "length %s" % length]:
        die("%s begins %s" % (path, lines[:2]))
    found = [line[len("key "):] for line in lines if line.startswith("key ")]
    if found != list(keys):
        die("%s has the keys %s, not %s" % (path, found, list(keys)))
    print(" ".join(found))


def in_between(path, from_path, to_path, t):
    shown, start, end = numbers(path), numbers(from_path), numbers(to_path)
    for i, (value, a, b) in enumerate(zip(shown, start, end)):
        expected = a + (b - a) * float(t)
        if abs(value - expected) > TOLERANCE:
            die("number %d is %f, not %f" % (i, value, expected))
    print("all %d numbers at t = %s" % (len(shown), t))


def in_between_frame(path, from_path, to_path, from_frame, to_frame):
    """The frame is read off the number that moves most, then every number
    must sit where that frame puts it."""
    shown, start, end = numbers(path), numbers(from_path), numbers(to_path)
    from_frame, to_frame = int(from_frame), int(to_frame)
    most = max(range(min(len(start), len(end))), key=lambda i: abs(end[i] - start[i]))
    t = (shown[most] - start[most]) / (end[most] - start[most])
    frame = round(from_frame + t * (to_frame - from_frame))
    t = (frame - from_frame) / (to_frame - from_frame)
    for i, (value, a, b) in enumerate(zip(shown, start, end)):
        if abs(value - (a + (b - a) * t)) > TOLERANCE:
            die("number %d is %f, no frame's in-between (frame %d would give %f)"
                % (i, value, frame, a + (b - a) * t))
    print(frame)


def key_marks(path, y):
    """Runs of the mark colour along row Y, one a mark."""
    image = Image.open(path).convert("RGB")
    y = int(y)
    marks, inside = [], False
    for x in range(image.width):
        on = image.getpixel((x, y)) == MARK
        if on and not inside:
            marks.append(x)
        inside = on
    print(" ".join(str(x) for x in marks))


def main(argv):
    commands = {
        "animation-keys": (animation_keys, None),
        "in-between": (in_between, 4),
        "in-between-frame": (in_between_frame, 5),
        "key-marks": (key_marks, 2),
    }
    run_check(commands, argv, __doc__)


if __name__ == "__main__":
    main(sys.argv)
