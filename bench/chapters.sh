#!/usr/bin/env bash
# One MP3 per chapter against one MP3 for the whole book: our encoder's
# --chapters on a chaptered one-hour book, and the same book converted
# whole, each the median wall time of a few runs on every core.
#
#   bench/chapters.sh [-r REPETITIONS] [-m MINUTES] [-c CHAPTERS]
#
# Target: the split takes at most 1.05 times as long as the whole. The book
# is pink noise under a tone that moves, in AAC at 128 kbit/s in an .m4b with
# CHAPTERS chapters of equal length (20 by default, three minutes each).
set -euo pipefail

cd "$(dirname "$0")/.."
. bench/lib.sh
REPETITIONS=3
MINUTES=60
CHAPTERS=20
bench_options "[-r REPETITIONS] [-m MINUTES] [-c CHAPTERS]" "
-r REPETITIONS
-m MINUTES
-c CHAPTERS" "$@"

bench_build
ENCODER=$PWD/$BUILD_DIR/bin/aaccodec3.dll
bench_work_folder qm-chapters

seconds=$((MINUTES * 60))
{
  echo ";FFMETADATA1"
  echo "title=Bench Book"
  for ((i = 0; i < CHAPTERS; i++)); do
    echo "[CHAPTER]"
    echo "TIMEBASE=1/1000"
    echo "START=$((i * seconds * 1000 / CHAPTERS))"
    echo "END=$(((i + 1) * seconds * 1000 / CHAPTERS))"
    echo "title=Chapter $((i + 1))"
  done
} >chapters.txt
ffmpeg -v error -f lavfi -i "anoisesrc=color=pink:amplitude=0.2:duration=$seconds:sample_rate=44100" \
  -f lavfi -i "aevalsrc=0.3*sin(2*PI*(220+110*sin(t/7))*t)|0.3*sin(2*PI*(330+90*sin(t/5))*t):d=$seconds:s=44100" \
  -i chapters.txt -filter_complex "[0][1]amix=inputs=2:normalize=0,aformat=channel_layouts=stereo" \
  -map_chapters 2 -map_metadata 2 -c:a aac -b:a 128k book.m4b
for ((i = 1; i <= CHAPTERS; i++)); do
  printf '%d\0\0%s/%02d.mp3\0' "$i" "$PWD" "$i"
done >list

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }
seconds_of() { # command...
  local start end
  start=$(date +%s.%N)
  "$@" 2>/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

whole=() split=()
for ((r = 0; r < REPETITIONS; r++)); do
  whole+=("$(seconds_of "$ENCODER" -i book.m4b -y whole.mp3)")
  split+=("$(seconds_of "$ENCODER" --chapters list -i book.m4b)")
done
w=$(printf '%s\n' "${whole[@]}" | median)
s=$(printf '%s\n' "${split[@]}" | median)
printf 'book: %d min, %d chapters, %d cores\n' "$MINUTES" "$CHAPTERS" "$(nproc)"
printf 'whole: %.2f s (runs: %s)\n' "$w" "${whole[*]}"
printf 'split: %.2f s (runs: %s)\n' "$s" "${split[*]}"
printf 'split / whole: %.3f (target at most 1.05)\n' "$(echo "$s / $w" | bc -l)"
