#!/usr/bin/env bash
# One MP3 per chapter against one MP3 for the whole book: our encoder's
# --chapters on a chaptered one-hour book, and the same book converted
# whole, each the median wall and CPU time of a few runs on every core, taken
# in turns so that a change in the machine's load weighs on both alike.
#
#   bench/chapters.sh [-r REPETITIONS] [-m MINUTES] [-c CHAPTERS] [-e ENCODER]
#
# -e times another build of the encoder (a path) in place of this tree's.
# Target: the split takes at most 1.05 times as long as the whole. The book
# is pink noise under a tone that moves, in AAC at 128 kbit/s in an .m4b with
# CHAPTERS chapters of equal length (20 by default, three minutes each).
set -euo pipefail

cd "$(dirname "$0")/.."
. bench/lib.sh
REPETITIONS=3
MINUTES=60
CHAPTERS=20
ENCODER=
bench_options "[-r REPETITIONS] [-m MINUTES] [-c CHAPTERS] [-e ENCODER]" "
-r REPETITIONS
-m MINUTES
-c CHAPTERS
-e ENCODER" "$@"

if [ -z "$ENCODER" ]; then
  bench_build
  ENCODER=$PWD/$BUILD_DIR/bin/aaccodec3.dll
else
  ENCODER=$(realpath "$ENCODER")
fi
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
# "WALL CPU": the seconds the command took, and the CPU seconds (user and
# system) of it and its threads.
seconds_of() { # command...
  local TIMEFORMAT='%R %U %S' times
  times=$({ time "$@" 2>/dev/null; } 2>&1)
  awk '{ printf "%.2f %.2f\n", $1, $2 + $3 }' <<<"$times"
}

whole=() split=() whole_cpu=() split_cpu=() loads=()
for ((r = 0; r < REPETITIONS; r++)); do
  loads+=("$(cut -d' ' -f1 /proc/loadavg)")
  read -r wall cpu < <(seconds_of "$ENCODER" -i book.m4b -y whole.mp3)
  whole+=("$wall") whole_cpu+=("$cpu")
  read -r wall cpu < <(seconds_of "$ENCODER" --chapters list -i book.m4b)
  split+=("$wall") split_cpu+=("$cpu")
done
loads+=("$(cut -d' ' -f1 /proc/loadavg)")
w=$(printf '%s\n' "${whole[@]}" | median)
s=$(printf '%s\n' "${split[@]}" | median)
wc=$(printf '%s\n' "${whole_cpu[@]}" | median)
sc=$(printf '%s\n' "${split_cpu[@]}" | median)
printf 'book: %d min, %d chapters, %d cores, load average %s\n' "$MINUTES" "$CHAPTERS" "$(nproc)" "${loads[*]}"
printf 'whole: %.2f s, CPU %.2f s (runs: %s; CPU: %s)\n' "$w" "$wc" "${whole[*]}" "${whole_cpu[*]}"
printf 'split: %.2f s, CPU %.2f s (runs: %s; CPU: %s)\n' "$s" "$sc" "${split[*]}" "${split_cpu[*]}"
printf 'split / whole: %.3f, CPU %.3f (target at most 1.05)\n' "$(echo "$s / $w" | bc -l)" "$(echo "$sc / $wc" | bc -l)"
