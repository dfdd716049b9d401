#!/usr/bin/env bash
# Start-up of the window program against a bare Qt Widgets program with one window (built here),
# each from exec until openbox under Xvfb manages its windows (both of Zarnit's), timed by
# hyperfine in one run. Prints both medians and their ratio.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
bench/bench-tools.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build --target zarnit > /dev/null

source scripts/xvfb-session.sh 97
# The session's scratch folder goes when the script ends.
work=$xvfb_runtime
cat > "$work/bare.cpp" <<'PROGRAM'
#include <QApplication>
#include <QWidget>
int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(713, 597);
    window.show();
    return application.exec();
}
PROGRAM
g++ -O2 -fPIC -std=c++17 "$work/bare.cpp" -o "$work/bare" $(pkg-config --cflags --libs Qt6Widgets)
g++ -O2 -std=c++17 bench/wait-managed.cpp -o "$work/wait-managed" $(pkg-config --cflags --libs xcb)
watch=$work/wait-managed

# Each run starts once the previous run's windows are gone. The watcher itself (connecting to the
# display, starting the program) is timed alone too and taken off both: the ratio is between the
# programs, from exec until their windows are managed. hyperfine times one command's runs after
# the other's, so the three take turns in rounds of 8 runs, and a slow spell of the machine falls
# on all of them; the figures are the medians of the rounds' medians.
rounds=5
for ((round = 1; round <= rounds; ++round)); do
    hyperfine --shell=none --warmup 2 --runs 8 --prepare "$watch 0" --export-csv "$work/round$round.csv" \
        --command-name "watcher alone" "$watch 0 true" \
        --command-name "bare Qt Widgets, one window" "$watch 1 $work/bare" \
        --command-name "zarnit, both windows" "$watch 2 build/zarnit" > "$work/round$round.log"
done

# The median is the fifth field from the end of a command's row.
median_of_rounds() {
    for ((round = 1; round <= rounds; ++round)); do
        awk -F, -v row="$1" 'NR == row + 1 { print $(NF - 4) * 1000 }' "$work/round$round.csv"
    done | sort -n | awk '{ value[NR] = $1 } END { print value[int((NR + 1) / 2)] }'
}
watcher=$(median_of_rounds 1)
bare=$(median_of_rounds 2)
zarnit=$(median_of_rounds 3)
awk -v watcher="$watcher" -v bare="$bare" -v zarnit="$zarnit" -v rounds="$rounds" 'BEGIN {
    printf "medians of %d rounds of 8 runs each\n", rounds
    printf "median watcher alone     %7.1f ms\n", watcher
    printf "median bare Qt Widgets   %7.1f ms (%.1f ms without the watcher)\n", bare, bare - watcher
    printf "median zarnit            %7.1f ms (%.1f ms without the watcher)\n", zarnit, zarnit - watcher
    printf "ratio                    %7.2f (goal: at most 1.25; with the watcher %.2f)\n",
           (zarnit - watcher) / (bare - watcher), zarnit / bare
}'
