#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts Kelmprog in its run folder.
# Only what the run folder holds is built (the programs, their library, languages,
# pictures and manuals), not the tests. Extra arguments go to Kelmprog (--simulate A).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    echo "Note: no graphical session here (DISPLAY and WAYLAND_DISPLAY are not set), so the window"
    echo "cannot open; the programs are built anyway. Try: xvfb-run bash scripts/run.sh"
fi
if [ ! -x build/release/run/kelmprog ]; then
    echo "First build of the programs: about 10 minutes on a 2-core machine, a few with a warm"
    echo "compiler cache; later runs rebuild only what changed."
fi
cmake --preset release
cmake --build --preset release --target kelm_programs -j "$(nproc)"
cd build/release/run
exec ./kelmprog "$@"
