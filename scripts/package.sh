#!/usr/bin/env bash
# Installs what is missing, builds the release programs and packs them as a .deb
# (build/package/kelm_<version>_<arch>.deb), installable with apt install ./kelm_*.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset package
cmake --build --preset package -j "$(nproc)"
cd build/package
cpack -G DEB
