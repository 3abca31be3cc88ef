#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cyclarin with its tests in build/test and runs every test: installs
# what is missing, starts a private print service with PDF queues for the
# printing tests and an X server for the tests that need a real window.
# Then checks the layout of the C++ files with clang-format.
#
# With CI=true it runs the slower stages too: each fuzz target for 30
# seconds (scripts/fuzz.sh, build/fuzz) and the whole test suite again,
# built with AddressSanitizer and UndefinedBehaviorSanitizer (build/asan),
# and the tests that need no window built with ThreadSanitizer (build/tsan).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
ci=no
[ "${CI:-}" = true ] && ci=yes

if [ "$ci" = yes ]; then
    scripts/install-deps.sh --test --fuzz
else
    scripts/install-deps.sh --test
fi
jobs="$(nproc)"

build() { # directory, extra CMake arguments
    local dir="$1"
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCYCLARIN_BUILD_TESTS=ON "$@" >/dev/null
    cmake --build "$dir" -j"$jobs"
}

run_tests() { # build directory
    # No second tries: a test that fails once is a fault to find.
    ctest --test-dir "$1" --output-on-failure -j"$jobs" --timeout 300
}

build build/test

# The services live in a directory of this run, so that runs at the same
# time do not meet.
work="$(mktemp -d "${TMPDIR:-/tmp}/cyclarin-test.XXXXXX")"
# The print service runs its filters as another user, who must reach its spool.
chmod 755 "$work"
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    scripts/start-cups.sh --stop "$work/cups" || true
    rm -rf "$work"
}
trap cleanup EXIT

# Even when the private daemon cannot start, the tests must not reach the
# system's: they then find no print service and skip the queue tests.
export CUPS_SERVER="$work/cups/cups.sock"
scripts/start-cups.sh "$work/cups" >/dev/null ||
    echo "test.sh: no print service; the printing tests against it will be skipped"

# Xvfb picks a free display itself and writes its number once it listens.
# Without -noreset it resets whenever its last client leaves, and drops
# every connection that arrives meanwhile: between two tests only a short
# xdotool call is connected, so a program starting just as it ends would
# find no display and abort.
command -v Xvfb >/dev/null || { echo "test.sh: Xvfb is not installed" >&2; exit 1; }
mkfifo "$work/display"
Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
read -r -t 30 display <"$work/display" || true
if [ -z "$display" ]; then
    echo "test.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export CYCLARIN_TEST_DISPLAY=":$display"

run_tests build/test

# Every tracked C++ file as the committed .clang-format lays it out; takes
# a second, so every run checks it.
if ! git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run --Werror; then
    echo "test.sh: format the files above with clang-format-14 -i" >&2
    exit 1
fi

if [ "$ci" = yes ]; then
    scripts/fuzz.sh 30
    # Benchmarks and fuzzers are not built here: they add time and no test.
    # -O1 as the sanitizers advise: quicker to build, and the reports stay exact.
    # With clang, which the fuzz targets need anyway: so every file is
    # compiled by both g++ (above) and clang.
    build build/asan -DCYCLARIN_SANITIZE=ON -DCYCLARIN_BUILD_BENCHMARKS=OFF \
        -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g"
    export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
    # Wayland windows through shared memory here: Mesa's EGL driver is unloaded
    # before the leak check, so what it keeps cannot be told apart by name.
    export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=shm
    run_tests build/asan
fi

# ThreadSanitizer, which goes with no other sanitizer: a build of its own
# with clang, of the layers' test programs only (not the end-to-end tests,
# which show windows, nor the chart's, which starts no thread). A test that
# would start another program skips there (tests/testsupport.h).
if [ "$ci" = yes ]; then
    tsan_tests=(test_model test_platform test_core test_people test_panels test_mainwin test_app)
    cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
        -DCYCLARIN_BUILD_TESTS=ON -DCYCLARIN_BUILD_BENCHMARKS=OFF -DCYCLARIN_SANITIZE_THREAD=ON >/dev/null
    cmake --build build/tsan -j"$jobs" --target "${tsan_tests[@]}"
    tsan_failed=()
    for test in "${tsan_tests[@]}"; do
        log="build/tsan/$test.log"
        if ! (cd build/tsan/tests && env -u CYCLARIN_TEST_DISPLAY \
            TSAN_OPTIONS="second_deadlock_stack=1" \
            timeout 600 "./$test") >"$log" 2>&1; then
            tsan_failed+=("$test")
            grep -A 40 -m 3 -E "WARNING: ThreadSanitizer|FAILED|CHECK failed" "$log" || tail -n 40 "$log"
        fi
    done
    if [ ${#tsan_failed[@]} -gt 0 ]; then
        echo "test.sh: ThreadSanitizer found faults in ${tsan_failed[*]}; see build/tsan/*.log" >&2
        exit 1
    fi
fi
