#!/usr/bin/env bash
# Screenshots of every screen and dialog of the transfer application in Japanese, Chinese and
# English, taken from the real main window under a virtual X display, into docs/screens/<lang>/.
#   bash scripts/screenshots.sh [build folder]      (default: build/normal, built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build/normal}
command -v xvfb-run >/dev/null 2>&1 || bash scripts/setup.sh
if [ ! -d "$build" ]; then bash scripts/build.sh normal; fi
cmake --build "$build" --target hxr_screen_shots service_setup_tests HxrLinkListener HxrLinkAgent \
    hxrterm >/dev/null
program="$build/bin/hxr_screen_shots"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for pair in ja:ja_JP.UTF-8 zh:zh_CN.UTF-8 en:en_US.UTF-8; do
    lang=${pair%%:*}
    out="$root/docs/screens/$lang"
    rm -rf "$out"
    mkdir -p "$out"
    # No LCID in an empty store of its own: the locale chooses the language.
    env -u LC_ALL -u LC_MESSAGES -u QT_QPA_PLATFORM \
        HXR_REGISTRY="$scratch/registry-$lang.reg" HXR_IPC_NS="shots$$$lang" \
        XDG_RUNTIME_DIR="$scratch" LANGUAGE="$lang" LANG="${pair#*:}" \
        xvfb-run -a -s "-screen 0 1280x1024x24" "$program" "$out" >/dev/null ||
        { echo "screenshots: $lang failed" >&2; status=1; }
done
# The service installer's dialog, from its own test program (it writes <lang>/service_setup.png).
env -u QT_QPA_PLATFORM HXR_SCREENSHOT_DIR="$root/docs/screens" XDG_RUNTIME_DIR="$scratch" \
    xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/service_setup_tests" \
    --gtest_filter='SetupDialogTest.Screenshots' >/dev/null 2>&1 ||
    { echo "screenshots: the installer's dialog failed" >&2; status=1; }
for lang in ja zh en; do
    echo "screenshots: $lang -> docs/screens/$lang/ ($(ls "$root/docs/screens/$lang" | wc -l) pictures)"
done
exit $status
