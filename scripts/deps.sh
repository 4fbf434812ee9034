#!/usr/bin/env bash
# Installs what building, running and testing KOR Section needs on Debian 12.
# Runs apt-get only for packages that are missing (as root, or through sudo).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  clang libfuzzer-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libcli11-dev nlohmann-json3-dev libxlsxwriter-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth desktop-file-utils
  fonts-liberation fonts-dejavu-core fonts-comic-neue
  poppler-utils python3 python3-ezdxf python3-openpyxl
  parallel strace
  locales
)

# Decimal-comma locales the writers are tested under.
LOCALES=(de_DE.UTF-8 fr_FR.UTF-8)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Generates the locales that are not there yet ("de_DE.UTF-8" is listed by
# `locale -a` as "de_DE.utf8").
generate=0
for l in "${LOCALES[@]}"; do
  listed="${l%.UTF-8}.utf8"
  if ! locale -a 2>/dev/null | grep -qx "$listed"; then
    $SUDO sed -i "s/^# *\($l UTF-8\)$/\1/" /etc/locale.gen
    grep -qx "$l UTF-8" /etc/locale.gen || echo "$l UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    generate=1
  fi
done
if [ $generate -eq 1 ]; then
  $SUDO locale-gen
fi
