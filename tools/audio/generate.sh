#!/usr/bin/env bash
# Re-creates content/audio: builds the sound generator, writes every effect as WAV, and turns the music
# loop into OGG Vorbis when oggenc (Debian package vorbis-tools) is installed. Run by hand from anywhere.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/content/audio"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
g++ -std=c++20 -O2 -Wall -Wextra -o "$work/generate_sounds" "$root/tools/audio/generate_sounds.cpp"
"$work/generate_sounds" "$out"
if command -v oggenc >/dev/null; then
  oggenc -Q -q 1 -o "$out/music_loop.ogg" "$out/music_loop.wav"
  rm "$out/music_loop.wav"
else
  echo "oggenc not found (apt-get install vorbis-tools): the music loop stays WAV" >&2
fi
ls -l "$out"
