#!/usr/bin/env bash
# Times the typical searches of searches.sql against the scale data set.
#
#   benchmarks/sql/time_searches.sh [DIR [PORT]]
#
# Starts (or reuses) the private MariaDB of load_large.sh in DIR on PORT
# (default /tmp/qz-bench-sql, 33399), loads the data set when it is not there
# yet (a few minutes the first time), runs every statement of searches.sql
# once to warm the caches and then RUNS times (default 5), and prints one
# table line per statement: median, fastest and slowest time in ms, rows
# returned, label. A server this script started is stopped at the end; one
# that was already running is left running.
#
# The time is the server's: the statement's duration in the session profile,
# from parsing to the last row handed to the client, which reads every row
# (as the program's grids do). Client start-up is not in it.
#
# Environment: RUNS; ONLY=text keeps the statements whose label contains text;
# QZ_BENCH_* as for load_large.sh.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../../scripts/lib.sh
source "$here/../../scripts/lib.sh"

dir="${1:-/tmp/qz-bench-sql}"
port="${2:-33399}"
runs="${RUNS:-5}"
only="${ONLY:-}"
# The session profile keeps at most 100 statements: the warm-up and RUNS runs.
[[ "$runs" =~ ^[1-9][0-9]?$ ]] || { log "RUNS must be a number from 1 to 99"; exit 2; }

mkdir -p "$dir"
dir="$(cd "$dir" && pwd)"
started=no
if ! db_running "$dir"; then
  started=yes
fi
stop_ours() {
  if [ "$started" = yes ]; then
    db_stop "$dir"
  fi
}
trap stop_ours EXIT

"$here/load_large.sh" "$dir" "$port" >&2

client() { db_sql "$dir" qz_bench --batch --skip-column-names "$@"; }

# ---- what was measured ---------------------------------------------------------
version="$(client -e 'SELECT VERSION()')"
pool="$(client -e 'SELECT @@innodb_buffer_pool_size DIV 1048576')"
sizes="$(client -e "SELECT CONCAT_WS(', ',
  CONCAT((SELECT COUNT(*) FROM cliente), ' cliente'), CONCAT((SELECT COUNT(*) FROM servico), ' servico'),
  CONCAT((SELECT COUNT(*) FROM servico_boleto), ' servico_boleto'),
  CONCAT((SELECT COUNT(*) FROM servico_exisgencia), ' servico_exisgencia'),
  CONCAT((SELECT COUNT(*) FROM prefeitura), ' prefeitura'))")"
cpu="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
echo "Searches of searches.sql, $(date -u '+%Y-%m-%d'), $(nproc) cores ($cpu), MariaDB $version,"
echo "InnoDB buffer pool ${pool} MB; data: $sizes."
echo "Load average before: $(cut -d' ' -f1-3 /proc/loadavg) (other work on the machine disturbs the figures)."
echo "Median of $runs runs after one warm-up run; times in ms, server side, all rows read."
echo
echo "| median | min | max | rows | search |"
echo "|---:|---:|---:|---:|---|"

# ---- one statement ---------------------------------------------------------------
time_one() { # label, statement
  local label="$1" statement="$2" err line
  err="$(mktemp)"
  # The rows go straight to awk, which counts them (the emptied locator sends
  # 200 000 rows per run).
  if line="$({
      echo "SET profiling_history_size = 100; SET profiling = 1;"
      local _
      for _ in $(seq 0 "$runs"); do
        printf '%s\n' "$statement"
      done
      echo "SET profiling = 0;"
      echo "SELECT '#T', QUERY_ID, SUM(DURATION) FROM information_schema.PROFILING GROUP BY QUERY_ID ORDER BY QUERY_ID;"
    } | client 2>"$err" | awk -F'\t' -v runs="$runs" -v label="$label" '
      $1 == "#T" { if ($2 > 1) t[++n] = $3 * 1000; next }   # query 1 is the warm-up
      { rows++ }
      END {
        if (n != runs) { printf "| ? | ? | ? | ? | %s (profile incomplete) |\n", label; exit }
        # insertion sort: a handful of values
        for (i = 2; i <= n; i++) { v = t[i]; for (j = i - 1; j >= 1 && t[j] > v; j--) t[j + 1] = t[j]; t[j + 1] = v }
        med = (n % 2) ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
        printf "| %.1f | %.1f | %.1f | %d | %s |\n", med, t[1], t[n], rows / (runs + 1), label
      }')"; then
    echo "$line"
  else
    printf '| error | | | | %s: %s |\n' "$label" "$(tr '\n' ' ' <"$err")"
  fi
  rm -f "$err"
}

# ---- searches.sql: a "-- label" line, then the statement up to a line ending in ";"
label=""
statement=""
while IFS= read -r line || [ -n "$line" ]; do
  case "$line" in
    "--"*)
      if [ -z "$statement" ] && [[ "$line" == "-- "* ]]; then label="${line#-- }"; fi ;;
    "") ;;
    *)
      statement+="$line"$'\n'
      if [[ "$line" == *";" ]]; then
        if [ -n "$label" ] && [[ "$label" == *"$only"* ]]; then
          time_one "$label" "$statement"
        fi
        statement=""
        label=""
      fi ;;
  esac
done <"$here/searches.sql"
