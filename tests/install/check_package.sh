#!/usr/bin/env bash
# The package as a user gets it: packed by cpack from this build, checked by lintian (no
# error and no warning), its control data and contents as they must be, unpacked into a
# throw-away root, and the four programs there answer --version without a display.
# Usage: check_package.sh BUILD_DIR
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(ls "$scratch"/out/kelm_*.deb)

if ! lintian --fail-on error,warning --display-info "$deb" >"$scratch/lintian.txt" 2>&1; then
    cat "$scratch/lintian.txt" >&2
    fail "lintian reports errors or warnings"
fi
echo "lintian (informational tags only):"
cat "$scratch/lintian.txt"

# The control data.
[ "$(dpkg-deb -f "$deb" Package)" = kelm ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0 ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libserialport0 libpq5 libsqlite3-0 qt6-qpa-plugins; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# What it holds.
dpkg-deb -c "$deb" | awk '{print $NF}' >"$scratch/contents"
for path in usr/bin/kelmprog usr/bin/lexmend usr/bin/kelmctl usr/bin/kelmsim usr/lib/*/kelm/libvexal.so \
    usr/share/man/man1/kelmprog.1.gz usr/share/man/man1/lexmend.1.gz usr/share/man/man1/kelmctl.1.gz \
    usr/share/man/man1/kelmsim.1.gz usr/share/bash-completion/completions/kelmctl \
    usr/share/bash-completion/completions/kelmsim usr/share/bash-completion/completions/lexmend \
    usr/share/doc/kelm/copyright usr/share/doc/kelm/changelog.gz \
    usr/share/metainfo/example.kelm_security.kelmprog.metainfo.xml \
    usr/share/metainfo/example.kelm_security.lexmend.metainfo.xml \
    usr/share/applications/kelmprog.desktop usr/share/applications/lexmend.desktop \
    usr/share/kelm/LANGUAGE/English/English.ln3 usr/share/kelm/HELP/VR7214.PDF; do
    grep -q "^\./${path//\*/[^/]*}\$" "$scratch/contents" || fail "the package lacks /$path"
done

# Unpacked into a root of its own, the programs start from there, with no display.
root=$scratch/root
dpkg-deb -x "$deb" "$root"
revision=
for program in kelmprog lexmend kelmctl kelmsim; do
    file "$root/usr/bin/$program" | grep -q ", stripped" || fail "$program is not stripped"
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version) ||
        fail "$program --version failed"
    [[ $version =~ ^$program\ 1\.0\ \(revision\ ([A-Za-z0-9._+-]+)\)$ ]] ||
        fail "$program --version says: $version"
    [ -z "$revision" ] || [ "$revision" = "${BASH_REMATCH[1]}" ] || fail "$program was built from another revision"
    revision=${BASH_REMATCH[1]}
    echo "$version"
done

appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml >/dev/null ||
    fail "AppStream metadata does not validate"

# The completion completes.
completed=$(bash -c 'source "$1"; COMP_WORDS=(kelmctl dow); COMP_CWORD=1; _kelmctl; echo "${COMPREPLY[*]}"' _ \
    "$root/usr/share/bash-completion/completions/kelmctl")
[ "$completed" = download ] || fail "kelmctl's completion of 'dow' gave '$completed'"
echo "package $(basename "$deb"): lintian clean, contents and control as expected, programs start"
