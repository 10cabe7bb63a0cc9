#!/usr/bin/env bash
# Installs what is missing, builds the programs, and runs the main job on the
# bundled sample project.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release -DQORVEX_TESTS=OFF -DQORVEX_BENCH=OFF

echo
echo "Built so far: the base library and the lower layers of the analysis database (see README.md)."
echo "No program exists yet, so the sample project in samples/ is not analysed or published."
