#!/usr/bin/env bash
# Builds the web version and runs its tests in Debian's headless Chromium (tests/web, driven by
# puppeteer-core from npm, which downloads no browser). Part of scripts/run-tests.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build-web.sh
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
cd tests/web
node --test --test-concurrency=1 ./*.test.js
