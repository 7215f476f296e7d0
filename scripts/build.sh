#!/usr/bin/env bash
# Configures and builds one flavour into build/<flavour>: normal, asan or fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-normal}
jobs=$(nproc 2>/dev/null || echo 2)
case "$flavour" in
    normal) cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null ;;
    asan)   cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHXR_SANITIZE=ON >/dev/null ;;
    fuzz)   cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHXR_FUZZ=ON \
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null ;;
    *) echo "build.sh: unknown flavour '$flavour' (normal, asan, fuzz)" >&2; exit 2 ;;
esac
cmake --build "build/$flavour" -j "$jobs"
