"""Opens the BMP files that write_samples makes with PIL, an independent
reader, and compares every pixel with the raw pixels written beside them.

usage: check_with_pil.py path/to/write_samples work-directory
"""
import glob
import os
import re
import subprocess
import sys

from PIL import Image


def check(bmp_path):
    width, height = map(int, re.search(r"sample_(\d+)x(\d+)\.bmp$", bmp_path).groups())
    with open(bmp_path[:-4] + ".rgb", "rb") as raw_file:
        raw = raw_file.read()
    problems = []
    with Image.open(bmp_path) as image:
        if image.format != "BMP" or image.mode != "RGB" or image.size != (width, height):
            return ["%s: format %s, mode %s, size %s" % (bmp_path, image.format, image.mode, image.size)]
        for y in range(height):
            # The raw buffer holds the bottom row first; PIL counts from the top.
            row = (height - 1 - y) * width * 3
            for x in range(width):
                expected = tuple(raw[row + 3 * x:row + 3 * x + 3])
                actual = image.getpixel((x, y))
                if actual != expected:
                    problems.append("%s: pixel (%d, %d) is %s, wrote %s" % (bmp_path, x, y, actual, expected))
                    if len(problems) > 5:
                        return problems
    return problems


def main():
    writer, work = sys.argv[1], sys.argv[2]
    os.makedirs(work, exist_ok=True)
    for old in glob.glob(os.path.join(work, "sample_*")):
        os.remove(old)
    subprocess.run([writer, work], check=True)
    samples = sorted(glob.glob(os.path.join(work, "sample_*.bmp")))
    if not samples:
        print("no samples written")
        return 1
    problems = [p for sample in samples for p in check(sample)]
    for problem in problems:
        print(problem)
    print("%d files checked, %d problems" % (len(samples), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
