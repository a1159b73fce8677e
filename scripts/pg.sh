# A throw-away PostgreSQL server on loopback for tests and benchmarks; sourced.
# start_pg sets TALVORA_TEST_PG; the server and its folder go away when the shell exits.
# The superuser "talvora" signs in without a password; the role "loja" (TALVORA_TEST_PG_LOGIN)
# signs in only with its password (scram-sha-256), as on a store's server.
# `start_pg --auth=scram-sha-256` asks the password of every role, "talvora" included
# (TALVORA_TEST_PG and PGPASSWORD then carry it).

start_pg() {
  pg_auth=trust
  [ "$1" = "--auth=scram-sha-256" ] && pg_auth=scram-sha-256
  pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  pg_dir=$(mktemp -d /tmp/talvora-pg.XXXXXX)
  pg_port=${TALVORA_PG_PORT:-55432}
  pg_password=talvora-teste-$pg_port
  printf '%s\n' "$pg_password" >"$pg_dir/pwfile"
  [ "$(id -u)" -eq 0 ] && chown -R postgres "$pg_dir"
  trap stop_pg EXIT
  run_pg "$pg_bin/initdb" -D "$pg_dir/data" -U talvora --auth=$pg_auth --pwfile="$pg_dir/pwfile" \
    -E UTF8 --locale=C.UTF-8 >/dev/null
  # The first matching line wins: "loja" always needs its password.
  run_pg sh -c "{ echo 'host all loja 127.0.0.1/32 scram-sha-256'; cat '$pg_dir/data/pg_hba.conf'; } \
    >'$pg_dir/hba' && mv '$pg_dir/hba' '$pg_dir/data/pg_hba.conf'"
  run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -l "$pg_dir/log" -w \
    -o "-p $pg_port -k $pg_dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
  PGPASSWORD=$pg_password run_pg psql -q -h "$pg_dir" -p "$pg_port" -U talvora -d postgres \
    -c "create role loja login createdb password '$pg_password'" >/dev/null
  export TALVORA_TEST_PG="host=127.0.0.1 port=$pg_port user=talvora"
  if [ "$pg_auth" != trust ]; then
    TALVORA_TEST_PG="$TALVORA_TEST_PG password=$pg_password"
    # Workstations the tests make keep no password: they take it from here.
    export PGPASSWORD=$pg_password
  fi
  export TALVORA_TEST_PG_LOGIN="user=loja password=$pg_password"
}

run_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_pg() {
  run_pg "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
