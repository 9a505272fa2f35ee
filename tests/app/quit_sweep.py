#!/usr/bin/env python3
"""Quits the game at a sweep of frames on fresh data folders, a few games
side by side, and expects each to exit 0 with nothing from the sanitizers:
whatever start-up, a window or a tutorial step has under way when the player
leaves ends with it.

    quit_sweep.py --game EXE --work DIR [--jobs N] FIRST:LAST:STEP ...

Each game plays what a new player does up to its quit frame: it closes the
privacy window at frame 1 and swipes level 1's first tutorial word at frame
1000, then quits. Each FIRST:LAST:STEP adds the frames FIRST, FIRST+STEP, ...
up to LAST."""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

PLAY = [(1, "click btn_Close"), (1000, "swipe 421 1005 421 1719 400")]
REPORTS = ("ERROR: LeakSanitizer", "ERROR: AddressSanitizer", "runtime error:")


def frames(spans):
    out = set()
    for span in spans:
        first, last, step = (int(x) for x in span.split(":"))
        out.update(range(first, last + 1, step))
    return sorted(out)


def run(game, work, quit_at):
    folder = os.path.join(work, "quit_%04d" % quit_at)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    script = os.path.join(folder, "play.script")
    with open(script, "w") as f:
        for frame, line in PLAY:
            if frame <= quit_at:
                f.write("%d %s\n" % (frame, line))
        f.write("%d quit\n" % quit_at)
    proc = subprocess.run([game, "--headless", "--frames", str(quit_at + 60), "--data-dir",
                           os.path.join(folder, "data"), "--script", script],
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=600)
    err = proc.stderr.decode("utf-8", "replace")
    reported = [r for r in REPORTS if r in err]
    if proc.returncode == 0 and not reported:
        shutil.rmtree(folder, ignore_errors=True)
        return None
    with open(os.path.join(folder, "stderr.txt"), "w") as f:
        f.write(err)
    first = next((line for line in err.splitlines() if any(r in line for r in REPORTS)), err[-300:])
    return "quit at frame %d: exit %d: %s (all of it in %s)" % (quit_at, proc.returncode, first.strip(), folder)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("sweeps", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    todo = frames(args.sweeps)
    # The longest first, so the last to end is a short one.
    todo.sort(reverse=True)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for failure in pool.map(lambda q: run(args.game, args.work, q), todo):
            if failure:
                failures.append(failure)
    print("%d quits, %d failed" % (len(todo), len(failures)))
    for failure in sorted(failures):
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
