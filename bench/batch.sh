#!/usr/bin/env bash
# Twenty three-minute AAC files to MP3 through the real window (Ctrl+A, AAC to
# MP3, one folder), from the click to idle, against the same files converted
# two at a time by ffmpeg's command line, as a converter running one file per
# core does; then the window's and the encoder's memory for 20 files and for
# 1,000 short ones.
#
#   bench/batch.sh [-r REPETITIONS] [-n FILES] [-m MINUTES] [--no-memory]
#
# Target: ours at most 0.95 of ffmpeg's wall time, with CPU at most 1.1
# times ffmpeg's; memory flat from 20 files to 1,000. Needs root or sudo
# once, to install ffmpeg and time.
set -euo pipefail

cd "$(dirname "$0")/.."
. bench/lib.sh
REPETITIONS=3
FILES=20
MINUTES=3
SHORT_FILES=1000
MEMORY=1
bench_options "[-r REPETITIONS] [-n FILES] [-m MINUTES] [--no-memory]" "
-r REPETITIONS
-n FILES
-m MINUTES
--no-memory MEMORY=0" "$@"

bench_build bench_batch
ENCODER=$PWD/$BUILD_DIR/bin/aaccodec3.dll
WINDOW=$PWD/$BUILD_DIR/bench/bench_batch
TIME=/usr/bin/time
CORES=2

bench_work_folder qm-bench-batch

# Music-like material, a different tune for each file so that no two encode
# alike: two voices on a chord progression with vibrato, noise on the beat.
make_music() { # seconds seed output.aac
  local left right
  left="0.25*sin(2*PI*(220+$2*7)*pow(2,floor(mod(t,8)/2)*5/12)*t)*(0.7+0.3*sin(2*PI*3*t))"
  left="$left+0.2*(random(0)-0.5)*exp(-25*mod(t,0.5))"
  right="0.25*sin(2*PI*(330+$2*5)*pow(2,floor(mod(t,8)/2)*3/12)*t)+0.15*sin(2*PI*440*t)"
  ffmpeg -v error -y -f lavfi -i "aevalsrc='$left|$right':s=44100:d=$1" -c:a pcm_s16le "$WORK/tmp.wav"
  "$ENCODER" -i "$WORK/tmp.wav" -y "$3" 2>/dev/null
  rm -f "$WORK/tmp.wav"
}

mkdir -p long short
echo "making $FILES files of $MINUTES minutes ..." >&2
for i in $(seq -w 1 "$FILES"); do
  make_music $((MINUTES * 60)) "$i" "long/track $i.aac"
done

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

ours_runs=() ; ffmpeg_runs=()
for r in $(seq 1 "$REPETITIONS"); do
  rm -rf out && mkdir out
  # wall window_cpu children_cpu window_rss child_rss files
  ours_runs+=("$("$WINDOW" "$WORK/long" "$WORK/out")")
  rm -rf out && mkdir out
  start=$(date +%s.%N)
  "$TIME" -f '%U %S' -o ffmpeg.time bash -c \
    'cd long && printf "%s\0" *.aac | xargs -0 -P '"$CORES"' -I{} sh -c '"'"'ffmpeg -v error -y -i "$1" -c:a libmp3lame -q:a 2 "../out/${1%.aac}.mp3"'"'"' _ {}'
  end=$(date +%s.%N)
  ffmpeg_runs+=("$(echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }') $(awk '{ print $1 + $2 }' ffmpeg.time)")
done

ours_wall=$(printf '%s\n' "${ours_runs[@]}" | awk '{ print $1 }' | median)
ours_cpu=$(printf '%s\n' "${ours_runs[@]}" | awk '{ print $2 + $3 }' | median)
ff_wall=$(printf '%s\n' "${ffmpeg_runs[@]}" | awk '{ print $1 }' | median)
ff_cpu=$(printf '%s\n' "${ffmpeg_runs[@]}" | awk '{ print $2 }' | median)
echo "$FILES x $MINUTES min AAC to MP3, median of $REPETITIONS runs"
printf '  %-34s wall %8.2f s   cpu %8.2f s\n' "ours (window, click to idle)" "$ours_wall" "$ours_cpu"
printf '  %-34s wall %8.2f s   cpu %8.2f s\n' "ffmpeg, xargs -P $CORES" "$ff_wall" "$ff_cpu"
awk -v a="$ours_wall" -v b="$ff_wall" -v c="$ours_cpu" -v d="$ff_cpu" \
  'BEGIN { printf "  ratio ours/ffmpeg: wall %.3f (target <= 0.95), cpu %.3f (target <= 1.10)\n", a / b, c / d }'

if [ "$MEMORY" = 1 ]; then
  echo "making $SHORT_FILES files of 2 seconds ..." >&2
  make_music 2 0 short.aac
  for i in $(seq -w 1 "$SHORT_FILES"); do cp short.aac "short/s $i.aac"; done
  rm -rf out && mkdir out
  long=$("$WINDOW" "$WORK/long" "$WORK/out")
  rm -rf out && mkdir out
  short=$("$WINDOW" "$WORK/short" "$WORK/out")
  echo "peak resident size (KiB)        window   encoder"
  echo "$long" | awk -v n="$FILES" '{ printf "  %5d files                    %7d   %7d\n", n, $4, $5 }'
  echo "$short" | awk -v n="$SHORT_FILES" '{ printf "  %5d files                    %7d   %7d\n", n, $4, $5 }'
fi
