#!/usr/bin/env bash
# build.sh <release|sanitize> : configures and builds one build tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
# Parallel jobs: QM_JOBS when set, else one per core, capped by the memory
# available (a sanitizer compile of the heaviest files takes about 1 GB).
jobs_for() {
  local per_job_mb="$1" cores avail_mb cap
  cores="$(nproc 2>/dev/null || echo 4)"
  avail_mb="$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || echo 0)"
  cap=$(( avail_mb / per_job_mb ))
  (( cap < 1 )) && cap=1
  (( cap < cores )) && cores=$cap
  echo "${QM_JOBS:-$cores}"
}
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
case "$kind" in
  release)
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=ON -DQM_WERROR=ON >/dev/null
    cmake --build "$root/build/release" -j "$(jobs_for 700)"
    ;;
  sanitize)
    cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQM_SANITIZE=ON -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON >/dev/null
    cmake --build "$root/build/sanitize" -j "$(jobs_for 1200)"
    ;;
  *)
    echo "usage: build.sh release|sanitize" >&2
    exit 2
    ;;
esac
