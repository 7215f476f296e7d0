#!/usr/bin/env bash
# Checks the C and C++ files that are changed or new since the commit in .ci/style-base (or
# HXR_STYLE_BASE): every one against the repository's .clang-format, and the sources of the
# engine and its neighbours (platform/, linkengine/, linkapi/, agents/, tools/) with clang-tidy
# and the repository's .clang-tidy, on the compile commands of a build (default build/normal,
# or the folder given as the first argument). Headers are checked by clang-format only.
#   bash scripts/check_style.sh [build folder]
# HXR_STYLE_TIDY=0 leaves clang-tidy out (no build needed then). Exit status 1 on a fault.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/normal}
jobs=${HXR_JOBS:-$(nproc 2>/dev/null || echo 2)}
say() { echo "style: $*" >&2; }

base=${HXR_STYLE_BASE:-$(tr -d '[:space:]' <.ci/style-base)}
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    say "not a git checkout: the changed files cannot be known"; exit 2
fi
# A clone without the base (a shallow one) cannot tell what changed: then every file goes
# through clang-format, which takes seconds, and clang-tidy, which would take many minutes on
# a small machine, is left to a clone with the history.
listing=(git diff --name-only --diff-filter=d "$base" --)
if ! git cat-file -e "$base^{commit}" 2>/dev/null; then
    say "the style base $base is not in this clone: clang-format on every file, no clang-tidy"
    say "(fetch the history, or set HXR_STYLE_BASE, for the whole check)"
    listing=(git ls-files)
    HXR_STYLE_TIDY=0
fi

# Changed since the base (committed or not) and new files not yet added; gone files are skipped.
files=()
while IFS= read -r f; do
    [ -f "$f" ] && files+=("$f")
done < <({ "${listing[@]}"
           git ls-files --others --exclude-standard; } |
         grep -E '\.(c|cc|cpp|cxx|h|hh|hpp)$' | sort -u)
if [ ${#files[@]} -eq 0 ]; then
    say "no C or C++ file changed since ${base:0:12}"; exit 0
fi
if [ "${listing[0]} ${listing[1]}" = "git ls-files" ]; then
    say "${#files[@]} C/C++ files"
else
    say "${#files[@]} C/C++ files changed since ${base:0:12}"
fi
faults=0

# clang-format names the file, line and column of each difference.
format_bad=()
for f in "${files[@]}"; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || format_bad+=("$f")
done
for f in "${format_bad[@]}"; do
    say "$f: not formatted as .clang-format says (clang-format -i $f fixes it):"
    clang-format --dry-run "$f" 2>&1 | grep -E '^[^ ].*: (warning|error):' | head -n 5 >&2 || true
    faults=$((faults + 1))
done

if [ "${HXR_STYLE_TIDY:-1}" != 0 ]; then
    tidy_files=()
    for f in "${files[@]}"; do
        case "$f" in
            platform/*|linkengine/*|linkapi/*|agents/*|tools/*) ;;
            *) continue ;;
        esac
        case "$f" in *.h|*.hh|*.hpp) continue ;; esac
        tidy_files+=("$f")
    done
    if [ ${#tidy_files[@]} -gt 0 ]; then
        if [ ! -f "$build/compile_commands.json" ]; then
            say "$build/compile_commands.json is missing: build first (scripts/build.sh normal)"
            exit 2
        fi
        # A source the build does not compile (a scratch file, a disabled option) has no flags.
        listed=$(python3 - "$build/compile_commands.json" <<'PY'
import json, os, sys
for entry in json.load(open(sys.argv[1])):
    print(os.path.relpath(os.path.join(entry["directory"], entry["file"])))
PY
)
        known=()
        for f in "${tidy_files[@]}"; do
            if grep -qxF "$f" <<<"$listed"; then known+=("$f"); else
                say "$f: not in $build's compile commands, clang-tidy skips it"
            fi
        done
        logs=$(mktemp -d)
        trap 'rm -rf "$logs"' EXIT
        say "clang-tidy on ${#known[@]} sources, $jobs at a time"
        # Each run writes its findings to a log of its own, so parallel output never mixes. The
        # build's -Wconversion is gcc's, which leaves sign changes alone; clang's takes them in.
        printf '%s\n' "${known[@]}" | xargs -r -P "$jobs" -I{} sh -c \
            'clang-tidy -p "$1" --quiet --extra-arg=-Wno-sign-conversion -warnings-as-errors="*" "$2" >"$3/$(echo "$2" | tr / _).log" 2>&1 ||
             echo "$2" >>"$3/failed"' sh "$build" {} "$logs"
        if [ -f "$logs/failed" ]; then
            while IFS= read -r f; do
                say "$f: clang-tidy faults:"
                grep -E '(warning|error):' "$logs/$(echo "$f" | tr / _).log" |
                    sed "s|^$(pwd)/||" >&2 || cat "$logs/$(echo "$f" | tr / _).log" >&2
                faults=$((faults + 1))
            done < <(sort "$logs/failed")
        fi
    fi
fi

if [ "$faults" -gt 0 ]; then
    say "$faults files with faults"; exit 1
fi
say "ok"
