#!/usr/bin/env bash
# A throw-away PostgreSQL server for the archive tests: data, log and Unix socket all in
# DIR, no TCP port. Its URI is written to DIR/uri once it answers.
#   pg_test_server.sh start DIR    (an old server in DIR is stopped and wiped first)
#   pg_test_server.sh stop DIR
# KELM_PG_DURABLE=1 keeps the server's usual durability (for benchmarks); otherwise its
# data is throw-away and nothing is synced to disk.
# Without the server programs it says so and ends with 0, so the tests on PostgreSQL
# skip; with KELM_REQUIRE_PG=1 (CI) that is a failure instead. initdb refuses to run as
# root, so as root the server runs as the user postgres, which the package creates.
set -euo pipefail
action=${1:?start or stop}
dir=${2:?folder}

find_bindir() {
    if command -v initdb >/dev/null 2>&1; then
        dirname "$(command -v initdb)"
        return
    fi
    local found
    found=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -n "$found" ] && [ -x "$found/initdb" ] && echo "$found"
}

as_server_user() {
    if [ "$(id -u)" -eq 0 ]; then
        if command -v runuser >/dev/null 2>&1; then
            runuser -u postgres -- "$@"
        else
            setpriv --reuid=postgres --regid=postgres --init-groups -- "$@"
        fi
    else
        "$@"
    fi
}

unavailable() {
    echo "pg_test_server: $1" >&2
    if [ "${KELM_REQUIRE_PG:-0}" = "1" ]; then
        exit 1
    fi
    echo "pg_test_server: the tests on PostgreSQL will be skipped" >&2
    exit 0
}

stop_server() {
    local bindir=$1
    if [ -n "$bindir" ] && [ -f "$dir/data/postmaster.pid" ]; then
        as_server_user "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$dir"
}

bindir=$(find_bindir || true)
case "$action" in
stop)
    stop_server "$bindir"
    ;;
start)
    stop_server "$bindir"
    [ -n "$bindir" ] || unavailable "no PostgreSQL server programs (install postgresql)"
    if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
        unavailable "running as root and there is no user postgres to run the server as"
    fi
    mkdir -p "$dir"
    chmod 755 "$dir"
    [ "$(id -u)" -ne 0 ] || chown postgres: "$dir"
    # The server's user may not enter the folder we were started in (root's home, say).
    cd "$dir"
    as_server_user "$bindir/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 --locale=C --no-sync \
        >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
    options="-c listen_addresses='' -c unix_socket_directories='$dir' -c max_connections=60"
    if [ "${KELM_PG_DURABLE:-0}" != "1" ]; then
        # Throw-away data: nothing needs to survive a crash of the machine.
        options="$options -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
    fi
    as_server_user "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 -o "$options" \
        start >/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    echo "postgresql:///postgres?host=$dir&port=5432&user=postgres" >"$dir/uri"
    ;;
*)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
