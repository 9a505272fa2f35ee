#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments pass through to quillmarsh.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh" release
exec "$root/build/release/app/quillmarsh" "$@"
