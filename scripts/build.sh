#!/usr/bin/env bash
# Configures and builds one build tree: scripts/build.sh <dir> [cmake options...]
# QORVEX_JOBS bounds the parallel jobs (default: one a core), the nested fuzz build's too.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=$1
shift
cmake -S "$root" -B "$root/$dir" -G Ninja "$@"
export CMAKE_BUILD_PARALLEL_LEVEL=${QORVEX_JOBS:-$(nproc)}
cmake --build "$root/$dir"
