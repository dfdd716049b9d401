#!/usr/bin/env bash
# Compiles the Windows version resource, as CMake configured it, with the MinGW resource compiler
# and reads the record back. Use: test_windres.sh WINDRES RESOURCE_FILE VERSION (major.minor.patch)
set -euo pipefail
windres=$1
resource=$2
version=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Without a MinGW C compiler the plain C preprocessor does; the file needs no Windows headers.
"$windres" --preprocessor=cpp -i "$resource" -o "$scratch/zarnit_rc.o"
"$windres" -i "$scratch/zarnit_rc.o" -O rc > "$scratch/readback.rc"

IFS=. read -r major minor patch <<< "$version"
failures=0
for expected in 'LANGUAGE 7, 1' "FILEVERSION $major, $minor, $patch, 0" 'PRODUCTVERSION 1, 0, 0, 0' \
    'VALUE "FileDescription", "Konvertiert Bilder zu Datenarrays"' 'VALUE "ProductName", "Zarnit"' \
    'VALUE "InternalName", "zarnit"' "VALUE \"FileVersion\", \"$version.0\"" 'VALUE "ProductVersion", "1.0.0.0"' \
    'VALUE "Translation", 0x407, 1252' 'RT_ICON' 'RT_GROUP_ICON'; do
    grep -qF "$expected" "$scratch/readback.rc" && echo "ok: $expected" ||
        { echo "MISSING: $expected"; failures=$((failures + 1)); }
done
echo "$failures problems"
[ "$failures" -eq 0 ]
