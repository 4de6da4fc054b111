#!/usr/bin/env bash
# Fuzzes every reader of outside files with libFuzzer, one target after the other, each for the
# given number of seconds (default 600), at the lowest priority. New inputs found go to a working
# corpus under build-fuzz/, never into the committed one; crashing inputs go to
# build-fuzz/artifacts/<Name>/. Prints one summary line per target and writes them to
# build-fuzz/fuzz-summary.txt (each run starts it afresh). Usage: scripts/fuzz.sh [seconds] [Name...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
build=$root/build-fuzz

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DVANTRO_FUZZ=ON -DVANTRO_TESTS=OFF -DVANTRO_BENCH=OFF || exit 1
fi
if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for source in "$root"/tests/fuzz/*Fuzz.cpp; do
    stem=$(basename "$source" .cpp)
    names+=("${stem%Fuzz}")
  done
fi

targets=()
for name in "${names[@]}"; do targets+=("fuzz_$name"); done
nice -n 19 cmake --build "$build" -j 2 --target "${targets[@]}" || exit 1

summary=$build/fuzz-summary.txt
: >"$summary"
status=0
for name in "${names[@]}"; do
  binary=$build/fuzz_$name
  if [ ! -x "$binary" ]; then
    echo "$name: no fuzz_$name binary" | tee -a "$summary"
    status=1
    continue
  fi
  work=$build/corpus/$name
  artifacts=$build/artifacts/$name
  mkdir -p "$work" "$artifacts"
  log=$build/fuzz-$name.log
  # Crashing inputs of earlier runs stay in the folder; only the ones newer than this count.
  stamp=$artifacts/.started
  touch "$stamp"
  began=$(date +%s)
  # The committed corpus seeds the run; only the working copy grows.
  LSAN_OPTIONS="suppressions=$root/scripts/sanitize-lsan.supp:print_suppressions=0" \
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy nice -n 19 "$binary" "$work" "$root/tests/fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" >"$log" 2>&1
  code=$?
  ran=$(($(date +%s) - began))
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)
  # A run that crashed prints no final statistics: its last status line tells how far it got.
  [ -n "$execs" ] || execs=$(grep -oE '^#[0-9]+' "$log" | tail -n 1 | tr -d '#')
  last=$(grep -E '^#[0-9]+' "$log" | grep -E 'cov: ' | tail -n 1)
  cov=$(grep -o 'cov: [0-9]*' <<<"$last" | grep -o '[0-9]*')
  ft=$(grep -o 'ft: [0-9]*' <<<"$last" | grep -o '[0-9]*')
  crashes=$(find "$artifacts" -type f -newer "$stamp" | wc -l)
  line="$name: seconds=$ran execs=${execs:-?} cov=${cov:-?} ft=${ft:-?} crashes=$crashes exit=$code"
  echo "$line" | tee -a "$summary"
  [ "$code" -eq 0 ] && [ "$crashes" -eq 0 ] || status=1
done
exit $status
