#!/usr/bin/env bash
# whole_game.sh [QUILLMARSH] : the release game as a whole process, headless
# at the design size on a fresh data folder: start-up, the privacy answer
# (frame 300), classic level 1, then 3,600 frames (a minute) in the level.
# Prints the CPU time of the game process, all its threads. Build first:
# scripts/build.sh release.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/release/app/quillmarsh}"
[[ -x "$game" ]] || { echo "no game at $game: run scripts/build.sh release" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "300 click btn_Close" > "$work/play.script"
# The level opens about 100 frames after the answer.
frames=$((400 + 3600))
# Run and timed by Python: the CPU time of the game and all its threads.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy python3 - "$game" "$frames" "$work" <<'PY'
import resource, subprocess, sys, time
game, frames, work = sys.argv[1], sys.argv[2], sys.argv[3]
begin = time.monotonic()
with open(f"{work}/log.txt", "w") as log:
    rc = subprocess.run([game, "--headless", "--frames", frames, "--data-dir", f"{work}/data",
                         "--script", f"{work}/play.script", "--screenshot", f"{work}/last.png"],
                        stdout=log, stderr=subprocess.STDOUT).returncode
wall = time.monotonic() - begin
if rc != 0:
    sys.exit(f"the game exited with {rc}; see its log:\n" + open(f"{work}/log.txt").read()[-2000:])
events = open(f"{work}/data/analytics/events.jsonl").read()
if '"game_new_start"' not in events:
    sys.exit("level 1 was never started")
u = resource.getrusage(resource.RUSAGE_CHILDREN)
cpu = u.ru_utime + u.ru_stime
print(f"quillmarsh headless, {frames} frames (level 1 from about frame 400): "
      f"process CPU (all threads) {cpu:.2f} s (user {u.ru_utime:.2f} s, system {u.ru_stime:.2f} s), "
      f"{cpu * 1000 / int(frames):.2f} ms a frame, wall {wall:.2f} s")
PY
