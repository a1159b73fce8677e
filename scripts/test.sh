#!/usr/bin/env bash
# Installs what is missing, builds, starts a throw-away PostgreSQL server on loopback and
# runs every test (SQLite and PostgreSQL alike). Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/pg.sh
install_deps
# In CI a new compiler warning fails the build.
build_talvora -DTALVORA_WERROR="$([ -n "${CI:-}" ] && echo ON || echo OFF)"
start_pg
ctest --test-dir build --output-on-failure -j2 "$@"
