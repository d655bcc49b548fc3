#!/usr/bin/env bash
# Builds the program and starts it in the current folder (market.db lives there).
set -euo pipefail
here="$(pwd)"
"$(dirname "$0")/setup.sh"
cd "$here"
exec "$(cd "$(dirname "$0")/.." && pwd)/build/stok/denvo"
