#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for the given seconds on a copy of its seed corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
failed=0
count=0
for fuzzer in build/fuzz/bin/*_fuzz; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer")
    work=$(mktemp -d)
    [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
    if "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            "$work" >"$work.log" 2>&1; then
        echo "fuzz $name: ok"
    else
        echo "fuzz $name: FAILED"; tail -n 40 "$work.log"; failed=$((failed + 1))
    fi
    count=$((count + 1))
    rm -rf "$work" "$work.log"
done
echo "fuzz: $((count - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
