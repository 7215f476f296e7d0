#!/usr/bin/env bash
# Installs what building the programs needs, builds hxrlink (with its agents) and hxrterm, and
# runs hxrlink.
#
# Without arguments the PC listens for terminals on ${HXR_LISTEN_ADDRESS:-127.0.0.1} port
# ${HXR_LISTEN_PORT:-50000}, storing what they send in ./recv and serving ./send (both made when
# missing); real terminals on the network need HXR_LISTEN_ADDRESS=0.0.0.0. With arguments they
# are passed to hxrlink as they are (see `bash scripts/run.sh --help`).
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
repo=$(pwd)
say() { echo "run: $*" >&2; }
say "checking the Debian packages the build needs (scripts/setup.sh run)"
bash scripts/setup.sh run >&2
say "building hxrlink, its agents and hxrterm in build/run (no tests, no benchmarks)"
log=$(mktemp "${TMPDIR:-/tmp}/hxr-run-build-XXXXXX")
if ! bash scripts/build.sh run hxrlink hxrterm >"$log" 2>&1; then
    tail -n 30 "$log" >&2
    say "the build failed (whole log: $log)"
    exit 1
fi
rm -f "$log"
cd "$here"
if [ $# -eq 0 ]; then
    mkdir -p recv send
    set -- --recv-folder recv --send-folder send \
        "tcp:${HXR_LISTEN_ADDRESS:-127.0.0.1}:${HXR_LISTEN_PORT:-50000}" listen
    say "listening on ${HXR_LISTEN_ADDRESS:-127.0.0.1}:${HXR_LISTEN_PORT:-50000} (Ctrl-C ends it);" \
        "files from terminals go into $here/recv, files they fetch come from $here/send"
fi
say "$repo/build/run/bin/hxrlink $*"
exec "$repo/build/run/bin/hxrlink" "$@"
