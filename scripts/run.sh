#!/usr/bin/env bash
# Installs what is missing, builds the programs and starts Kelmprog in its run folder.
# Extra arguments go to Kelmprog (for example: --simulate A).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
cd build/release/run
exec ./kelmprog "$@"
