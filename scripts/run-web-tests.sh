#!/usr/bin/env bash
# Builds the web version and runs its tests in Debian's headless Chromium (tests/web, driven by
# puppeteer-core from npm, which downloads no browser). Part of scripts/run-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
cd tests/web
npm ci --no-audit --no-fund --loglevel=error
# One file at a time (one browser at a time), on every Node.js from Debian 12's on; all run, any fails.
status=0
for file in ./*.test.js; do
    node --test "$file" || status=1
done
exit $status
