#!/usr/bin/env python3
"""The glTF files checked from outside the program: the Khronos validator
finds no error and no warning in a pose's file, an animation's and a
turntable's, and f3d, drawing the pose's file through its camera, shows
the silhouette that `modeler --render` draws of the same pose and size.

Usage: outside_checks.py MODELER SOURCE_DIR VALIDATOR_DIR WORK_DIR
VALIDATOR_DIR is where npm installed gltf-validator (its node_modules)."""

import os
import subprocess
import sys

from PIL import Image

MODELER, SOURCE, VALIDATOR, WORK = sys.argv[1:5]
WIDTH, HEIGHT = 400, 300
# A pixel belongs to the silhouette when it is not the black background:
# the robot's unlit sides are dark too, so anything above rounding counts.
LEVEL = 2
LEAST_IOU = 0.97


def run(arguments, **kwargs):
    result = subprocess.run(arguments, capture_output=True, text=True, timeout=240, **kwargs)
    if result.returncode != 0:
        sys.exit(f"FAIL: {' '.join(arguments)} exited {result.returncode}: {result.stderr.strip()}")
    return result


def silhouette(path):
    image = Image.open(path).convert("RGB")
    if image.size != (WIDTH, HEIGHT):
        sys.exit(f"FAIL: {path} is {image.size[0]}x{image.size[1]}, not {WIDTH}x{HEIGHT}")
    return [max(pixel) > LEVEL for pixel in image.getdata()]


def main():
    os.makedirs(WORK, exist_ok=True)
    pose = os.path.join(SOURCE, "examples", "bow.pos")
    animation = os.path.join(SOURCE, "examples", "wave.anim")
    pose_file = os.path.join(WORK, "bow.glb")
    animation_file = os.path.join(WORK, "wave.gltf")
    turntable_file = os.path.join(WORK, "turn.glb")
    environment = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    run([MODELER, "--pose", pose, "--size", f"{WIDTH}x{HEIGHT}", "--gltf", pose_file], env=environment)
    run([MODELER, "--quiet", "--animation", animation, "--gltf", animation_file], env=environment)
    # The camera's motion alone.
    run([MODELER, "--quiet", "--pose", pose, "--turntable", "--frames", "24", "--gltf", turntable_file],
        env=environment)

    validator = os.path.join(os.path.dirname(os.path.abspath(__file__)), "validate.js")
    checked = subprocess.run(["node", validator, pose_file, animation_file, turntable_file], capture_output=True,
                             text=True, timeout=240,
                             env=dict(os.environ, NODE_PATH=os.path.join(VALIDATOR, "node_modules")))
    print(checked.stdout, end="")
    if checked.returncode != 0:
        sys.exit(f"FAIL: the validator found errors or warnings (exit {checked.returncode}) "
                 f"{checked.stderr.strip()}")

    drawn = os.path.join(WORK, "bow-modeler.png")
    shown = os.path.join(WORK, "bow-f3d.png")
    run([MODELER, "--pose", pose, "--size", f"{WIDTH}x{HEIGHT}", "--quality", "high",
         "--render", drawn], env=environment)
    run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", "f3d", pose_file, "--camera-index=0",
         f"--resolution={WIDTH},{HEIGHT}", "--bg-color=0,0,0", f"--output={shown}"],
        env=environment)
    ours, theirs = silhouette(drawn), silhouette(shown)
    both = sum(a and b for a, b in zip(ours, theirs))
    either = sum(a or b for a, b in zip(ours, theirs))
    iou = both / either if either else 0.0
    print(f"silhouettes: modeler {sum(ours)} px, f3d {sum(theirs)} px, "
          f"intersection over union {iou:.4f}")
    if sum(ours) < WIDTH * HEIGHT // 50:
        sys.exit("FAIL: the modeler's picture shows almost nothing of the robot")
    if iou < LEAST_IOU:
        sys.exit(f"FAIL: intersection over union {iou:.4f} is under {LEAST_IOU}")


main()
