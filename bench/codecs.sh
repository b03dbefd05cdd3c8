#!/usr/bin/env bash
# Runs our decoder and encoder side by side with the reference command-line
# tools (Debian's ffmpeg, lame and faad) on the same jobs and the same
# generated music, prints the median times and the ratios ours / fastest
# reference, then the same encodes on a one-hour file and the peak memory of
# a one-minute and a one-hour file.
#
#   bench/codecs.sh [-r REPETITIONS] [-m MINUTES] [--hour-runs N] [--no-memory] [--no-hour]
#
# Targets: decoding at most 1.0 of the fastest reference's wall time; our
# encoder on every core at most 0.6 of it, for no more than 1.10 times the
# CPU time of our encoder on one core (QUAVERMILL_THREADS=1); the one-hour
# peak within a few MiB of the one-minute peak. Needs root or sudo once, to
# install the tools.
#
# Cores that slow each other down (siblings of one physical core, or virtual
# cores on a busy host) raise every parallel program's CPU time and cap its
# speed-up, so the script first measures that on this machine, with copies
# of our single-instance encoder running side by side. It then also times
# the encoder with all its threads pinned to one core: there the CPU time is
# the work alone, and the overhead of the chunks is what is left.
set -euo pipefail

cd "$(dirname "$0")/.."
. bench/lib.sh
REPETITIONS=5
MINUTES=4
PROGRAM_MINUTES=6
HOUR_REPETITIONS=1
MEMORY=1
HOUR=1
PINNED=1
bench_options "[-r REPETITIONS] [-m MINUTES] [--hour-runs N] [--no-memory] [--no-hour]" "
-r REPETITIONS
-m MINUTES
--hour-runs HOUR_REPETITIONS
--no-memory MEMORY=0
--no-hour HOUR=0" "$@"

bench_build bench_convert
DECODER=$PWD/$BUILD_DIR/bin/aaccodec2.dll
ENCODER=$PWD/$BUILD_DIR/bin/aaccodec3.dll
WINDOW=$PWD/$BUILD_DIR/bench/bench_convert
TIME=/usr/bin/time

bench_work_folder qm-bench

# Music-like material: two voices walking through a chord progression, with
# vibrato and tremolo, over noise bursts on the beat, different per channel.
make_music() { # seconds output.wav
  local left right
  left='0.25*sin(2*PI*(220*pow(2,floor(mod(t,8)/2)*5/12))*t)*(0.7+0.3*sin(2*PI*3*t))'
  left="$left+0.15*sin(2*PI*660*t+2*sin(2*PI*5*t))+0.2*(random(0)-0.5)*exp(-25*mod(t,0.5))"
  right='0.25*sin(2*PI*(330*pow(2,floor(mod(t,8)/2)*3/12))*t)*(0.7+0.3*sin(2*PI*2*t))'
  right="$right+0.15*sin(2*PI*440*t)+0.2*(random(1)-0.5)*exp(-25*mod(t+0.25,0.5))"
  ffmpeg -v error -y -f lavfi -i "aevalsrc='$left|$right':s=44100:d=$1" -c:a pcm_s16le "$2"
}

# Prints "wall user+sys maxrss_kb" of one run; the command's output is dropped.
# Several may run at once, so each keeps its own files.
measure() {
  local times errors
  times=$(mktemp "$WORK/time.XXXXXX")
  errors=$(mktemp "$WORK/stderr.XXXXXX")
  "$TIME" -f '%e %U %S %M' -o "$times" "$@" >/dev/null 2>"$errors" || {
    echo "failed: $*" >&2
    cat "$errors" >&2
    exit 1
  }
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$times"
  rm -f "$times" "$errors"
}

