#!/usr/bin/env bash
# Installs what is missing, builds the release programs and packs them as a .deb
# (build/release/kelm_<version>_<arch>.deb), installable with apt install ./kelm_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
cd build/release
cpack -G DEB
