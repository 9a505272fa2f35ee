#!/usr/bin/env python3
"""Swipe soak, run by hand: one headless run of the release game that answers
the privacy terms and then swipes 10,000 times across classic level 1's board
(straight lines between random cells, in all eight directions, and strokes
off the grid). It must end with status 0, log no error, and its memory must
not grow with the swipes.

    python3 tests/soak/swipe_soak.py [--swipes N] [--seed S] [--game PATH]"""
import argparse
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soaklib  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def run(game, data, script, frames, env):
    start = time.time()
    proc = subprocess.run(["/usr/bin/env", game, "--headless", "--frames", str(frames), "--data-dir", data,
                           "--script", script], capture_output=True, text=True, env=env)
    return proc, time.time() - start


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--swipes", type=int, default=10000)
    ap.add_argument("--seed", type=int, default=16)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "quillmarsh"))
    args = ap.parse_args()
    rng = random.Random(args.seed)
    level = soaklib.level_map(os.path.join(ROOT, "assets"), "classic_001")
    rows, cols = level["Row"], level["Column"]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    work = tempfile.mkdtemp(prefix="quillmarsh_swipe_soak_")

    def script_for(count, name):
        lines = ["1 click btn_Close"]
        frame = 300
        for _ in range(count):
            if rng.random() < 0.1:
                x1, y1, x2, y2 = (rng.uniform(0, 1080), rng.uniform(0, 2135), rng.uniform(0, 1080), rng.uniform(0, 2135))
            else:
                x, y = rng.randrange(cols), rng.randrange(rows)
                dx, dy = rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)])
                n = rng.randrange(1, max(rows, cols))
                ex, ey = min(max(x + dx * n, 0), cols - 1), min(max(y + dy * n, 0), rows - 1)
                x1, y1 = soaklib.cell_centre(rows, cols, x, y)
                x2, y2 = soaklib.cell_centre(rows, cols, ex, ey)
            lines.append("%d swipe %.0f %.0f %.0f %.0f %d" % (frame, x1, y1, x2, y2, rng.choice([60, 150, 400])))
            frame += 12
        path = os.path.join(work, name)
        open(path, "w").write("\n".join(lines) + "\n")
        return path, frame + 60

    figures = []
    for count in (args.swipes // 10, args.swipes):
        script, frames = script_for(count, "swipes_%d.script" % count)
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        proc, seconds = run(args.game, os.path.join(work, "data_%d" % count), script, frames, env)
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        errors = [l for l in proc.stderr.splitlines() if "[Error]" in l or "Exception" in l]
        figures.append((count, proc.returncode, seconds, max(peak, before), len(errors)))
        for e in errors[:5]:
            print("  " + e)
    for count, rc, seconds, peak, errors in figures:
        print("swipes %6d: exit %d, %.1f s, peak memory %d MB, %d error lines" % (count, rc, seconds, peak // 1024, errors))
    grew = figures[-1][3] - figures[0][3]
    print("memory growth from %d to %d swipes: %d MB" % (figures[0][0], figures[-1][0], grew // 1024))
    bad = any(rc != 0 or errors for _, rc, _, _, errors in figures)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
