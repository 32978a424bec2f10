#!/usr/bin/env bash
# A standard AT client against kelmsim: gammu (Debian package gammu) identifies a variant A
# communicator's module, watches it (--monitor 1) and reads its messages (getallsms, whose
# start-up sets AT+CFUN=1), through a pseudo-terminal as through a serial port.
# Usage: check-at-client.sh [RUN_DIR]   (default build/debug/run); prints gammu's answers
# and the commands it sent with kelmsim's replies.
set -euo pipefail
run_dir="${1:-build/debug/run}"
work="$(mktemp -d)"
trap 'kill "$sim_pid" 2>/dev/null || true; rm -rf "$work"' EXIT

"$run_dir/kelmsim" --variant A --firmware 1.12 > "$work/sim.out" &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
device="$(head -1 "$work/sim.out")"
printf '[gammu]\ndevice = %s\nconnection = at\nlogfile = %s\nlogformat = textall\n' \
    "$device" "$work/gammu.log" > "$work/gammurc"

for command in --identify "--monitor 1" getallsms; do
    echo "== gammu $command"
    # shellcheck disable=SC2086
    timeout 60 gammu -c "$work/gammurc" $command
    echo "-- commands and replies:"
    grep -E '^[123] "' "$work/gammu.log" | sed 's/^1 /> /; s/^[23] /< /'
done
