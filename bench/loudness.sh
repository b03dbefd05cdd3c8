#!/usr/bin/env bash
# What measuring the loudness costs the encoder: the same MP3 and AAC encodes
# of generated music with and without --no-loudness, by one encoder instance
# pinned to one core, so that the CPU time is the work alone. Prints the
# median CPU seconds of each and the extra share that measuring takes.
#
#   bench/loudness.sh [-r REPETITIONS] [-m MINUTES]
#
# Target: at most 3% more CPU time with the loudness measured.
set -euo pipefail

cd "$(dirname "$0")/.."
. bench/lib.sh
REPETITIONS=5
MINUTES=4
bench_options "[-r REPETITIONS] [-m MINUTES]" "
-r REPETITIONS
-m MINUTES" "$@"

bench_build
ENCODER=$PWD/$BUILD_DIR/bin/aaccodec3.dll
bench_work_folder qm-loudness

# Two detuned voices over noise bursts, different per channel.
ffmpeg -v error -y -f lavfi \
  -i "aevalsrc='0.3*sin(2*PI*220*t)*(0.7+0.3*sin(2*PI*3*t))+0.2*(random(0)-0.5)*exp(-25*mod(t,0.5))|0.3*sin(2*PI*331*t)+0.2*(random(1)-0.5)*exp(-25*mod(t+0.25,0.5))':s=44100:d=$((MINUTES * 60))" \
  -c:a pcm_s16le music.wav

cpu_seconds() { # output [options...]
  local out=$1
  shift
  rm -f "$out"
  /usr/bin/time -f '%U %S' -o cpu.txt env QUAVERMILL_THREADS=1 taskset -c 0 "$ENCODER" "$@" -i music.wav -y "$out" \
    >/dev/null 2>&1
  awk '{ printf "%.3f\n", $1 + $2 }' cpu.txt
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%-5s %12s %12s %8s\n' format measured "not measured" extra
for out in out.mp3 out.m4a; do
  with=() without=()
  # Alternated, so that a change in the machine's load falls on both.
  for _ in $(seq "$REPETITIONS"); do
    with+=("$(cpu_seconds "$out")")
    without+=("$(cpu_seconds "$out" --no-loudness)")
  done
  a=$(printf '%s\n' "${with[@]}" | median)
  b=$(printf '%s\n' "${without[@]}" | median)
  printf '%-5s %11ss %11ss %7s%%\n' "${out#out.}" "$a" "$b" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f", (a - b) * 100 / b }')"
done
