#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running or testing Zarnit needs and that are
# missing. Quick and silent when everything is there already.
set -euo pipefail

packages=(
    cmake ninja-build gcc g++ python3 pkg-config libspng-dev libgif-dev libfontconfig-dev libfreetype-dev
    qt6-base-dev qt6-svg-dev qt6-serialport-dev qt6-qpa-plugins qt6-image-formats-plugins qt6-translations-l10n
    libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev
    fonts-liberation2 fonts-dejavu-core fonts-terminus-otb fonts-spleen xfonts-terminus pcf2bdf
    xvfb openbox xdotool xclip
    dpkg-dev appstream binutils-mingw-w64-x86-64
    gcc-avr avr-libc arduino-core-avr arduino-builder simavr libsimavr-dev
)

missing=()
for package in "${packages[@]}"; do
    if [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: run as root (or install them yourself): apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has empty package lists; refresh them before installing anything.
if ! apt-get update -qq || ! apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    echo "install-deps: could not install: ${missing[*]}" >&2
    exit 1
fi
