#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build the plug-in and run its tests.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

packages=(
  g++-mingw-w64-x86-64-posix   # cross compiler, Windows headers and import libraries
  wine64                       # runs the Windows test programs
  xvfb xauth                   # a display for the editor window
  fonts-dejavu-core            # an installed family to map "Segoe UI" to
  cmake googletest             # build driver and test framework sources
  time                         # a render's peak memory, measured by the tests
  locales                      # locale sources: the tests make a Latin-1 locale of their own
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ "${#missing[@]}" -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
