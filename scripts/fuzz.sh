#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the readers of the program's files and the command line: builds
# the libraries below the application and one libFuzzer target per reader
# (and one for the command line's parser) with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build/fuzz, and runs each target for
# SECONDS seconds (default 30).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# targets: register settings languagemodule userprofile commandline
#
# Each target starts from its seed corpus in tests/fuzz/corpus/TARGET (the
# language modules in resources/modules too) and keeps what it finds in
# build/fuzz/corpus/TARGET for the next run. A finding is written to
# build/fuzz/findings/; run the target on that file to see it again.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
seconds="${1:-30}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(register settings languagemodule userprofile commandline)

scripts/install-deps.sh --fuzz
out=build/fuzz
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DCYCLARIN_FUZZ=ON -DCYCLARIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$out" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

runtime="$(mktemp -d "${TMPDIR:-/tmp}/cyclarin-fuzz.XXXXXX")"
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR="$runtime"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# No stacks of allocations: through Qt, built without frame pointers, the
# quick unwinder reads garbage frames, and the sanitizer keeps every new
# garbage stack, so that a run's memory grew with each input (past 1 GiB
# in 10^6 runs of a target) until -rss_limit_mb took it for a finding.
# With a small quarantine and inputs of any length from the start, a
# target's peak stays steady and a growth the limit meets is real. Run a
# finding again with ASAN_OPTIONS=fast_unwind_on_malloc=0 for its stacks.
export ASAN_OPTIONS="malloc_context_size=0:quarantine_size_mb=16"
mkdir -p "$out/findings"

failed=()
for target in "${targets[@]}"; do
    seeds=("tests/fuzz/corpus/$target")
    [ "$target" = languagemodule ] && seeds+=(resources/modules)
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -len_control=0
        -print_final_stats=1 -artifact_prefix="$out/findings/$target-")
    [ -f "tests/fuzz/$target.dict" ] && options+=(-dict="tests/fuzz/$target.dict")
    mkdir -p "$out/corpus/$target"
    echo "fuzz.sh: $target for $seconds s"
    if ! "$out/bin/fuzz_$target" "${options[@]}" "$out/corpus/$target" "${seeds[@]}" \
        >"$out/$target.log" 2>&1; then
        failed+=("$target")
        tail -n 60 "$out/$target.log"
    fi
    grep "^Done" "$out/$target.log" || true
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz.sh: findings in ${failed[*]}; see build/fuzz/findings/ and build/fuzz/*.log" >&2
    exit 1
fi
echo "fuzz.sh: no findings"
