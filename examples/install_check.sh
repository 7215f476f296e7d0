#!/usr/bin/env bash
# Installs a build into a fresh prefix, checks the layout (versioned libraries, agents in
# libexec/hxr, udev rule, manual pages, shell completion, a clean pkg-config file), builds
# hxcomm_copy.c there against the installed header and library alone (pkg-config, the example's
# Makefile), and moves a file both ways with it, and with the installed hxrlink, between this PC
# and the terminal simulator over TCP on 127.0.0.1. Then the same install staged with DESTDIR
# for another prefix: the files land below DESTDIR, name the prefix, and work from there.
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
for f in include/hxcomm.h include/hxcomm_records.h bin/hxrterm bin/hxrlink; do
    [ -e "$prefix/$f" ] || fail "$f was not installed"
done
pc=$(find "$prefix" -name hxrlinkapi.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$pc" ] || fail "hxrlinkapi.pc was not installed"
libdir=$(dirname "$(dirname "$pc")")
# Checks the layout of an installation: root is where the files are, prefix what they name.
check_layout() {
    local root=$1 prefix=$2 pc=$3 lib
    local libdir
    libdir=$(dirname "$(dirname "$pc")")
    for lib in libHxrLinkApi libHxrLinkEngine; do
        [ -f "$libdir/$lib.so.1.3.2" ] && [ ! -L "$libdir/$lib.so.1.3.2" ] || fail "$lib.so.1.3.2 is not in $libdir"
        [ "$(readlink "$libdir/$lib.so.1")" = "$lib.so.1.3.2" ] || fail "$lib.so.1 does not link $lib.so.1.3.2"
        [ "$(readlink "$libdir/$lib.so")" = "$lib.so.1" ] || fail "$lib.so does not link $lib.so.1"
        soname=$(objdump -p "$libdir/$lib.so.1.3.2" | sed -n "s/^ *SONAME  *//p")
        [ "$soname" = "$lib.so.1" ] || fail "$lib has no SONAME $lib.so.1 ($soname)"
    done
    for f in libexec/hxr/HxrLinkAgent libexec/hxr/HxrLinkListener; do
        [ -x "$root/$f" ] || fail "$f was not installed"
    done
    [ ! -e "$libdir/HxrLinkAgent" ] || fail "an agent is still installed beside the library"
    for f in lib/udev/rules.d/99-hxr-comm-unit.rules share/man/man1/hxrlink.1 share/man/man1/hxrterm.1 \
        share/man/man1/hxRegProbe.1 share/bash-completion/completions/hxrlink \
        share/bash-completion/completions/hxrterm; do
        [ -f "$root/$f" ] || fail "$f was not installed"
    done
    grep -qx "prefix=$prefix" "$pc" || fail "$pc does not name the prefix $prefix: $(cat "$pc")"
    grep -qx 'Cflags: -I${includedir}' "$pc" && grep -qx 'includedir=${prefix}/include' "$pc" ||
        fail "unclean include path in $pc"
}
check_layout "$prefix" "$prefix" "$pc"
cflags=$(PKG_CONFIG_PATH=$(dirname "$pc") pkg-config --cflags hxrlinkapi)
[ "${cflags%% }" = "-I$prefix/include" ] || fail "pkg-config --cflags: $cflags"

# Only the installation: a copy of the example outside the source tree, nothing of the build
# on any search path.
export PKG_CONFIG_PATH=$(dirname "$pc")
unset LD_LIBRARY_PATH
mkdir -p "$tmp/example"
cp "$examples/hxcomm_copy.c" "$examples/Makefile" "$tmp/example/"
make -s -C "$tmp/example" >"$tmp/make.log" 2>&1 || { cat "$tmp/make.log" >&2; fail "the example does not build"; }
copy=$tmp/example/hxcomm_copy
if ldd "$copy" | grep -q "$build"; then fail "the example links the build folder"; fi
used=$(ldd "$copy" | awk '$1 == "libHxrLinkApi.so.1" { print $3 }')
[ -n "$used" ] && [ "$(readlink -f "$used")" = "$(readlink -f "$libdir/libHxrLinkApi.so.1")" ] ||
    { ldd "$copy" >&2; fail "the example does not use the installed library"; }

# The installed agents are found in libexec/hxr relative to the installed engine library, not
# through PATH (the build's own folder must not be used either); a namespace of our own keeps
# other runs apart.
for program in "$prefix/bin/hxrlink" "$prefix/libexec/hxr/HxrLinkAgent"; do
    if ldd "$program" | grep -q "$build"; then fail "$program links the build folder"; fi
done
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
# The installed tool, its agent found from the installed library alone.
"$prefix/bin/hxrlink" -q "127.0.0.1:$port" get '\in\up.bin' again.bin 2>"$tmp/tool.err" ||
    { cat "$tmp/tool.err" >&2; fail "the installed hxrlink failed"; }
cmp -s up.bin again.bin || fail "the installed hxrlink received another file"

# Staged for a package: DESTDIR holds the files, which name the final prefix.
stage=$tmp/stage
final=/opt/hxr-staged-$$
DESTDIR=$stage cmake --install "$build" --prefix "$final" >"$tmp/stage.log" ||
    { cat "$tmp/stage.log" >&2; fail "the DESTDIR install failed"; }
[ ! -e "$final" ] || fail "the DESTDIR install wrote to $final"
spc=$(find "$stage$final" -name hxrlinkapi.pc -path '*/pkgconfig/*' | head -n 1)
[ -n "$spc" ] || fail "hxrlinkapi.pc was not staged"
check_layout "$stage$final" "$final" "$spc"
slibdir=$(dirname "$(dirname "$spc")")
mkdir -p "$tmp/staged-example"
cp "$examples/hxcomm_copy.c" "$examples/Makefile" "$tmp/staged-example/"
PKG_CONFIG_SYSROOT_DIR=$stage PKG_CONFIG_LIBDIR=$(dirname "$spc") PKG_CONFIG_PATH= \
    make -s -C "$tmp/staged-example" >"$tmp/smake.log" 2>&1 ||
    { cat "$tmp/smake.log" >&2; fail "the example does not build against the staged files"; }
# Until the package is unpacked at its prefix, the loader is told where the staged libraries are.
LD_LIBRARY_PATH=$slibdir "$tmp/staged-example/hxcomm_copy" "127.0.0.1:$port" ls '\in\' >"$tmp/sls.out" 2>/dev/null ||
    fail "the example built against the staged files failed"
grep -q '\\in\\up.bin$' "$tmp/sls.out" || { cat "$tmp/sls.out" >&2; fail "the staged listing lacks the file"; }
LD_LIBRARY_PATH=$slibdir "$stage$final/bin/hxrlink" -q "127.0.0.1:$port" ls '\in\' >"$tmp/sls2.out" 2>"$tmp/sls2.err" ||
    { cat "$tmp/sls2.err" >&2; fail "the staged hxrlink failed"; }
echo "install_check: all checks passed"