median() {
  sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One job: a title, the target for the wall-time ratio, then "name|command"
# pairs. The first pair is ours. Pairs named "ours, single instance" (our
# encoder as one instance) and "ours, pinned to one core" with "ours, single
# instance, pinned to one core" are for the CPU comparison; the rest are the
# reference tools. The runs are interleaved and their order rotates, so that
# a busy moment of the machine does not fall on one tool alone.
run_job() {
  local title=$1 target=$2; shift 2
  local -a names=() commands=()
  local pair
  for pair in "$@"; do
    names+=("${pair%%|*}")
    commands+=("${pair#*|}")
  done
  local count=${#names[@]} rep i k
  for ((i = 0; i < count; i++)); do : >"$WORK/runs.$i"; done
  for ((rep = 0; rep < REPETITIONS; rep++)); do
    for ((k = 0; k < count; k++)); do
      i=$(((k + rep) % count))
      # shellcheck disable=SC2086 # each command is a word list on purpose
      measure ${commands[$i]} >>"$WORK/runs.$i"
    done
  done

  printf '\n%s\n' "$title"
  local best_wall="" best_cpu="" best_name="" ours_wall ours_cpu wall cpu
  local single_wall="" single_cpu="" pinned_cpu="" pinned_single_cpu=""
  for ((i = 0; i < count; i++)); do
    wall=$(cut -d' ' -f1 "$WORK/runs.$i" | median)
    cpu=$(cut -d' ' -f2 "$WORK/runs.$i" | median)
    printf '  %-44s %7.2f s  %7.2f s cpu\n' "${names[$i]}" "$wall" "$cpu"
    if [ "$i" -eq 0 ]; then
      ours_wall=$wall; ours_cpu=$cpu
    elif [ "${names[$i]}" = "ours, single instance" ]; then
      single_wall=$wall; single_cpu=$cpu
    elif [ "${names[$i]}" = "ours, pinned to one core" ]; then
      pinned_cpu=$cpu
    elif [ "${names[$i]}" = "ours, single instance, pinned to one core" ]; then
      pinned_single_cpu=$cpu
    else
      if [ -z "$best_wall" ] || awk "BEGIN { exit !($wall < $best_wall) }"; then
        best_wall=$wall; best_name=${names[$i]}
      fi
      if [ -z "$best_cpu" ] || awk "BEGIN { exit !($cpu < $best_cpu) }"; then best_cpu=$cpu; fi
    fi
  done
  awk -v w="$ours_wall" -v bw="$best_wall" -v c="$ours_cpu" -v bc="$best_cpu" -v n="$best_name" -v t="$target" 'BEGIN {
    r = w / bw
    printf "  ratio ours / fastest reference (%s): %.2f wall, %.2f cpu  %s\n", n, r, c / bc, (r <= t ? "[target " t " met]" : "[target " t " missed]")
  }'
  [ -n "$single_cpu" ] || return 0
  if [ -n "$CAPACITY" ]; then
    # The single instance's wall time spread over the cores as far as this
    # machine lets independent encoders run side by side.
    awk -v w="$ours_wall" -v sw="$single_wall" -v bw="$best_wall" -v k="$CAPACITY" 'BEGIN {
      printf "  best ratio this machine allows: %.2f (single instance / %.2f cores); ours reaches %.0f%% of that speed-up\n", sw / k / bw, k, 100 * (sw / w) / k
    }'
  fi
  awk -v c="$ours_cpu" -v sc="$single_cpu" 'BEGIN {
    printf "  cpu ours / single instance, each on its own: %.2f (includes the cores slowing each other)\n", c / sc
  }'
  [ -n "$pinned_cpu" ] && [ -n "$pinned_single_cpu" ] || return 0
  awk -v c="$pinned_cpu" -v sc="$pinned_single_cpu" 'BEGIN {
    r = c / sc
    printf "  cpu ours / single instance, both pinned to one core: %.2f  %s\n", r, (r <= 1.10 ? "[target 1.10 met]" : "[target 1.10 missed]")
  }'
}

# How many cores' worth of work this machine does with independent copies of
# our single-instance encoder running side by side, one per core: the ceiling
# of any speed-up from encoding chunks in parallel.
CAPACITY=""
machine_check() { # input.wav
  local cores copies rep k
  cores=$(getconf _NPROCESSORS_ONLN)
  copies=$((cores > 8 ? 8 : cores))
  [ "$copies" -gt 1 ] || return 0
  : >"$WORK/alone"; : >"$WORK/side"
  for ((rep = 0; rep < REPETITIONS; rep++)); do
    measure env QUAVERMILL_THREADS=1 "$ENCODER" -i "$1" -y check.mp3 >>"$WORK/alone"
    for ((k = 0; k < copies; k++)); do
      measure env QUAVERMILL_THREADS=1 "$ENCODER" -i "$1" -y "check-$k.mp3" >"$WORK/side.$k" &
    done
    wait
    cat "$WORK"/side.* | cut -d' ' -f1 | sort -n | tail -n1 >>"$WORK/side"
    rm -f "$WORK"/side.*
  done
  local alone side
  alone=$(cut -d' ' -f1 "$WORK/alone" | median)
  side=$(median <"$WORK/side")
  CAPACITY=$(awk -v a="$alone" -v s="$side" -v n="$copies" 'BEGIN { printf "%.2f", n * a / s }')
  printf '\nMachine check: our single-instance WAV -> MP3, alone and %d copies side by side\n' "$copies"
  printf '  alone %.2f s, side by side %.2f s (the slowest copy): these cores do the work of %s\n' "$alone" "$side" "$CAPACITY"
}

