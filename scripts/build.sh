#!/usr/bin/env bash
# Configures and builds one flavour into build/<flavour>: normal, asan, tsan or fuzz; or run, the
# programs alone without tests and benchmarks (build/run), where further arguments name the
# targets (default: all of them). tsan builds only the threaded test programs (HXR_TSAN_TESTS)
# and what they run: the engine, the agents, the C interface and hxrterm, not the application.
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
# The test programs whose code under test runs threads: message windows, proxy, agents, C
# interface, and the cheap ones of the platform, shared memory and the session.
HXR_TSAN_TESTS=${HXR_TSAN_TESTS:-platform_msg_tests platform_tests proxy_tests agents_tests
    capi_tests memory_transport_tests requests_tests session_tests stack_tests}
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
    tsan)   cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHXR_TSAN=ON -DHXR_BENCH=OFF \
                  "-DCMAKE_C_FLAGS_DEBUG=$g" "-DCMAKE_CXX_FLAGS_DEBUG=$g" >/dev/null
            target=$HXR_TSAN_TESTS ;;
    fuzz)   cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHXR_FUZZ=ON \
                  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
                  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" \
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 $g -DNDEBUG" >/dev/null
            target=fuzzers ;;
    *) echo "build.sh: unknown flavour '$flavour' (normal, asan, tsan, fuzz, run)" >&2; exit 2 ;;
esac
# shellcheck disable=SC2086  # several targets
cmake --build "build/$flavour" -j "$jobs" --target $target
