# Debian packages the build, the tests and the program need; installs only what is missing.
# Sourced by run.sh and test.sh.

talvora_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6sql6-psql libgl-dev qt6-translations-l10n
  libsqlite3-dev libpugixml-dev libxmlsec1-dev zlib1g-dev
  libcups2-dev cups-daemon cups-client
  libzint-dev fonts-liberation poppler-utils zbar-tools
  postgresql openssl
  clang libclang-rt-14-dev
)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_deps() {
  local missing=()
  for p in "${talvora_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# Extra arguments go to cmake's configure step (-DTALVORA_BENCH=ON, …).
build_talvora() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  cmake --build build
}
