#!/usr/bin/env bash
# Sets up, checks the layers, builds and runs every test: the unit and flow
# tests under AddressSanitizer and UndefinedBehaviorSanitizer, then each
# benchmark once, briefly, and the release game headless for a few frames,
# installed under a prefix and run from another folder, then each fuzz
# harness for 10 seconds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"

# No include may point to a later layer (cmake/layers.txt).
python3 "$root/scripts/check_layers.py"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
jobs="${QM_JOBS:-$(nproc 2>/dev/null || echo 4)}"

bash "$root/scripts/build.sh" sanitize
ctest --test-dir "$root/build/sanitize" --output-on-failure -j "$jobs" --timeout 300

bash "$root/scripts/build.sh" release
# Each benchmark once, for one short iteration: it runs and exits 0.
ctest --test-dir "$root/build/release" -L bench --output-on-failure -j "$jobs" --timeout 300
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$root/build/release/app/quillmarsh" --headless --frames 3 --data-dir "$work/data"
# Installed, the game finds its content beside itself, wherever it runs from.
cmake --install "$root/build/release" --prefix "$work/prefix" >/dev/null
(cd "$work" && "$work/prefix/bin/quillmarsh" --headless --frames 3 --data-dir "$work/installed-data")

bash "$root/scripts/fuzz.sh" all 10
echo "All tests passed."
