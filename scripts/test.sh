#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" build-test -DCMAKE_BUILD_TYPE=Debug -DQORVEX_SANITIZE=ON -DQORVEX_TEST_PCH=ON
cd "$root/build-test"
ctest --output-on-failure --parallel "${QORVEX_JOBS:-$(nproc)}"
