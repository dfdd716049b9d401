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

# The watcher itself (a shell, xprop) is timed alone too and taken off both: the ratio is between
# the programs, from exec until their windows are managed.
hyperfine --warmup 3 --runs 40 --export-csv "$work/startup.csv" \
    --command-name "watcher alone" "bench/wait-managed.sh 0 true" \
    --command-name "bare Qt Widgets, one window" "bench/wait-managed.sh 1 $work/bare" \
    --command-name "zarnit, both windows" "bench/wait-managed.sh 2 build/zarnit" > "$work/startup.log"

awk -F, 'NR == 2 { watcher = $(NF - 4) * 1000 } NR == 3 { bare = $(NF - 4) * 1000 }
         NR == 4 { zarnit = $(NF - 4) * 1000 } END {
    printf "median watcher alone     %7.1f ms\n", watcher
    printf "median bare Qt Widgets   %7.1f ms (%.1f ms without the watcher)\n", bare, bare - watcher
    printf "median zarnit            %7.1f ms (%.1f ms without the watcher)\n", zarnit, zarnit - watcher
    printf "ratio                    %7.2f (goal: at most 1.25; with the watcher %.2f)\n",
           (zarnit - watcher) / (bare - watcher), zarnit / bare
}' "$work/startup.csv"
