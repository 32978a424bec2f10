#!/usr/bin/env bash
# Real-time check of a pulled cable: builds the release flavour, then runs the window on
# kelmsim reached through a link (as /dev/serial/by-id/ names an adapter), pulls the cable
# while it polls (variant A) and while the status page watches (variant I), and prints how
# soon the loss shows, the program's CPU over the following seconds (10 by default, or the
# seconds given) and how soon it answers again after the replug. Fails from 5 % of a core.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-10}"
cmake --preset release >/dev/null
cmake --build --preset release --target bench_unplug_cpu -j "$(nproc)"
exec build/release/bench/bench_unplug_cpu "$seconds" --run-dir "$PWD/build/release/run"
