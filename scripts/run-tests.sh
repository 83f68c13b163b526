#!/usr/bin/env bash
# Checks the formatting, builds everything (assets included) and runs every test: a debug build with
# warnings as errors, the tests again under AddressSanitizer and UndefinedBehaviorSanitizer, then a
# short libFuzzer run of each fuzz target (clang).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages

# Every C++ source follows .clang-format (run `clang-format -i` on a file to fix it).
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake --preset debug
cmake --build --preset debug
ctest --preset debug

cmake --preset asan
cmake --build --preset asan
ctest --preset asan

# The libFuzzer targets, a fixed number of runs each from their seeds (new finds go to a scratch folder).
cmake --preset fuzz
cmake --build --preset fuzz
for target in plist fnt atlas settings png mp3 scenario animations links ads; do
    scratch=build/fuzz/found-$target
    mkdir -p "$scratch"
    build/fuzz/fuzz/fuzz_$target -runs=20000 -print_final_stats=0 "$scratch" fuzz/corpus/$target
done