# Our encoder with every thread pinned to one core, as one instance and as
# many, unless PINNED is 0: the rows for the CPU comparison.
pinned_rows() { # INPUT EXTENSION
  [ "$PINNED" -eq 1 ] || return 0
  echo "ours, pinned to one core|taskset -c 0 $ENCODER -i $1 -y out-pinned.$2"
  echo "ours, single instance, pinned to one core|taskset -c 0 env QUAVERMILL_THREADS=1 $ENCODER -i $1 -y out-pinned-single.$2"
}

# Our encoder on every core and on one core beside the reference tools, on
# NAME.wav and NAME.mp3.
encode_jobs() { # NAME
  local in=$1 rows
  mapfile -t rows < <(pinned_rows "$in.wav" mp3)
  run_job "WAV -> MP3, LAME VBR quality 2 ($in)" 0.6 \
    "ours: aaccodec3.dll|$ENCODER -i $in.wav -y out-ours.mp3" \
    "ours, single instance|env QUAVERMILL_THREADS=1 $ENCODER -i $in.wav -y out-single.mp3" \
    "${rows[@]}" \
    "lame -V2|lame --quiet -V2 $in.wav out-lame.mp3" \
    "ffmpeg -c:a libmp3lame -q:a 2|ffmpeg -v error -y -i $in.wav -c:a libmp3lame -q:a 2 out-ffmpeg.mp3"

  mapfile -t rows < <(pinned_rows "$in.mp3" aac)
  run_job "MP3 -> AAC, AAC-LC 192 kbit/s ($in)" 0.6 \
    "ours: aaccodec3.dll|$ENCODER -i $in.mp3 -y out-ours.aac" \
    "ours, single instance|env QUAVERMILL_THREADS=1 $ENCODER -i $in.mp3 -y out-single.aac" \
    "${rows[@]}" \
    "ffmpeg -c:a aac -b:a 192k|ffmpeg -v error -y -i $in.mp3 -c:a aac -b:a 192k out-ffmpeg.aac"

  mapfile -t rows < <(pinned_rows "$in.wav" aac)
  run_job "WAV -> AAC, AAC-LC 192 kbit/s ($in)" 0.6 \
    "ours: aaccodec3.dll|$ENCODER -i $in.wav -y out-ours.aac" \
    "ours, single instance|env QUAVERMILL_THREADS=1 $ENCODER -i $in.wav -y out-single.aac" \
    "${rows[@]}" \
    "ffmpeg -c:a aac -b:a 192k|ffmpeg -v error -y -i $in.wav -c:a aac -b:a 192k out-ffmpeg.aac"
}

echo "Generating $MINUTES minutes of music-like material ..."
make_music $((MINUTES * 60)) music.wav
ffmpeg -v error -y -i music.wav -c:a aac -b:a 192k music.aac
lame --quiet -V2 music.wav music.mp3

echo
echo "Codec benchmark: $MINUTES min of generated music, 44.1 kHz stereo;"
echo "median of $REPETITIONS runs each, wall-clock and cpu (user + system) seconds;"
echo "our encoder runs on $(getconf _NPROCESSORS_ONLN) cores (at most 8) unless QUAVERMILL_THREADS says otherwise."

machine_check music.wav

run_job "AAC -> WAV (decode)" 1.0 \
  "ours: aaccodec2.dll|$DECODER -o out-ours.wav music.aac" \
  "ffmpeg -i x.aac out.wav|ffmpeg -v error -y -i music.aac out-ffmpeg.wav" \
  "faad -o out.wav x.aac|faad -q -o out-faad.wav music.aac"

encode_jobs music

# The program's AAC to MP3 conversion from start to finish, as the window
# runs it: the decoder writes a temporary WAV, then the encoder reads it.
echo
echo "Generating $PROGRAM_MINUTES minutes for the program's AAC -> MP3 ..."
make_music $((PROGRAM_MINUTES * 60)) program.wav
ffmpeg -v error -y -i program.wav -c:a aac -b:a 192k program.aac
printf '#!/bin/sh\n"%s" -o "$1.wav" program.aac && "%s" -i "$1.wav" -y "$1.mp3" && rm -f "$1.wav"\n' \
  "$DECODER" "$ENCODER" >aac-to-mp3.sh
chmod +x aac-to-mp3.sh
# The decode is not spread over the cores, so the machine's ceiling does not
# apply as it stands.
CAPACITY="" run_job "The program's AAC -> MP3, $PROGRAM_MINUTES min: aaccodec2.dll, then aaccodec3.dll" 0.6 \
  "ours: decoder, then encoder|./aac-to-mp3.sh program-ours" \
  "ours, single instance|env QUAVERMILL_THREADS=1 ./aac-to-mp3.sh program-single" \
  "ffmpeg -i x.aac -c:a libmp3lame -q:a 2 x.mp3|ffmpeg -v error -y -i program.aac -c:a libmp3lame -q:a 2 program-ffmpeg.mp3"

