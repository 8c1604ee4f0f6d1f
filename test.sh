#!/usr/bin/env bash
# Builds the game with its tests under AddressSanitizer and UndefinedBehaviorSanitizer,
# then runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup-deps.sh
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUILLORA_TESTS=ON \
  -DQUILLORA_SANITIZE=ON -DQUILLORA_WERROR=$werror
cmake --build build/test
cd build/test
ctest --output-on-failure -j "$(nproc)"
