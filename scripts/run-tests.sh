#!/usr/bin/env bash
# Checks the formatting, builds everything (assets included) and runs every test: a debug build with
# warnings as errors, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer (the bot's
# full-store level wins only in the debug build), then a short libFuzzer run of each fuzz target
# (clang), then the web build's tests in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages

# Every C++ source follows .clang-format (run `clang-format -i` on a file to fix it).
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

# Debian's sources of pugixml, libpng and zlib, which the Android branch's build check and the web
# build compile.
scripts/web-sources.sh build/web-sources

# The bot's level runs (label autoplay) are long and independent: they run side by side.
cmake --preset debug
cmake --build --preset debug
ctest --preset debug -LE autoplay
ctest --preset debug -L autoplay -j8

# Under the sanitizers the bot plays its forecast checks and the new player's levels; the full-store
# wins of every level are the debug run's.
cmake --preset asan
cmake --build --preset asan
ctest --preset asan -LE autoplay
ctest --preset asan -L autoplay -E FullStoreWin -j8

# The libFuzzer targets, a fixed number of runs each from their seeds (new finds go to a scratch folder).
cmake --preset fuzz
cmake --build --preset fuzz
for target in plist fnt atlas settings png mp3 scenario replay animations links ads; do
    scratch=build/fuzz/found-$target
    mkdir -p "$scratch"
    build/fuzz/fuzz/fuzz_$target -runs=20000 -print_final_stats=0 "$scratch" fuzz/corpus/$target
done

# The web build in a real browser: the page, the tour against the desktop's pictures, input, storage,
# a lost WebGL context, the page hidden and shown.
scripts/run-web-tests.sh
