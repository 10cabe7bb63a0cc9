#!/usr/bin/env bash
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
# A cold build: the test framework's header precompiled once, and each folder's tests and the benchmarks
# compiled as a few programs of several sources (each test source still its own ctest entry).
"$root/scripts/build.sh" build-test -DCMAKE_BUILD_TYPE=Debug -DQORVEX_SANITIZE=ON -DQORVEX_TEST_PCH=ON \
  -DQORVEX_SOURCE_GROUPS=ON
cd "$root/build-test"
status=0
# The comparisons labelled "full" take longer than a CI run can give them; they are run by hand.
ctest --output-on-failure --parallel "${QORVEX_JOBS:-$(nproc)}" --label-exclude full || status=$?
# ctest counts a test program whose cases skipped as passed: name the skipped cases, with the reason
# each gave, so that a check that did not run is seen.
"$root/scripts/skipped_cases.sh" Testing/Temporary/LastTest.log
exit $status
