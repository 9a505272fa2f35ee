#!/usr/bin/env bash
# fuzz.sh NAME SECONDS : builds the libFuzzer harnesses with clang (their own
# tree, build/fuzz) and runs tests/fuzz/NAME.cpp for SECONDS seconds from its
# seed corpus. NAME "all" runs every harness in turn. A finding stops with a
# failure; its input is kept under build/fuzz/findings/NAME/.
# Extra libFuzzer options may follow, e.g. -runs=1000000 (then SECONDS is
# the most it may take).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
name="${1:?usage: fuzz.sh NAME|all SECONDS [libFuzzer options]}"
seconds="${2:?usage: fuzz.sh NAME|all SECONDS [libFuzzer options]}"
shift 2
build="$root/build/fuzz"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
jobs="${QM_JOBS:-$(nproc 2>/dev/null || echo 4)}"

cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if [[ "$name" == all ]]; then
  names=()
  for src in "$root"/tests/fuzz/*.cpp; do names+=("$(basename "$src" .cpp)"); done
else
  [[ -f "$root/tests/fuzz/$name.cpp" ]] || { echo "fuzz.sh: no harness tests/fuzz/$name.cpp" >&2; exit 2; }
  names=("$name")
fi
targets=()
for n in "${names[@]}"; do targets+=("fuzz_$n"); done
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for n in "${names[@]}"; do
  # New inputs go to the working corpus; the committed seeds stay as they are.
  work="$build/corpus/$n"
  findings="$build/findings/$n"
  mkdir -p "$work" "$findings"
  echo "== fuzz $n for ${seconds}s"
  "$build/fuzz_$n" "$work" "$root/tests/fuzz/corpus/$n" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$@" 2>"$build/$n.log" \
    || { tail -n 60 "$build/$n.log" >&2; echo "fuzz.sh: $n found a fault; see $findings/" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^Done [0-9]+ runs" "$build/$n.log" || true
done
