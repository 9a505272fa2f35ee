#!/usr/bin/env python3
"""Kill soak, run by hand: the headless release game starts again and again
on one data folder, answers the privacy terms and plays classic level 1, and
is killed (SIGKILL) at a random instant each time. After every kill the save
records must read whole, progress must never go back (passed level, found
lines, level starts), the privacy answer once on disk must not be asked
again, and each restart's fallbacks are counted from its log.

    python3 tests/soak/kill_soak.py [--kills N] [--seed S] [--game PATH]

Prints the figures at the end; exits 1 when a record tore or progress went
back."""
import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soaklib  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FALLBACK = re.compile(r"loaded its backup|starts from its defaults|starts empty|cannot be used|is skipped")


def privacy_on_disk(data):
    # The record exists from the first start; an answer sets the agreed version.
    path = os.path.join(data, "ObjectFiles", "lib_privacy_manifest.json")
    try:
        return json.load(open(path)).get("proceedPrivacyVersion", 0) > 0
    except (OSError, ValueError, AttributeError):
        return False


def progress(records):
    user = records["UserData"] or {}
    level = records["ClassicLevelData"] or {}
    report = records["BiReportData"] or {}
    return {
        "passed": user.get("PassedClassicLevelID", -1),
        "found": (level.get("LevelID", -1), len(level.get("FoundWordLines", []) or [])),
        "starts": report.get("LevelStartTimes", 0),
    }


def went_back(before, after):
    problems = []
    if after["passed"] < before["passed"]:
        problems.append("passed level %d -> %d" % (before["passed"], after["passed"]))
    if after["found"][0] == before["found"][0] and after["found"][1] < before["found"][1]:
        problems.append("found lines %d -> %d" % (before["found"][1], after["found"][1]))
    if after["starts"] < before["starts"]:
        problems.append("level starts %d -> %d" % (before["starts"], after["starts"]))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--kills", type=int, default=180)
    ap.add_argument("--seed", type=int, default=16)
    ap.add_argument("--game", default=os.path.join(ROOT, "build", "release", "app", "quillmarsh"))
    ap.add_argument("--most", type=float, default=6.0, help="latest kill, seconds after the start (start-up alone takes two)")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    work = tempfile.mkdtemp(prefix="quillmarsh_kill_soak_")
    data = os.path.join(work, "data")
    level = soaklib.level_map(os.path.join(ROOT, "assets"), "classic_001")
    swipes, end = soaklib.answer_swipes(level, 300)
    script = os.path.join(work, "play.script")
    with open(script, "w") as f:
        f.write("1 click btn_Close\n" + "\n".join(swipes) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")

    kills = clean = fallbacks = asked_again = torn = 0
    regressions = []
    last = progress({k: None for k in soaklib.RECORDS})
    for run in range(args.kills):
        answered = privacy_on_disk(data)
        asks_before = sum(e.get("name") == "ppeula_update_pv" for e in soaklib.events(data))
        log = open(os.path.join(work, "run.log"), "w")
        game = subprocess.Popen([args.game, "--headless", "--data-dir", data, "--script", script],
                                stdout=log, stderr=subprocess.STDOUT, env=env)
        time.sleep(rng.uniform(0.02, args.most))
        game.send_signal(signal.SIGKILL)
        game.wait()
        log.close()
        kills += 1
        text = open(os.path.join(work, "run.log"), errors="replace").read()
        fell = len(FALLBACK.findall(text))
        fallbacks += fell
        asks = sum(e.get("name") == "ppeula_update_pv" for e in soaklib.events(data)) - asks_before
        if answered and asks > 0:
            asked_again += 1
        try:
            now = progress(soaklib.read_records(data))
        except soaklib.TornRecord as e:
            torn += 1
            print("run %d: %s" % (run, e))
            continue
        back = went_back(last, now)
        if back:
            regressions.append("run %d: %s" % (run, ", ".join(back)))
        if run > 0 and not fell and not back:
            clean += 1
        last = now

    # A last start, not killed: it must come up without asking again.
    final = subprocess.run([args.game, "--headless", "--frames", "600", "--data-dir", data],
                           capture_output=True, text=True, env=env)
    nodes = [p[1] for e in soaklib.events(data) if e.get("name") == "game_config_init"
             for p in e.get("parameters", []) if p[0] == "node"]
    print("kills: %d" % kills)
    print("clean restarts: %d of %d" % (clean, kills - 1))
    print("fallbacks: %d" % fallbacks)
    print("torn records: %d" % torn)
    print("privacy asked again after its answer was on disk: %d" % asked_again)
    print("progress regressions: %d" % len(regressions))
    for r in regressions:
        print("  " + r)
    print("final progress: %s; last start exit %d, reached node %s" %
          (last, final.returncode, max(nodes) if nodes else "none"))
    print("data folder: %s" % data)
    return 1 if torn or regressions or asked_again or final.returncode != 0 else 0


if __name__ == "__main__":
    sys.exit(main())
