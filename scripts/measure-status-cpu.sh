#!/usr/bin/env bash
# Real-time CPU check of the live status page: builds the release flavour, then runs the
# variant I status page against kelmsim on a pseudo-terminal for a minute (or the
# seconds given) and prints the program's CPU while idle between polling cycles.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_status_page_cpu -j "$(nproc)"
exec env KELM_RUN_DIR="$PWD/build/release/run" build/release/bench/bench_status_page_cpu "$seconds"
