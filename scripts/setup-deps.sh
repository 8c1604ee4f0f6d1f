#!/usr/bin/env bash
# Installs the Debian packages the build needs, when missing and when run as root.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config
  libsqlite3-dev libpugixml-dev libcurl4-openssl-dev libchipmunk-dev
  libfreetype-dev libharfbuzz-dev fonts-dejavu-core fonts-liberation2 fonts-noto-core fonts-noto-cjk
  googletest libgtest-dev libgmock-dev libbenchmark-dev default-jdk-headless)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "missing Debian packages (run as root to install): ${missing[*]}" >&2
    exit 1
  fi
fi
