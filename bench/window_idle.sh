#!/usr/bin/env bash
# window_idle.sh [QUILLMARSH] [RENDERER] : the release game in a window on a
# private X server (Xvfb), on the real clock, at the design size shown
# scaled. 1. Idle: start-up, the privacy answer, classic level 1; once the
# level has opened, the game's CPU over 20 s while nobody touches it.
# 2. Drag: a second start on the same folder; a slow swipe across the grid,
# and the frame rate while the finger moves, from the times of screenshots
# 180 frames apart, less what writing one costs (one taken a frame later),
# with the CPU it takes meanwhile. Every CPU figure is the game process's,
# all its threads. RENDERER is software, gpu or auto (default).
# QM_GAME_ARGS adds arguments to both starts, e.g. an inner build with its
# debug box collapsed: QM_GAME_ARGS="--app-id com.quillmarsh.wordsearch.inner -mode d".
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${1:-$root/build/release/app/quillmarsh}"
renderer="${2:-auto}"
[[ -x "$game" ]] || { echo "no game at $game: run scripts/build.sh release" >&2; exit 2; }
command -v xvfb-run > /dev/null || { echo "xvfb-run is needed (scripts/setup.sh installs it)" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat > "$work/measure.py" <<'PY'
import os, subprocess, sys, time
game, renderer, work = sys.argv[1], sys.argv[2], sys.argv[3]
tick = os.sysconf("SC_CLK_TCK")

def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime, stime: every thread

def start(script, name):
    open(f"{work}/{name}.script", "w").write(script)
    log = open(f"{work}/{name}.log", "w")
    extra = os.environ.get("QM_GAME_ARGS", "").split()
    return subprocess.Popen([game, "--renderer", renderer, "--frames", "100000", "--data-dir", f"{work}/data",
                             "--script", f"{work}/{name}.script"] + extra, stdout=log, stderr=subprocess.STDOUT)

def wait_for_level(p, timeout=120):
    events = f"{work}/data/analytics/events.jsonl"
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if p.poll() is not None:
            sys.exit(f"the game ended early ({p.returncode}); see {work}")
        if os.path.exists(events) and open(events).read().count('"game_new_start"') >= starts + 1:
            return
        time.sleep(0.2)
    sys.exit("level 1 never opened")

def stop(p):
    p.terminate()
    try:
        p.wait(10)
    except subprocess.TimeoutExpired:
        p.kill()

# 1. Idle in level 1.
starts = 0
p = start("300 click btn_Close\n", "idle")
wait_for_level(p)
time.sleep(5)  # the level's opening
c0, t0 = cpu(p.pid), time.monotonic()
time.sleep(20)
c1, t1 = cpu(p.pid), time.monotonic()
stop(p)
idle = (c1 - c0) / (t1 - t0) * 100

# 2. A slow swipe down the second column, C to W, over 4 s.
starts = 1
p = start(f"600 swipe 420 1006 420 1715 4000\n640 screenshot {work}/a.png\n641 screenshot {work}/a2.png\n"
          f"821 screenshot {work}/b.png\n", "drag")
# The process's CPU as each of the drag's screenshots appears.
seen = {}
end = time.monotonic() + 180
while "b" not in seen and time.monotonic() < end and p.poll() is None:
    for name in ("a", "a2", "b"):
        if name not in seen and os.path.exists(f"{work}/{name}.png"):
            seen[name] = cpu(p.pid)
    time.sleep(0.01)
stop(p)
if len(seen) < 3:
    sys.exit("the swipe's screenshots never came")
at = lambda name: os.stat(f"{work}/{name}.png").st_mtime
shot = max(0.0, at("a2") - at("a") - 1 / 60)  # one screenshot's writing, past its frame
dt = at("b") - at("a2") - shot
# Less one screenshot's CPU too (it and a frame lie between the first two).
drag = max(0.0, seen["b"] - seen["a2"] - (seen["a2"] - seen["a"])) / dt * 100
print(f"window ({renderer}), process CPU (all threads): level 1 idle for 20 s: {idle:.2f} % of a core; "
      f"dragging a swipe: {180 / dt:.1f} frames a second (180 frames in {dt:.2f} s, "
      f"a screenshot's {shot * 1000:.0f} ms left out) at {drag:.1f} % of a core")
PY
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  DBUS_SESSION_BUS_ADDRESS=disabled: python3 "$work/measure.py" "$game" "$renderer" "$work"
