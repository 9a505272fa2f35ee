#!/usr/bin/env bash
# build.sh <release|sanitize> : configures and builds one build tree.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
kind="${1:-release}"
jobs="$(nproc 2>/dev/null || echo 4)"
export CCACHE_DIR="${CCACHE_DIR:-$root/build/.ccache}"
case "$kind" in
  release)
    cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DQM_BUILD_TESTS=OFF -DQM_BUILD_BENCH=ON -DQM_WERROR=ON >/dev/null
    cmake --build "$root/build/release" -j "$jobs"
    ;;
  sanitize)
    cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DQM_SANITIZE=ON -DQM_BUILD_TESTS=ON -DQM_BUILD_BENCH=OFF -DQM_WERROR=ON >/dev/null
    cmake --build "$root/build/sanitize" -j "$jobs"
    ;;
  *)
    echo "usage: build.sh release|sanitize" >&2
    exit 2
    ;;
esac
