#!/usr/bin/env bash
# Builds the game (Release) and runs the headless simulator with the given options.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF >&2
cmake --build build --target quillora-sim >&2
exec build/bin/quillora-sim "$@"
