#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole suite: the normal build, the
# sanitizer build, and every fuzz target briefly on its seed corpus.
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
    echo "== $flavour tests"
    (cd "build/$flavour" && ctest --output-on-failure -j "$test_jobs" --timeout 600)
done

echo "== fuzz targets"
bash scripts/build.sh fuzz
bash scripts/fuzz.sh "${HXR_FUZZ_SECONDS:-10}"
