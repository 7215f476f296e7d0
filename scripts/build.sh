#!/usr/bin/env bash
# Configures and builds one flavour into build/<flavour>: normal, asan or fuzz; or run, the
# programs alone without tests and benchmarks (build/run), where further arguments name the
# targets (default: all of them).
set -euo pipefail
cd "$(dirname "$0")/.."
flavour=${1:-normal}
shift || true
jobs=${HXR_JOBS:-$(nproc 2>/dev/null || echo 2)}
# Line tables are enough for backtraces and sanitizer reports, and compile a third faster than
# full debug information (HXR_DEBUG_INFO=full gives gdb its variables back).
case "${HXR_DEBUG_INFO:-lines}" in
    full) g=-g ;;
    *) g=-g1 ;;
esac
target=all
case "$flavour" in
    run)    cmake -S . -B build/run -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  -DHXR_TESTS=OFF -DHXR_BENCH=OFF \
                  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" \
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" >/dev/null
            [ $# -gt 0 ] && target="$*" ;;
    normal) cmake -S . -B build/normal -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
                  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" \
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" >/dev/null ;;
    asan)   cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHXR_SANITIZE=ON \
                  "-DCMAKE_C_FLAGS_DEBUG=$g" "-DCMAKE_CXX_FLAGS_DEBUG=$g" >/dev/null ;;
    fuzz)   cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHXR_FUZZ=ON \
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
                  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" \
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" >/dev/null
            target=fuzzers ;;
    *) echo "build.sh: unknown flavour '$flavour' (normal, asan, fuzz, run)" >&2; exit 2 ;;
esac
# shellcheck disable=SC2086  # several targets
cmake --build "build/$flavour" -j "$jobs" --target $target
