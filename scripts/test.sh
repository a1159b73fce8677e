#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback and
# runs every test (SQLite and PostgreSQL alike). Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/pg.sh
install_deps
# In CI a new compiler warning fails the build. Unity batches: a clean build in far less time.
build_talvora -DTALVORA_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)" -DTALVORA_UNITY=ON
start_pg
# Three at once on two cores: many tests wait on sockets and on the database server.
ctest --test-dir build --output-on-failure -j3 "$@"
