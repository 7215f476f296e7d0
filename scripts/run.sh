#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main program with the given arguments.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh >/dev/null
bash scripts/build.sh normal >/dev/null
if [ $# -eq 0 ]; then
    set -- 'HKEY_LOCAL_MACHINE\SOFTWARE\VELDANE\HX\HX-RPA1_RPB1\LCID'
fi
exec build/normal/bin/hxRegProbe "$@"
