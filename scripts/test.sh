#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# The archive's tests on PostgreSQL start their own throw-away server: here they must run,
# not be skipped for want of the server programs.
export KELM_REQUIRE_PG=1
cmake --preset debug
cmake --build --preset debug -j "$(nproc)"
ctest --preset debug -j "$(nproc)"
