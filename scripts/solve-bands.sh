#!/usr/bin/env bash
# The "How the curve plays" table of docs/levels.md: runs the solver over the whole range and
# prints, per band of levels (the hard levels apart), the share of tries won and the share of
# the level's shots a won try used.
#   scripts/solve-bands.sh SIM [solve options...]     e.g. scripts/solve-bands.sh build/rel/bin/quillora-sim --seed 7 --tries 2
set -euo pipefail
sim=$1
shift
cd "$(dirname "$0")/.."
hard=$(awk '$1 == "hard" { for (i = 3; i <= NF; ++i) printf "%s ", $i }' data/levels/schedule.txt)
"$sim" solve 0-839 "$@" 2>/dev/null | awk -v hard="$hard" '
BEGIN {
    split("0 10 30 100 200 300 450 600 840", edge, " ")
    bands = 8
    n = split(hard, h, " ")
    for (i = 1; i <= n; ++i) isHard[h[i]] = 1
}
/^level [0-9]+ try / {
    level = $2 + 0
    split($6, s, "[=/ ]")
    b = 0
    if (level in isHard) b = bands + 1
    else for (i = 1; i <= bands; ++i) if (level >= edge[i] && level < edge[i + 1]) b = i
    tries[b]++
    if ($5 == "won") { won[b]++; used[b] += s[2] / s[3] }
}
END {
    print "| Levels | Won | Shots used |"
    print "|---|---|---|"
    for (b = 1; b <= bands + 1; ++b) {
        name = b <= bands ? sprintf("%d–%d", edge[b], edge[b + 1] - 1) : "the 50 hard levels"
        printf "| %s | %.0f %% | %s |\n", name, 100 * won[b] / tries[b], won[b] ? sprintf("%.0f %%", 100 * used[b] / won[b]) : "–"
    }
}'
