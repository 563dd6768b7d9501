# shellcheck shell=bash
# What the commands in this folder share. Sourcing it moves to the repository's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# install_missing [PACKAGE...]: Debian's packages for building and for the sandbox, and those named.
install_missing() {
  local package missing=() as_root=()
  for package in g++ make cmake libssl-dev openssl ca-certificates iproute2 mount "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) =~ (^|$'\n')installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  if ! command -v apt-get >/dev/null; then
    echo "This is not Debian: make sure that you have what it calls ${missing[*]}." >&2
    return 0
  fi
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update >&2
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install --yes --no-install-recommends "${missing[@]}" >&2
}

# build FOLDER [CMAKE_OPTION...]: configures and builds, with all chatter on standard error.
build() {
  cmake -S . -B "$@" >&2
  cmake --build "$1" --parallel "$(nproc)" >&2
}
