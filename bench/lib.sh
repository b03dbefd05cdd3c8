# Sourced by the bench scripts, from the top of the work tree: reading their
# options, building what they run, and a work folder that goes at the end.

BUILD_DIR=${BUILD_DIR:-build}

# bench_options USAGE TABLE "$@"
# TABLE has a line for each option: "OPTION VARIABLE" for one that takes a
# value, "OPTION VARIABLE=VALUE" for a switch. Anything else prints the usage
# line and exits 2.
bench_options() {
  local usage=$1 table=$2 option target found
  shift 2
  while [ $# -gt 0 ]; do
    found=0
    while read -r option target; do
      [ -n "$option" ] && [ "$1" = "$option" ] || continue
      found=1
      if [[ $target == *=* ]]; then
        printf -v "${target%%=*}" '%s' "${target#*=}"
        shift
      else
        printf -v "$target" '%s' "${2:?}"
        shift 2
      fi
      break
    done <<<"$table"
    if [ "$found" = 0 ]; then
      echo "usage: $0 $usage" >&2
      exit 2
    fi
  done
}

# The tools, a configured build, the three components and the given targets.
bench_build() {
  scripts/install-deps --bench
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja >/dev/null
  fi
  cmake --build "$BUILD_DIR" --target aaccodec1 aaccodec2 aaccodec3 "$@" >/dev/null
}

# Makes WORK, a fresh folder named after PREFIX that goes when the script
# ends, and moves into it.
bench_work_folder() { # PREFIX
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/$1-XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
  cd "$WORK"
}
