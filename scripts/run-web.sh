#!/usr/bin/env bash
# Builds the web version (scripts/build-web.sh) and serves it on 127.0.0.1; open the address it
# prints in a browser. Ctrl+C stops the server. An optional argument picks the port (default: a free one).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
exec python3 scripts/serve_web.py build/web/proj.web --port "${1:-0}"
