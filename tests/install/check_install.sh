#!/usr/bin/env bash
# The run folder copied elsewhere and an installed tree (cmake --install to a temporary
# prefix) both work, started from a folder that has nothing of the programs.
# Usage: check_install.sh BUILD_DIR RUN_DIR
set -euo pipefail
build=$1
run=$2
scratch=$(mktemp -d)
trap 'kill "${gui:-}" 2>/dev/null || true; rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A home of its own: settings and per-user data go there, never into the tester's.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config
unset XDG_DATA_HOME
mkdir -p "$HOME" "$scratch/elsewhere"

# No program may carry a path into the build tree, and every library must be found.
check_libraries() {
    local program
    for program in "$@"; do
        [ -x "$program" ] || fail "$program missing"
        if ldd "$program" | grep -q "not found"; then
            ldd "$program" >&2
            fail "$program: a library is not found"
        fi
        if readelf -d "$program" | grep -E 'RPATH|RUNPATH' | grep -qF "$build"; then
            fail "$program: its run path points into the build tree"
        fi
    done
}

# 1. The run folder, copied to another place, starts from there.
cp -a "$run" "$scratch/copied"
check_libraries "$scratch"/copied/{kelmprog,lexmend,kelmctl,kelmsim}
(cd "$scratch/copied" && ./kelmctl lang 119 >/dev/null) || fail "copied kelmctl cannot read its language"

# 2. The installed tree.
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
check_libraries "$prefix"/bin/{kelmprog,lexmend,kelmctl,kelmsim}
for f in LANGUAGE/English/English.ln3 BITMAP/lcd/none.bmp HELP/VR7214.PDF; do
    [ -f "$prefix/share/kelm/$f" ] || fail "share/kelm/$f not installed"
done
for f in applications/kelmprog.desktop applications/lexmend.desktop \
         icons/hicolor/scalable/apps/kelmprog.svg icons/hicolor/scalable/apps/lexmend.svg; do
    [ -f "$prefix/share/$f" ] || fail "share/$f not installed"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop files do not validate"
fi

cd "$scratch/elsewhere"
settings=$("$prefix/bin/kelmctl" settings) || fail "installed kelmctl settings"
grep -qF "$prefix/share/kelm/LANGUAGE" <<<"$settings" || fail "installed kelmctl does not use the installed languages: $settings"
grep -qF "$HOME/.local/share/Kelm/Data" <<<"$settings" || fail "installed kelmctl does not keep its data in the user's folder: $settings"
[ -n "$("$prefix/bin/kelmctl" lang 119)" ] || fail "installed kelmctl has no language text"

report=$("$prefix/bin/lexmend" --origin English --destination English --report) || fail "installed lexmend --report"
grep -qE '^Rows: [1-9]' <<<"$report" || fail "installed lexmend found no rows: $report"

"$prefix/bin/kelmsim" --help >/dev/null || fail "installed kelmsim"

QT_QPA_PLATFORM=offscreen "$prefix/bin/kelmprog" --simulate A >"$scratch/kelmprog.out" 2>&1 &
gui=$!
for _ in $(seq 1 200); do
    [ -d "$HOME/.local/share/Kelm/Data/VR7214" ] && break
    kill -0 "$gui" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$gui" 2>/dev/null || { cat "$scratch/kelmprog.out" >&2; fail "installed kelmprog ended at start"; }
[ -d "$HOME/.local/share/Kelm/Data/VR7214" ] || fail "installed kelmprog made no data folder in the user's home"
kill "$gui"
wait "$gui" 2>/dev/null || true
echo "run folder copy and installed tree: programs start and find their data"
