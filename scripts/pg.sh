# A throw-away PostgreSQL server on loopback for tests and benchmarks; sourced.
# start_pg sets TALVORA_TEST_PG; the server and its folder go away when the shell exits.
# The superuser "talvora" signs in without a password; the role "loja" (TALVORA_TEST_PG_LOGIN)
# signs in only with its password (scram-sha-256), as on a store's server.
# `start_pg --auth=scram-sha-256` asks the password of every role, "talvora" included
# (TALVORA_TEST_PG and PGPASSWORD then carry it).

start_pg() {
  pg_auth=trust
  [ "${1:-}" = "--auth=scram-sha-256" ] && pg_auth=scram-sha-256
  pg_bin=$(pg_bindir)
  pg_dir=$(mktemp -d /tmp/talvora-pg.XXXXXX)
  pg_port=${TALVORA_PG_PORT:-55432}
  pg_password=talvora-teste-$pg_port
  trap stop_pg EXIT
  pg_init "$pg_dir" "$pg_auth" "$pg_password"
  # The first matching line wins: "loja" always needs its password.
  run_pg sh -c "{ echo 'host all loja 127.0.0.1/32 scram-sha-256'; cat '$pg_dir/data/pg_hba.conf'; } \
    >'$pg_dir/hba' && mv '$pg_dir/hba' '$pg_dir/data/pg_hba.conf'"
  pg_start "$pg_dir" "$pg_port" 127.0.0.1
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

pg_bindir() {
  ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1
}

# A new cluster in FOLDER/data, superuser talvora, signing in as AUTH says (trust when not
# given) with PASSWORD.
pg_init() {
  printf '%s\n' "${3:-talvora}" >"$1/pwfile"
  [ "$(id -u)" -eq 0 ] && chown -R postgres "$1"
  run_pg "$(pg_bindir)/initdb" -D "$1/data" -U talvora --auth="${2:-trust}" --pwfile="$1/pwfile" \
    -E UTF8 --locale=C.UTF-8 >/dev/null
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
