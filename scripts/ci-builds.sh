#!/usr/bin/env bash
# The configurations CI checks beside ./test.sh (GCC, Debug, sanitizers): GCC Release and Clang
# Debug, both with warnings as errors, each running the tests; the Release one builds the
# benchmarks too, the Clang one the fuzz targets. Installs Clang when missing and run as root.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-deps.sh
# libFuzzer and Clang's sanitizer runtimes, for the fuzz targets: Debian's clang only
# recommends the package that holds them.
missing=()
command -v clang++ >/dev/null || missing+=(clang)
dpkg -s libclang-rt-14-dev >/dev/null 2>&1 || missing+=(libclang-rt-14-dev)
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "${missing[*]} missing (run as root to install)" >&2
    exit 1
  fi
fi
build() {  # folder, C compiler, C++ compiler, build type, benchmarks ON/OFF, fuzz targets ON/OFF
  CC=$2 CXX=$3 cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE="$4" -DQUILLORA_TESTS=ON -DQUILLORA_WERROR=ON \
    -DQUILLORA_BENCH="$5" -DQUILLORA_FUZZ="$6"
  cmake --build "$1"
  (cd "$1" && ctest --output-on-failure -j "$(nproc)")
}
# The Release build also builds the benchmarks (not run: they measure, they do not check).
# The Clang one builds the fuzz targets and its ctest fuzzes each for 20 s (label "fuzz").
build build/ci-release gcc g++ Release ON OFF
build build/ci-clang clang clang++ Debug OFF ON
