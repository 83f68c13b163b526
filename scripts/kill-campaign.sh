#!/usr/bin/env bash
# The long kill and fault campaign over the saved progress: every call on the settings files of every
# flow killed and failed in turn, then SIGKILLs at random moments up to a thousand kills. Prints the
# figures the README quotes. The test command runs a short form of it (saved_state_under_kills).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages
cmake --preset release
cmake --build --preset release --target game_flow_runner settings_flush_tool
python3 tests/game/saved_state_campaign.py build/release/tests/game/game_flow_runner \
    build/release/tests/resources/settings_flush_tool --long
