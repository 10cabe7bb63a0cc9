#!/usr/bin/env bash
# Installs what is missing, builds the programs, and analyses the bundled
# sample project with qorc into a database in the build tree; then shows a
# short listing of what the database holds and publishes it with fv_c as a
# browsable site.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DQORVEX_TESTS=OFF -DQORVEX_BENCH=OFF

qorc="$root/build/bin/linux-x86_64/qorc"
db="$root/build/calc.qdc"
echo
echo "== Analysing samples/calc with qorc (its files are named in samples/calc/calc.lst)"
# List-file names are taken relative to the folder qorc runs in.
(cd "$root/samples/calc" && "$qorc" "$db" -create -verbose -files @calc.lst)
echo
echo "== The project's files (a changed file would be marked [Changed], a file including it [Dependent])"
"$qorc" "$db" -list_states
echo
echo "== The functions and where they are defined"
# From the dump: each file's entities, and a function's "Definein" reference gives its line.
"$qorc" "$db" -dump | awk '
  /^FILE: / { file = $2; sub(/.*\//, "", file); next }
  /^  [^ ]/ { name = $1; kind = $0; sub(/^[^[]*\[/, "", kind); sub(/\].*/, "", kind); next }
  /^    ref: .* C Definein / && kind ~ /Function/ {
    split($2, at, /[][,]/); printf "  %-16s %s, line %s  (%s)\n", name, file, at[2], kind }'
echo
echo "== One function's information: what it calls, who calls it, its references"
"$qorc" -qdb ib "$db" -v evaluate
echo
echo "== A Perl script on the database: each function with the functions it calls (qperl samples/scripts/calls.pl)"
"$root/build/bin/linux-x86_64/qperl" "$root/samples/scripts/calls.pl" "$db"
echo
echo "== Publishing the database as a browsable site with fv_c"
site="$root/build/calc-site"
"$root/build/bin/linux-x86_64/fv_c" -db "$db" -output "$site"
echo "Open $site/index.html in a browser (the navigational site is its nav/index.html)."
echo
echo "The database is build/calc.qdc. Query it from $root with, for example:"
q=build/bin/linux-x86_64/qorc
echo "  $q build/calc -list_files                  (the project's files)"
echo "  $q build/calc -dump samples/calc/main.c    (the entities and references of one file)"
echo "  $q -qdb ib build/calc.qdc -v History::record  (the information of an entity)"
echo "  $q -qdb context build/calc.qdc main.c      (the scopes of one file)"
echo "After editing a file of samples/calc, '$q build/calc' analyses what changed."
