#!/usr/bin/env bash
# Builds the method library's libFuzzer target in its own clang tree build-fuzz/
# (AddressSanitizer and UndefinedBehaviorSanitizer, any finding is fatal) and
# runs it: --smoke for about 20 seconds (CI), otherwise for the given number of
# seconds (default 60): scripts/fuzz.sh [--smoke | SECONDS]
# Fails when the fuzzer finds a crash, a leak or undefined behaviour; the input
# that caused it is kept in build-fuzz/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
case "${1:-}" in
  --smoke) seconds=20 ;;
  "") seconds=60 ;;
  *[!0-9]*) echo "usage: $0 [--smoke | SECONDS]" >&2; exit 2 ;;
  *) seconds=$1 ;;
esac

sanitizers="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DLOTTO_BUILD_FUZZ=ON \
  -DCMAKE_C_FLAGS="$sanitizers" -DCMAKE_CXX_FLAGS="$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
if ! cmake --build "$build" --target method_fuzzer >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  exit 1
fi

fuzzer=$(find "$build" -type f -name method_fuzzer -perm -u+x | head -n 1)
corpus=$build/corpus
mkdir -p "$corpus" "$build/artifacts"
log=$build/fuzz.log
if "$fuzzer" "$corpus" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
  -artifact_prefix="$build/artifacts/" >"$log" 2>&1; then
  runs=$(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -n 1)
  echo "method_fuzzer: ${runs:-done}, no findings (log: build-fuzz/fuzz.log)"
else
  tail -n 40 "$log"
  echo "method_fuzzer: FINDING, input kept in build-fuzz/artifacts/" >&2
  exit 1
fi
