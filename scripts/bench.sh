#!/usr/bin/env bash
# Builds and runs the benchmarks on SQLite and on a throw-away PostgreSQL server.
# With arguments, runs only the named benchmarks (bench_import, …).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/pg.sh
install_deps
build_talvora -DTALVORA_BENCH=ON
start_pg
benches=("$@")
[ ${#benches[@]} -gt 0 ] || benches=($(cd build/bench && ls bench_* | grep -v '\.' ))
for b in "${benches[@]}"; do
  echo "== $b"
  "./build/bench/$b"
done
