#!/usr/bin/env bash
# Installs what is missing, builds the programs, and analyses the bundled
# sample project with qorc into a database in the build tree.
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
echo "== The project's files and their states"
"$qorc" "$db" -list_states
echo
echo "== What the database holds (files, entities with their places, references)"
"$qorc" "$db" -dump
echo
echo "The database is $db."
echo "Query it with, for example:"
echo "  $qorc $db -list_files          # the project's files"
echo "  $qorc $db -dump                # every stored entity and reference"
echo "  $qorc -qdb context $db main.c  # the scopes of one file"
echo "Note: the recorder's database output is still being built, so the analysis"
echo "reads and parses the files but stores no entities yet: the database holds the project."
