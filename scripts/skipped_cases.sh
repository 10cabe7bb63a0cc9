#!/usr/bin/env bash
# Prints the test cases that GoogleTest skipped in a ctest log (Testing/Temporary/LastTest.log), each
# once with the first line of the reason it gave, and a summary line: scripts/skipped_cases.sh <log>
set -euo pipefail
log=$1
[ -f "$log" ] || { echo "skipped_cases: no log $log" >&2; exit 1; }
awk '
  /^\[ RUN      \] / { reason = ""; take = 0; next }
  /: Skipped$/ { take = 1; next }
  take { reason = $0; take = 0; next }
  /^\[  SKIPPED \] / && $5 ~ /^\(/ {
    if (!($4 in why)) { order[n++] = $4; why[$4] = reason }
  }
  END {
    for (i = 0; i < n; i++) printf "skipped: %s%s\n", order[i], why[order[i]] == "" ? "" : " (" why[order[i]] ")"
    printf "%d test case%s skipped\n", n, n == 1 ? "" : "s"
  }' "$log"
