#!/usr/bin/env bash
# Installs what the comparison scripts in bench/ need and nothing else needs: hyperfine, netpbm
# and ImageMagick for the command line, the XCB headers for the start-up's window watcher. Quick
# when all are there.
set -euo pipefail
missing=()
for package in hyperfine netpbm imagemagick libxcb1-dev "$@"; do
    if [ "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null)" != "install ok installed" ]; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
    echo "bench-tools: run as root (or install them yourself): apt-get install ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