# The same in the window, from the click on AAC to MP3 until it is idle
# again: the window starts the decoder, then the encoder, and notices each
# one's end at its next look, twice a second. bench_convert prints that time
# itself, so the window's own start-up is left out; ffmpeg is timed whole.
window_run() {
  "$@" 2>"$WORK/window.err" || { cat "$WORK/window.err" >&2; exit 1; }
}
window_job() {
  local rep k i
  local -a names=("ours: the window, every core" "ours: the window, single instance"
    "ffmpeg -i x.aac -c:a libmp3lame -q:a 2 x.mp3")
  for ((i = 0; i < 3; i++)); do : >"$WORK/window.$i"; done
  for ((rep = 0; rep < REPETITIONS; rep++)); do
    for ((k = 0; k < 3; k++)); do
      i=$(((k + rep) % 3))
      case $i in
        0) window_run "$WINDOW" program.aac window-ours.mp3 ;;
        1) window_run env QUAVERMILL_THREADS=1 "$WINDOW" program.aac window-single.mp3 ;;
        2) measure ffmpeg -v error -y -i program.aac -c:a libmp3lame -q:a 2 program-ffmpeg.mp3 | cut -d' ' -f1 ;;
      esac >>"$WORK/window.$i"
    done
  done
  printf "\nThe program's AAC -> MP3 in the window, %s min, click to idle\n" "$PROGRAM_MINUTES"
  local -a medians=()
  for ((i = 0; i < 3; i++)); do
    medians+=("$(median <"$WORK/window.$i")")
    printf '  %-44s %7.2f s\n' "${names[$i]}" "${medians[$i]}"
  done
  awk -v w="${medians[0]}" -v s="${medians[1]}" -v f="${medians[2]}" 'BEGIN {
    printf "  every core saves %.2f s over one instance; ratio ours / ffmpeg: %.2f\n", s - w, w / f
  }'
}
window_job

[ "$MEMORY" -eq 1 ] || [ "$HOUR" -eq 1 ] || exit 0

echo
echo "Generating one-minute and one-hour files (the hour is the minute repeated) ..."
make_music 60 minute.wav
ffmpeg -v error -y -i minute.wav -c:a aac -b:a 192k minute.aac
lame --quiet -V2 minute.wav minute.mp3
ffmpeg -v error -y -stream_loop 59 -i minute.wav -c copy hour.wav
ffmpeg -v error -y -stream_loop 59 -i minute.aac -c copy -f adts hour.aac
ffmpeg -v error -y -stream_loop 59 -i minute.mp3 -c copy hour.mp3

if [ "$HOUR" -eq 1 ]; then
  echo
  echo "The same encodes on the one-hour file, $HOUR_REPETITIONS run(s) each (the pinned runs are left out):"
  REPETITIONS=$HOUR_REPETITIONS PINNED=0 encode_jobs hour
fi

[ "$MEMORY" -eq 1 ] || exit 0

peak_kb() {
  measure "$@" | cut -d' ' -f3
}

echo
echo "Peak memory (maximum resident set size) of our programs"
printf '  %-30s %10s %10s %12s\n' "" "1 minute" "1 hour" "difference"
memory_row() { # title command-with-LENGTH
  local title=$1 template=$2 minute hour
  # shellcheck disable=SC2086 # the template is a word list on purpose
  minute=$(peak_kb ${template//LENGTH/minute})
  # shellcheck disable=SC2086
  hour=$(peak_kb ${template//LENGTH/hour})
  awk -v t="$title" -v m="$minute" -v h="$hour" 'BEGIN {
    d = (h - m) / 1024
    printf "  %-30s %6.1f MiB %6.1f MiB %+8.1f MiB  %s\n", t, m / 1024, h / 1024, d, (d <= 4 ? "[target met]" : "[target missed]")
  }'
}
memory_row "AAC -> WAV" "$DECODER -o out.wav LENGTH.aac"
memory_row "WAV -> MP3" "$ENCODER -i LENGTH.wav -y out.mp3"
memory_row "MP3 -> AAC" "$ENCODER -i LENGTH.mp3 -y out.aac"
memory_row "WAV -> MP3, single instance" "env QUAVERMILL_THREADS=1 $ENCODER -i LENGTH.wav -y out.mp3"
memory_row "MP3 -> AAC, single instance" "env QUAVERMILL_THREADS=1 $ENCODER -i LENGTH.mp3 -y out.aac"
