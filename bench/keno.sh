#!/usr/bin/env bash
# Runs the keno-sized benchmarks, each case in a process of its own so that its peak memory is its
# own, with 5 repetitions, and prints the median time and the peak memory of every case:
#     bench/keno.sh [BUILD_DIR]        (default: build; needs -DLOTTO_BUILD_BENCH=ON)
# The databases are made first when missing (below BUILD_DIR/bench/bench-data, about 40 s).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench=$build/bench/keno_bench
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"
"$bench" --make-databases
for positions in 20 7; do
  for case in TirageScanCApi DrawTableOpen WindowStart; do
    "$bench" --benchmark_filter="^$case/positions:$positions\$" --benchmark_repetitions=5 \
      --benchmark_report_aggregates_only=true 2>/dev/null | awk -v c="$case/$positions" '
        /_median/ { for (i = 1; i <= NF; i++) if ($i ~ /^peak_MB=/) peak = substr($i, 9); time = $2 }
        END { printf "%-22s %8s ms  peak %s MB\n", c, time, peak }'
  done
done
