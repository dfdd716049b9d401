#!/usr/bin/env bash
# zarnit-convert against the tools a user would take instead, on one 1000 x 32 PNG, all timed as
# whole processes by hyperfine in one run: netpbm (pngtopnm | pbmtoxbm) and ImageMagick (convert
# to XBM). Then 1000 such files in one call, each file's share set against one netpbm run, an
# animated GIF of 64 frames of 1000 x 32 against netpbm's decoder alone (giftopnm -image=all) and
# ImageMagick, and 60 characters in the pixel font Spleen 16x32 (read as PCF) against netpbm's
# pbmtext (which reads BDF only, so pcf2bdf makes one) | pbmtoxbm. Prints the medians, the ratios
# and the goals.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
bench/bench-tools.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target zarnit-convert > /dev/null
convert_cli=$PWD/build/zarnit-convert/zarnit-convert

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A banner of 1000 columns: stripes and steps, every column different from its neighbours.
{
    for ((x = 0; x < 1000; ++x)); do
        printf 'Data %d,%d,%d,%d\n' $(((x * 37) % 256)) $(((x * 11) % 256)) $(((x * 5 + 3) % 256)) $((x % 256))
    done
} | "$convert_cli" --to-image "$work/banner.png"

# The median is the fifth field from the end: names may hold commas.
median() { awk -F, -v row="$2" 'NR == row + 1 { printf "%.3f", $(NF - 4) * 1000 }' "$1"; }

hyperfine --shell=none --warmup 10 --runs 100 --export-csv "$work/single.csv" \
    --command-name zarnit-convert "$convert_cli $work/banner.png" \
    --command-name "pngtopnm | pbmtoxbm" "sh -c 'pngtopnm $work/banner.png | pbmtoxbm'" \
    --command-name "convert xbm" "convert $work/banner.png xbm:-" > "$work/single.log"

mkdir "$work/many" "$work/out"
for ((i = 0; i < 1000; ++i)); do cp "$work/banner.png" "$work/many/banner$i.png"; done
hyperfine --warmup 2 --runs 10 --export-csv "$work/many.csv" \
    --command-name "zarnit-convert, 1000 files" "$convert_cli -o $work/out $work/many/*.png" > "$work/many.log"

# 64 frames of a banner that moves a column a frame, as Data lines with frame labels, into a GIF.
awk 'BEGIN {
    for (f = 0; f < 64; ++f) {
        printf "Bild%d:\n", f + 1
        for (x = 0; x < 1000; ++x)
            printf "Data %d,%d,%d,%d\n", ((x + f) * 37) % 256, ((x + f) * 11) % 256, ((x + f) * 5 + 3) % 256, (x + f) % 256
    }
}' | "$convert_cli" --to-image "$work/anim.gif"
# Every output goes to /dev/null, and no shell is timed.
hyperfine --shell=none --output=null --warmup 5 --runs 50 --export-csv "$work/anim.csv" \
    --command-name "zarnit-convert anim.gif" "$convert_cli $work/anim.gif" \
    --command-name "giftopnm -image=all" "giftopnm -image=all $work/anim.gif" \
    --command-name "convert anim.gif xbm" "convert $work/anim.gif xbm:-" > "$work/anim.log"

# 60 characters of text in Spleen 16x32, the one font both read: ours from the installed PCF.
spleen=/usr/share/fonts/X11/misc/spleen-16x32.pcf.gz
gzip -dc "$spleen" > "$work/spleen-16x32.pcf"
pcf2bdf -o "$work/spleen-16x32.bdf" "$work/spleen-16x32.pcf"
text="Laufschrift fuer die Anzeige am Bahnsteig 3: Zug nach Koeln."
hyperfine --shell=none --output=null --warmup 10 --runs 100 --export-csv "$work/text.csv" \
    --command-name "zarnit-convert --text" "$convert_cli --text '$text' --font $spleen" \
    --command-name "pbmtext | pbmtoxbm" "sh -c 'pbmtext -font $work/spleen-16x32.bdf \"$text\" | pbmtoxbm'" \
    > "$work/text.log"

ours=$(median "$work/single.csv" 1)
netpbm=$(median "$work/single.csv" 2)
magick=$(median "$work/single.csv" 3)
many=$(median "$work/many.csv" 1)
animation=$(median "$work/anim.csv" 1)
giftopnm=$(median "$work/anim.csv" 2)
animagick=$(median "$work/anim.csv" 3)
lettering=$(median "$work/text.csv" 1)
pbmtext=$(median "$work/text.csv" 2)
awk -v ours="$ours" -v netpbm="$netpbm" -v magick="$magick" -v many="$many" \
    -v animation="$animation" -v giftopnm="$giftopnm" -v animagick="$animagick" \
    -v lettering="$lettering" -v pbmtext="$pbmtext" 'BEGIN {
    printf "median zarnit-convert        %8.3f ms\n", ours
    printf "median pngtopnm | pbmtoxbm   %8.3f ms   ratio %.2f (goal: zarnit-convert no slower, ratio >= 1)\n", netpbm, netpbm / ours
    printf "median convert x.png xbm:-   %8.3f ms   ratio %.1f (goal: at least 20)\n", magick, magick / ours
    printf "median 1000 files in a call  %8.3f ms   %.3f ms per file, %.3f x one netpbm run (goal: at most 0.15)\n", many, many / 1000, many / 1000 / netpbm
    printf "median anim.gif, 64 frames   %8.3f ms\n", animation
    printf "median giftopnm -image=all   %8.3f ms   ratio %.2f (goal: zarnit-convert no slower, ratio >= 1)\n", giftopnm, giftopnm / animation
    printf "median convert anim.gif xbm  %8.3f ms   ratio %.1f (goal: at least 20)\n", animagick, animagick / animation
    printf "median --text, 60 characters %8.3f ms\n", lettering
    printf "median pbmtext | pbmtoxbm    %8.3f ms   ratio %.2f\n", pbmtext, pbmtext / lettering
}'
