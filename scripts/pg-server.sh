#!/bin/bash
# A PostgreSQL server of one test's own, reached only through the Unix socket in FOLDER (port
# 5432), so the test can stop and start it without disturbing the shared test server.
#   pg-server.sh init|start|stop FOLDER
set -e
. "$(dirname "$0")/pg.sh"
case $1 in
  init) pg_init "$2" ;;
  start) pg_start "$2" 5432 "''" ;;
  stop) run_pg "$(pg_bindir)/pg_ctl" -D "$2/data" -m fast -w stop >/dev/null ;;
  *) echo "uso: $0 init|start|stop PASTA" >&2; exit 1 ;;
esac
