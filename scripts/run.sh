#!/usr/bin/env bash
# Installs what is missing, builds, and runs hxrlink.
#
# Without arguments the PC listens for terminals on ${HXR_LISTEN_ADDRESS:-127.0.0.1} port
# ${HXR_LISTEN_PORT:-50000}, storing what they send in ./recv and serving ./send (both made when
# missing); real terminals on the network need HXR_LISTEN_ADDRESS=0.0.0.0. With arguments they
# are passed to hxrlink as they are (see `bash scripts/run.sh --help`).
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")/.."
repo=$(pwd)
bash scripts/setup.sh >/dev/null
bash scripts/build.sh normal >/dev/null
cd "$here"
if [ $# -eq 0 ]; then
    mkdir -p recv send
    set -- --recv-folder recv --send-folder send \
        "tcp:${HXR_LISTEN_ADDRESS:-127.0.0.1}:${HXR_LISTEN_PORT:-50000}" listen
fi
exec "$repo/build/normal/bin/hxrlink" "$@"
