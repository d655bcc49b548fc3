#!/usr/bin/env bash
# Builds everything and runs every test (and each benchmark once on tiny data) through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
