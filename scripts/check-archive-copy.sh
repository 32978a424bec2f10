#!/usr/bin/env bash
# Moves an archive of many customers from SQLite to a throw-away PostgreSQL server and
# back with `kelmctl archive copy`, then compares `kelmctl customers export` of every
# customer on all three archives. Prints the counts and times; exit 0 when every export
# is alike.
#   scripts/check-archive-copy.sh [COUNT] [RUN_FOLDER]
# COUNT defaults to 1000; RUN_FOLDER to build/release/run (it holds kelmctl and LANGUAGE/).
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-1000}
run=$(realpath "${2:-build/release/run}")
kelmctl="$run/kelmctl"
[ -x "$kelmctl" ] || { echo "no $kelmctl: build first" >&2; exit 2; }

work=$(mktemp -d /tmp/kelm-copy-check-XXXXXX)
server="$work/pg"
cleanup() {
    bash tests/archive/pg_test_server.sh stop "$server" >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
KELM_REQUIRE_PG=1 bash tests/archive/pg_test_server.sh start "$server"
uri=$(cat "$server/uri")

mkdir -p "$work/start" "$work/A" "$work/B"
cp -r "$run/LANGUAGE" "$work/start/"
# One settings folder per archive: the data folders A and B, and the server.
settings() { # name, DataPath, Archive
    mkdir -p "$work/cfg-$1"
    printf '[Miscellaneous]\nDataPath=%s\nArchive="%s"\n' "$2" "$3" >"$work/cfg-$1/Kelm.conf"
}
settings A "$work/A" ""
settings B "$work/B" ""
settings PG "$work/A" "$uri"
on() { # archive, kelmctl arguments...
    local cfg=$1
    shift
    (cd "$work/start" && XDG_CONFIG_HOME="$work/cfg-$cfg" HOME="$work" "$kelmctl" "$@")
}

# Customers of both variants, each with its own texts (some beyond ASCII), numbers and note.
image_a=$(on A image defaults --variant A)
image_i=$(on A image defaults --variant I)
start=$(date +%s.%N)
for ((n = 1; n <= count; n++)); do
    if ((n % 3)); then image=$image_i tipo=22; else image=$image_a tipo=21; fi
    image=$(sed "0,/\"Numero\": \"\"/s//\"Numero\": \"+39 333 $n\"/" <<<"$image")
    printf '{"Customer": {"SerialCli": 0, "Nome": "Cliente %d à", "Indirizzo": "Via Roma %d", "Comune": "Città %d",
      "Telefono": "02 %d", "TelCentrale": "+39333%07d", "TipoCentrale": %d, "DescrImpianto": "Impianto %d",
      "CodiceCliente": "%04d", "DataUltModifica": "2026-01-02T00:00:00Z", "HasNote": %s, "Rel_firmware": "1.00"},
      "Note": "%s", "Image": %s}' \
        "$n" "$n" "$n" "$n" "$n" "$tipo" "$n" "$((n % 10000))" "$([ $((n % 2)) = 0 ] && echo true || echo false)" \
        "$([ $((n % 2)) = 0 ] && echo "nota $n\\r\\nriga 2" || echo "")" "$image" >"$work/customer.json"
    on A customers import "$work/customer.json" >/dev/null
done
filled=$(date +%s.%N)

on A archive copy --from "sqlite:$work/A" --to "$uri"
there=$(date +%s.%N)
on A archive copy --from "$uri" --to "sqlite:$work/B"
back=$(date +%s.%N)

mapfile -t serials < <(on A customers list | tail -n +2 | cut -f1)
different=0
for serial in "${serials[@]}"; do
    on A customers export "$serial" >"$work/a.json"
    on PG customers export "$serial" >"$work/pg.json"
    on B customers export "$serial" >"$work/b.json"
    if ! cmp -s "$work/a.json" "$work/pg.json" || ! cmp -s "$work/a.json" "$work/b.json"; then
        echo "customer $serial differs" >&2
        different=$((different + 1))
    fi
done
compared=$(date +%s.%N)

printf 'customers: %d stored, %d compared, %d different\n' "$count" "${#serials[@]}" "$different"
awk -v a="$start" -v b="$filled" -v c="$there" -v d="$back" -v e="$compared" 'BEGIN {
    printf "import %.1f s, copy SQLite -> PostgreSQL %.1f s, PostgreSQL -> SQLite %.1f s, 3 exports each %.1f s\n",
        b - a, c - b, d - c, e - d }'
[ "$different" -eq 0 ] && [ "${#serials[@]}" -eq "$count" ]
