"""Checks of pictures of the Model view for the Camera and Pose menus' tests.

Usage: view_checks.py mirrored IMAGE OTHER  the robot's silhouette in OTHER is
                                            that of IMAGE mirrored left to right
       view_checks.py symmetric IMAGE       the silhouette is its own mirror image
       view_checks.py framed IMAGE          no part on the border, and the larger
                                            extent at least 80 % of the view's
The silhouette is every pixel that is not the black background, however dark
its shade: the lights are not symmetric, the shape is. A few pixels along the
outline may differ, where the tessellation of a curved surface is not its own
mirror image.
"""
import sys

from PIL import Image

from check_commands import die, run_check

# Of the silhouette's pixels, at most this share may differ from the mirror.
MOST_DIFFERING = 0.005


def silhouette(path):
    with Image.open(path) as image:
        image = image.convert("RGB")
        width, height = image.size
        pixels = image.load()
        return width, height, {(x, y) for y in range(height) for x in range(width) if max(pixels[x, y]) > 0}


def mirrored(path, other):
    width, height, mask = silhouette(path)
    other_width, other_height, other_mask = silhouette(other)
    if (width, height) != (other_width, other_height):
        die("the pictures differ in size: %dx%d and %dx%d" % (width, height, other_width, other_height))
    if not mask:
        die("%s shows no robot" % path)
    flipped = {(width - 1 - x, y) for x, y in mask}
    differing = len(flipped ^ other_mask)
    share = differing / len(mask)
    if share > MOST_DIFFERING:
        die("%d of %d silhouette pixels (%.1f %%) differ from the mirror image" % (differing, len(mask), 100 * share))
    print("%d of %d silhouette pixels differ from the mirror image" % (differing, len(mask)))


def framed(path):
    width, height, mask = silhouette(path)
    if not mask:
        die("%s shows no robot" % path)
    on_border = [p for p in mask if p[0] in (0, width - 1) or p[1] in (0, height - 1)]
    if on_border:
        die("%d robot pixels on the border, e.g. %s" % (len(on_border), on_border[0]))
    xs = [x for x, _ in mask]
    ys = [y for _, y in mask]
    fill = max((max(xs) - min(xs) + 1) / width, (max(ys) - min(ys) + 1) / height)
    if fill < 0.8:
        die("the robot fills %.1f %% of the view" % (100 * fill))
    print("the robot fills %.1f %% of the view, off the border" % (100 * fill))


def main(argv):
    commands = {
        "mirrored": (mirrored, 2),
        "symmetric": (lambda path: mirrored(path, path), 1),
        "framed": (framed, 1),
    }
    run_check(commands, argv, __doc__)


if __name__ == "__main__":
    main(sys.argv)
