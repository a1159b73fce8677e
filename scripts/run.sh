#!/usr/bin/env bash
# Installs what is missing, builds, makes a demo store in ./demo when there is none, and
# starts the program in it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
install_deps
build_talvora
if [ ! -f demo/dblocal.db ]; then
  ./build/talvora-cli init --demo --workdir demo
fi
cd demo
exec ../build/talvora "$@"
