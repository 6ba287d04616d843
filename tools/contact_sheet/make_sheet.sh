#!/usr/bin/env bash
# Draws the first frame of play of every stage with `gulmora --screenshot` and tiles them into one contact
# sheet, eight to a row, each labelled with its stage number. Run by hand from anywhere:
#
#   tools/contact_sheet/make_sheet.sh [OUT.png] [FIRST LAST]
#
# GULMORA names the binary (default: build/release/gulmora); FRAMES the frames drawn once play has begun
# (default 5, the screenshot's own default).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$root/build/contact_sheet.png}"
first="${2:-1}"
last="${3:-32}"
gulmora="${GULMORA:-$root/build/release/gulmora}"
frames="${FRAMES:-5}"
[[ -x "$gulmora" ]] || { echo "make_sheet: no game binary at $gulmora (build it, or set GULMORA)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/tile_sheet" "$root/tools/contact_sheet/tile_sheet.cpp"
tiles=()
for ((n = first; n <= last; n++)); do
  # Each stage in a fresh data folder, so that no save of an earlier run changes what it shows.
  mkdir -p "$work/data$n"
  if ! SDL_AUDIODRIVER=dummy "$gulmora" --level "$n" --frames "$frames" --screenshot "$work/stage$n.png" \
       --data-dir "$work/data$n" >"$work/stage$n.log" 2>&1; then
    echo "make_sheet: stage $n drew no picture (see below)" >&2
    tail -5 "$work/stage$n.log" >&2
  fi
  tiles+=("$n=$work/stage$n.png")
done
"$work/tile_sheet" "$out" 8 3 "${tiles[@]}"
