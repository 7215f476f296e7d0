#!/usr/bin/env bash
# Tries a serial link without hardware: two pseudo-terminals joined by hxrptypair (the relay
# the serial tests use) are linked as COM1 and COM2 of a private port folder; hxrterm plays a
# terminal on COM2 and hxrlink talks to it on COM1. Everything happens in a scratch folder, and
# whatever the script started is stopped at the end.
#   try-serial.sh           a few commands, each shown before it runs
#   try-serial.sh shell     hxrlink's interactive shell on the link instead (quit or Ctrl-D ends)
#   HXR_TRY_PACE=11520      bytes a second on the line (about 115200 bit/s; 0: no limit)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
say() { echo "try-serial: $*" >&2; }

bin=$repo/build/run/bin
if [ ! -x "$bin/hxrlink" ] || [ ! -x "$bin/hxrterm" ] || [ ! -x "$bin/hxrptypair" ]; then
    say "building hxrlink, hxrterm and hxrptypair in build/run"
    bash "$repo/scripts/setup.sh" run >&2
    bash "$repo/scripts/build.sh" run hxrlink hxrterm hxrptypair >/dev/null
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/hxr-try-serial-XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
    say "stopped the relay and the terminal; removed $scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

export HXR_PORT_DIR=$scratch/ports
mkdir -p "$scratch/terminal/RamDisk" "$scratch/pc"
say "joining two pseudo-terminals as COM1 and COM2 in $HXR_PORT_DIR"
"$bin/hxrptypair" --pace "${HXR_TRY_PACE:-11520}" --link "$HXR_PORT_DIR" >"$scratch/ptys" &
pids+=($!)
for _ in $(seq 100); do [ -L "$HXR_PORT_DIR/COM2" ] && break; sleep 0.05; done
[ -L "$HXR_PORT_DIR/COM2" ] || { say "the relay did not start"; exit 1; }
say "COM1 -> $(readlink "$HXR_PORT_DIR/COM1"), COM2 -> $(readlink "$HXR_PORT_DIR/COM2")"

echo "counted 42 boxes" >"$scratch/terminal/RamDisk/stock.txt"
say "a terminal \"HT-SERIAL\" waits on com:2, serving $scratch/terminal"
"$bin/hxrterm" serve com:2 --root "$scratch/terminal" --name HT-SERIAL 2>"$scratch/terminal.log" &
pids+=($!)
for _ in $(seq 100); do grep -q "waits on" "$scratch/terminal.log" && break; sleep 0.05; done
grep -q "waits on" "$scratch/terminal.log" || { cat "$scratch/terminal.log" >&2; exit 1; }

cd "$scratch/pc"
if [ "${1:-}" = shell ]; then
    say "hxrlink com:1 (the shell; type help, quit to end)"
    "$bin/hxrlink" com:1 || true
    exit 0
fi
run() {
    echo "\$ hxrlink $*" >&2
    "$bin/hxrlink" "$@"
}
echo "price list" >prices.txt
run com:1 connect
run com:1 ls '\RamDisk\'
run com:1 get '\RamDisk\stock.txt' stock.txt
echo "stock.txt: $(cat stock.txt)" >&2
run com:1 put prices.txt '\RamDisk\prices.txt'
run com:1 ls '\RamDisk\*.txt'
say "done"
