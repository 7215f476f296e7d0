#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite: the normal build with the style
# check of the changed files, the sanitizer build, the thread-sanitizer build of the threaded
# test programs, and every fuzz target briefly on its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Most tests wait on links, agents and timers rather than compute: on a small machine run four
# at a time (the suite is written to hold under that load), else one per core.
test_jobs=$(( jobs < 4 ? 4 : jobs ))
export QT_QPA_PLATFORM=offscreen

for flavour in normal asan; do
    echo "== $flavour build"
    bash scripts/build.sh "$flavour"
    if [ "$flavour" = normal ]; then
        # clang-tidy reads the normal build's compile commands.
        echo "== style of the changed files"
        bash scripts/check_style.sh build/normal
    fi
    echo "== $flavour tests"
    (cd "build/$flavour" && ctest --output-on-failure -j "$test_jobs" --timeout 600)
done

echo "== tsan build"
bash scripts/build.sh tsan
echo "== tsan tests"
# Only the test programs the flavour builds: ctest's numbers of the tests they hold.
numbers=$(cd build/tsan && ctest --show-only=json-v1 | python3 -c '
import json, os, sys
built = set(os.listdir("bin"))
tests = json.load(sys.stdin)["tests"]
print(",".join(str(n) for n, t in enumerate(tests, 1)
               if t.get("command") and os.path.basename(t["command"][0]).endswith("_tests")
               and os.path.basename(t["command"][0]) in built))')
# The peers of the message window tests are forked from a threaded test and start threads.
export TSAN_OPTIONS="die_after_fork=0 second_deadlock_stack=1 suppressions=$(pwd)/scripts/tsan.supp"
# gcc 12's thread sanitizer aborts at start ("unexpected memory mapping") on kernels with high
# mmap randomisation; without address randomisation (children inherit it) it runs.
no_aslr=()
if build/tsan/bin/platform_tests --gtest_list_tests 2>&1 | grep -q "unexpected memory mapping"; then
    no_aslr=(setarch "$(uname -m)" -R)
fi
(cd build/tsan && "${no_aslr[@]}" ctest --output-on-failure -j "$test_jobs" --timeout 600 \
    -I "0,0,0,$numbers")
unset TSAN_OPTIONS

echo "== fuzz targets"
bash scripts/build.sh fuzz
bash scripts/fuzz.sh "${HXR_FUZZ_SECONDS:-10}"
