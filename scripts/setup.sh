#!/usr/bin/env bash
# Installs the Debian packages that are needed and missing:
#   setup.sh       everything the build, the tests, the fuzzers and the benchmarks need
#   setup.sh run   only what building the programs needs (scripts/run.sh)
# Safe to run again: apt-get only installs what is missing.
set -euo pipefail
# The programs and libraries (the top level configures the application's Qt parts too).
PACKAGES=(build-essential cmake ninja-build pkg-config zlib1g-dev libedit-dev
          qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-svg-dev libssl-dev
          libsystemd-dev)
if [ "${1:-}" != run ]; then
    # Tests, fuzzers, benchmarks, the Python module, the fonts and display of screen tests, and
    # the style check (clang-format, clang-tidy; python3 reads the compile commands).
    PACKAGES+=(clang libclang-rt-14-dev googletest libgtest-dev libgmock-dev libbenchmark-dev
               tzdata fonts-ipafont-gothic fonts-wqy-microhei xvfb xauth pybind11-dev python3-dev
               systemd clang-format clang-tidy python3)
fi
missing=()
for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: all packages present"
    exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then SUDO="sudo"; else
        echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
fi
if ! command -v apt-get >/dev/null 2>&1; then
    echo "setup: apt-get not found; install by hand: ${missing[*]}" >&2
    exit 1
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || { echo "setup: apt-get update failed" >&2; exit 1; }
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/tmp/hxr-setup-apt.log 2>&1 ||
    { tail -n 20 /tmp/hxr-setup-apt.log >&2; echo "setup: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
