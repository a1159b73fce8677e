# A throw-away PostgreSQL server on loopback for tests and benchmarks; sourced.
# start_pg sets TALVORA_TEST_PG; the server and its folder go away when the shell exits.

start_pg() {
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  pg_dir=$(mktemp -d /tmp/talvora-pg.XXXXXX)
  pg_port=${TALVORA_PG_PORT:-55432}
  [ "$(id -u)" -eq 0 ] && chown postgres "$pg_dir"
  trap stop_pg EXIT
  run_pg "$pg_bin/initdb" -D "$pg_dir/data" -U talvora --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w \
    -o "-p $pg_port -k $pg_dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
  export TALVORA_TEST_PG="host=127.0.0.1 port=$pg_port user=talvora"
}

run_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_pg() {
  run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
