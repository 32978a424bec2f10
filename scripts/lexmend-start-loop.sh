#!/usr/bin/env bash
# Starts Lexmend's window again and again on a virtual display, drives it through one
# of a few short paths (close at once, close after a while, the manual, the manual
# opened and closed at once, the About box, an origin opened, a kill at a random
# moment) and keeps the output of every start that ends badly. Meant for a build with
# the address, undefined-behaviour or thread sanitizer; busy loops beside it stand in
# for a loaded machine.
#
#   [PATHS="manual-quick kill"] scripts/lexmend-start-loop.sh RUN_DIR [STARTS] [BUSY_LOOPS]
#
# RUN_DIR is a build's run folder (for example build/asan/run, with the targets lexmend,
# kelm_run_language and kelm_run_assets built); PATHS limits the paths taken. Needs
# Xvfb and xdotool (not installed by install-deps.sh: apt-get install xvfb xdotool).
set -uo pipefail
run_dir=$(cd "${1:?run folder, e.g. build/asan/run}" && pwd)
starts=${2:-100}
busy=${3:-2}
logs=$(mktemp -d /tmp/lexmend-start-loop.XXXXXX)
repo=$(cd "$(dirname "$0")/.." && pwd)

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-suppressions=$repo/tests/tsan.supp}
export QT_QPA_PLATFORM=xcb

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; }
trap cleanup EXIT

# Xvfb writes its display number to the descriptor once it accepts clients.
exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
pids+=($!)
read -r -t 30 number <&3 || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$number"
for ((i = 0; i < busy; ++i)); do
    nice -n 10 bash -c 'while :; do :; done' &
    pids+=($!)
done

# The first window whose title matches, or nothing after a few seconds.
window() { timeout "${2:-20}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }
press() { xdotool windowfocus --sync "$1" 2>/dev/null; xdotool key --clearmodifiers "${@:2}" 2>/dev/null; }
pause() { sleep "0.$((RANDOM % 10))$((RANDOM % 10))"; }
alive() { kill -0 "$1" 2>/dev/null && echo 1 || echo 0; }
exit_by_menu() { press "$1" alt+f; sleep 0.2; xdotool key x 2>/dev/null; }

paths=(${PATHS:-close-at-once close-later manual manual-quick about origin kill})
failures=0
cd "$run_dir" || exit 1
for ((n = 1; n <= starts; ++n)); do
    path=${paths[RANDOM % ${#paths[@]}]}
    out="$logs/$n-$path.txt"
    nice -n 10 ./lexmend >"$out" 2>&1 &
    pid=$!
    case $path in
    kill)
        sleep "$((RANDOM % 3)).$((RANDOM % 10))"
        kill -TERM "$pid" 2>/dev/null
        ;;
    *)
        w=$(window Lexmendor)
        [ "$path" = close-at-once ] || pause
        case $path in
        manual)
            press "$w" F1
            m=$(window '\.pdf$')
            pause
            press "$m" Escape
            ;;
        manual-quick)
            # Opened and closed again at once, while its pages are still being drawn.
            for ((k = 0; k < 5; ++k)); do
                press "$w" F1
                press "$(window '\.pdf$')" Escape
            done
            ;;
        about)
            press "$w" alt+h
            sleep 0.2
            xdotool key a 2>/dev/null
            a=$(window '^Lexmend$')
            pause
            press "$a" Escape
            ;;
        origin)
            press "$w" alt+f
            sleep 0.2
            xdotool key o 2>/dev/null
            d=$(window 'Open Origin Language')
            press "$d" Return
            ;;
        esac
        # Whatever is still open (a box about the language just opened, a dialog that
        # missed its key on a busy machine) is sent away, then the window is left by
        # its menu; a start that does not end in time counts as hanging.
        for ((t = 0; t < 15 && $(alive "$pid"); ++t)); do
            other=$(xdotool search --onlyvisible --pid "$pid" --name . 2>/dev/null | grep -vx "$w" | head -1)
            if [ -n "$other" ]; then
                press "$other" Escape
            else
                exit_by_menu "$w"
            fi
            sleep 2
        done
        ;;
    esac
    # A start that hangs is a failure too; it is killed so the loop goes on.
    for ((t = 0; t < 100 && $(alive "$pid"); ++t)); do sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    rc=$?
    expected=0
    [ "$path" = kill ] && expected="0|143"
    if ! [[ $rc =~ ^($expected)$ ]] || grep -q "Sanitizer\|runtime error" "$out"; then
        failures=$((failures + 1))
        echo "start $n ($path): exit $rc, output kept in $out"
    else
        rm -f "$out"
    fi
done
echo "$starts starts, $failures ended badly; logs in $logs"
[ "$failures" -eq 0 ]
