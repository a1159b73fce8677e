# A throw-away PostgreSQL server on loopback for tests and benchmarks; sourced.
# start_pg sets TALVORA_TEST_PG; the server and its folder go away when the shell exits.

start_pg() {
  pg_bin=$(pg_bindir)
  pg_dir=$(mktemp -d /tmp/talvora-pg.XXXXXX)
  pg_port=${TALVORA_PG_PORT:-55432}
  trap stop_pg EXIT
  pg_init "$pg_dir"
  pg_start "$pg_dir" "$pg_port" 127.0.0.1
  export TALVORA_TEST_PG="host=127.0.0.1 port=$pg_port user=talvora"
}

pg_bindir() {
  ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1
}

# A new cluster in FOLDER/data, user talvora, trusted.
pg_init() {
  [ "$(id -u)" -eq 0 ] && chown postgres "$1"
  run_pg "$(pg_bindir)/initdb" -D "$1/data" -U talvora --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
}

# Starts the cluster of FOLDER on PORT, its socket in FOLDER, listening on ADDRESSES (none: socket only).
pg_start() {
  run_pg "$(pg_bindir)/pg_ctl" -D "$1/data" -l "$1/log" -w \
    -o "-p $2 -k $1 -c listen_addresses=$3 -c fsync=off" start >/dev/null
}

run_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_pg() {
  run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
