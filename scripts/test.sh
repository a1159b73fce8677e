#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback and
# runs every test (SQLite and PostgreSQL alike). Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/pg.sh
install_deps
build_talvora
start_pg
ctest --test-dir build --output-on-failure -j2 "$@"
