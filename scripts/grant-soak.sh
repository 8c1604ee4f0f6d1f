#!/usr/bin/env bash
# The kill soak of purchase grants: builds grantsoak (Release) and runs it. Each cycle starts a
# game process on one profile, kills it with SIGKILL at a random moment around one of its
# grants (or lets it kill itself between taking a credit and adding its coins), then grants
# what is left in a fresh process and checks that every notified credit arrived exactly once.
# Options go to grantsoak: --cycles N (default 500 here), --seed S, --dir DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORA_TESTS=OFF >&2
cmake --build build --target grantsoak >&2
if [[ " $* " != *" --cycles "* ]]; then set -- --cycles 500 "$@"; fi
exec build/bin/grantsoak "$@"
