#!/usr/bin/env bash
# Builds the .deb from the build tree, unpacks it into a scratch folder and checks that the files
# stand where a desktop looks for them, that the package depends on the Qt, FreeType and fontconfig
# runtimes and that it recommends the pixel font Spleen.
# Use: test_deb.sh BUILD_DIR VERSION (major.minor.patch)
set -euo pipefail
build_dir=$1
version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack --config "$build_dir/CPackConfig.cmake" -B "$scratch/out" > "$scratch/cpack.log" || {
    cat "$scratch/cpack.log"
    exit 1
}
deb=$(ls "$scratch"/out/zarnit_*.deb)
dpkg-deb -x "$deb" "$scratch/root"

failures=0
expect_file() {
    if [ -s "$scratch/root/$1" ]; then echo "ok: $1"; else echo "MISSING: $1"; failures=$((failures + 1)); fi
}
expect_file usr/bin/zarnit
expect_file usr/bin/zarnit-convert
expect_file usr/share/man/man1/zarnit-convert.1.gz
expect_file usr/share/applications/de.zarnit.Zarnit.desktop
expect_file usr/share/metainfo/de.zarnit.Zarnit.metainfo.xml
expect_file usr/share/icons/hicolor/scalable/apps/zarnit.svg
for size in 16 32 48 64 128 256; do
    expect_file "usr/share/icons/hicolor/${size}x${size}/apps/zarnit.png"
done
for program in zarnit zarnit-convert; do
    [ -x "$scratch/root/usr/bin/$program" ] || { echo "NOT EXECUTABLE: usr/bin/$program"; failures=$((failures + 1)); }
done
# The command line stands on its own: no Qt library comes with it.
if ldd "$scratch/root/usr/bin/zarnit-convert" | grep -qi 'libqt'; then
    echo "zarnit-convert LINKS QT"; failures=$((failures + 1))
else
    echo "ok: zarnit-convert links no Qt"
fi
# The manual page reads without a warning.
if command -v groff > /dev/null; then
    warnings=$(zcat "$scratch/root/usr/share/man/man1/zarnit-convert.1.gz" | groff -k -man -Tutf8 -ww -z 2>&1)
    [ -z "$warnings" ] && echo "ok: the manual page reads cleanly" ||
        { echo "MANUAL PAGE WARNINGS: $warnings"; failures=$((failures + 1)); }
fi

# Every place that tells the version tells the one CMake was given.
expect_version() {
    if [[ "$2" == *"$3"* ]]; then echo "ok: $1 tells $3"; else echo "WRONG VERSION in $1: $2"; failures=$((failures + 1)); fi
}
expect_version "the package" "$(dpkg-deb -f "$deb" Version)" "$version"
expect_version "zarnit-convert --version" "$("$scratch/root/usr/bin/zarnit-convert" --version)" "zarnit-convert $version"
expect_version "the manual page" "$(zcat "$scratch/root/usr/share/man/man1/zarnit-convert.1.gz" | head -1)" "\"zarnit-convert $version\""
expect_version "the AppStream record" "$(grep '<release ' "$scratch/root/usr/share/metainfo/de.zarnit.Zarnit.metainfo.xml")" \
    "version=\"${version%.*}\""
expect_version "the window's title" "$(strings "$scratch/root/usr/bin/zarnit" | grep -m1 '^Zarnit V')" "Zarnit V${version%.*}"

desktop="$scratch/root/usr/share/applications/de.zarnit.Zarnit.desktop"
# A file manager offers Zarnit for the images it opens.
for type in image/png image/bmp image/x-portable-bitmap image/x-xbitmap image/tiff image/webp; do
    [[ "$(grep '^MimeType=' "$desktop")" == *"=$type;"* || "$(grep '^MimeType=' "$desktop")" == *";$type;"* ]] &&
        echo "ok: desktop entry opens $type" || { echo "DESKTOP ENTRY LACKS TYPE: $type"; failures=$((failures + 1)); }
done
if command -v desktop-file-validate > /dev/null; then
    desktop-file-validate "$desktop" || failures=$((failures + 1))
fi
for line in "Exec=zarnit %f" "Icon=zarnit" "Categories=Graphics;Development;" "Comment=Konvertiert Bilder zu Datenarrays"; do
    grep -qxF "$line" "$desktop" && echo "ok: desktop entry has $line" ||
        { echo "DESKTOP ENTRY LACKS: $line"; failures=$((failures + 1)); }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins libqt6svg6 qt6-image-formats-plugins libqt6serialport6 libspng0 libgif7 \
    libfreetype6 libfontconfig1; do
    # matched against the field already read: grep -q on a pipe may close it early under pipefail
    [[ ", $depends," == *", $package"[\ ,]* ]] && echo "ok: depends on $package" ||
        { echo "NO DEPENDENCY ON: $package"; failures=$((failures + 1)); }
done

recommends=$(dpkg-deb -f "$deb" Recommends)
[[ ", $recommends," == *", fonts-spleen"[\ ,]* ]] && echo "ok: recommends fonts-spleen" ||
    { echo "DOES NOT RECOMMEND: fonts-spleen"; failures=$((failures + 1)); }

if command -v appstreamcli > /dev/null; then
    appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/de.zarnit.Zarnit.metainfo.xml" ||
        failures=$((failures + 1))
fi

echo "$failures problems"
[ "$failures" -eq 0 ]
