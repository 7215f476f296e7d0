#!/usr/bin/env bash
# Installs a build into a fresh prefix, builds hxcomm_copy.c there against the installed header
# and library alone (pkg-config, the example's Makefile), and moves a file both ways with it
# between this PC and the terminal simulator over TCP on 127.0.0.1.
#   install_check.sh BUILD_DIR EXAMPLES_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
tmp=$(mktemp -d "${TMPDIR:-/tmp}/hxr-install-XXXXXX")
server=""
cleanup() {
    if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "install_check: $*" >&2; exit 1; }

prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log" >&2; fail "install failed"; }
for f in include/hxcomm.h bin/hxrterm bin/hxrlink; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
pc=$(find "$prefix" -name hxrlinkapi.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || fail "hxrlinkapi.pc was not installed"
libdir=$(dirname "$(dirname "$pc")")
for lib in libHxrLinkApi.so libHxrLinkEngine.so; do
    [ -e "$libdir/$lib" ] || fail "$lib is not in $libdir"
done

# Only the installation: a copy of the example outside the source tree, nothing of the build
# on any search path.
export PKG_CONFIG_PATH=$(dirname "$pc")
unset LD_LIBRARY_PATH
mkdir -p "$tmp/example"
cp "$examples/hxcomm_copy.c" "$examples/Makefile" "$tmp/example/"
make -s -C "$tmp/example" >"$tmp/make.log" 2>&1 || { cat "$tmp/make.log" >&2; fail "the example does not build"; }
copy=$tmp/example/hxcomm_copy
if ldd "$copy" | grep -q "$build"; then fail "the example links the build folder"; fi
used=$(ldd "$copy" | awk '$1 == "libHxrLinkApi.so" { print $3 }')
[ -n "$used" ] && [ "$(readlink -f "$used")" = "$(readlink -f "$libdir/libHxrLinkApi.so")" ] ||
    { ldd "$copy" >&2; fail "the example does not use the installed library"; }

# The installed agents are found beside the installed engine library, not through PATH (the
# build's own folder must not be used either); a namespace of our own keeps other runs apart.
[ -x "$libdir/HxrLinkAgent" ] && [ -x "$libdir/HxrLinkListener" ] || fail "agents not installed beside the library"
export PATH=/usr/bin:/bin
export HXR_IPC_NS="inst$$"
mkdir -p "$tmp/terminal" "$tmp/work"
listening() { grep -q ":$(printf '%04X' "$1") 00000000:0000 0A" /proc/net/tcp; }
port=""
for _ in 1 2 3 4 5; do
    candidate=$((20000 + RANDOM % 40000))
    listening "$candidate" && continue
    "$prefix/bin/hxrterm" serve "tcp:127.0.0.1:$candidate" --root "$tmp/terminal" --name INSTALLED \
        >"$tmp/serve.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
        if listening "$candidate"; then port=$candidate; break; fi
        kill -0 "$server" 2>/dev/null || break
        sleep 0.05
    done
    [ -n "$port" ] && break
    kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; server=""
done
[ -n "$port" ] || { cat "$tmp/serve.log" >&2; fail "the terminal simulator did not start"; }

cd "$tmp/work"
head -c 200000 /dev/urandom >up.bin
"$copy" "127.0.0.1:$port" put up.bin '\in\up.bin' 2>"$tmp/put.err" || { cat "$tmp/put.err" >&2; fail "put failed"; }
cmp -s up.bin "$tmp/terminal/in/up.bin" || fail "the terminal holds another file than was sent"
grep -q "connected to INSTALLED" "$tmp/put.err" || fail "no terminal name: $(cat "$tmp/put.err")"
"$copy" "127.0.0.1:$port" ls '\in\' >"$tmp/ls.out" 2>/dev/null || fail "ls failed"
grep -q '^file  *200000 .* \\in\\up.bin$' "$tmp/ls.out" || { cat "$tmp/ls.out" >&2; fail "the listing lacks the file"; }
printf 'from the terminal\n' >"$tmp/terminal/down.txt"
"$copy" "127.0.0.1:$port" get '\down.txt' got.txt 2>"$tmp/get.err" || { cat "$tmp/get.err" >&2; fail "get failed"; }
cmp -s got.txt "$tmp/terminal/down.txt" || fail "the received file differs"
if "$copy" "127.0.0.1:$port" get '\missing.txt' x.txt 2>/dev/null; then fail "a missing file was received"; fi
echo "install_check: all checks passed"
