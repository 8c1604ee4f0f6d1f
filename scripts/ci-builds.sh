#!/usr/bin/env bash
# The configurations CI checks beside ./test.sh (GCC, Debug, sanitizers): GCC Release and Clang
# Debug, both with warnings as errors, each running the tests; the Release one builds the
# benchmarks too. Installs Clang when missing and run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
if ! command -v clang++ >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends clang >/dev/null
  else
    echo "clang++ is missing (run as root to install it)" >&2
    exit 1
  fi
fi
build() {  # folder, C compiler, C++ compiler, build type, benchmarks ON/OFF
  CC=$2 CXX=$3 cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$4" -DQUILLORA_TESTS=ON -DQUILLORA_WERROR=ON \
    -DQUILLORA_BENCH="$5"
  cmake --build "$1"
  (cd "$1" && ctest --output-on-failure -j "$(nproc)")
}
# The Release build also builds the benchmarks (not run: they measure, they do not check).
build build/ci-release gcc g++ Release ON
build build/ci-clang clang clang++ Debug OFF
