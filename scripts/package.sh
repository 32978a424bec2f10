#!/usr/bin/env bash
# Installs what is missing, builds what an installation holds in the release build (the
# one scripts/run.sh uses; no tests) and packs it as build/package/kelm_<version>_<arch>.deb.
# lintian then checks the package: any error or warning fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release --target kelm_installed -j "$(nproc)"
rm -f build/package/kelm_*.deb
cpack --config build/release/CPackConfig.cmake -B build/package
deb=$(ls build/package/kelm_*.deb)
lintian --fail-on error,warning "$deb"
echo "Package: $deb"
echo "Install it with: sudo apt install ./$deb"
