#!/usr/bin/env bash
# Re-creates the font subsets in content/fonts from Debian's Noto fonts. Run by hand; the build does not
# need it. Needs: apt-get install fonts-noto-core fonts-noto-cjk libharfbuzz-bin python3
#   NotoSans-Subset.ttf         Latin, Latin extensions, Vietnamese, Cyrillic
#   NotoSansArabic-Subset.ttf   Arabic
#   NotoSansThai-Subset.ttf     Thai
#   NotoSansCJKjp-Subset.otf    face 0 of Noto Sans CJK: kana and the 2,965 first-level JIS kanji
#   NotoSansCJKkr-Subset.otf    face 1 of Noto Sans CJK: the 2,350 KS X 1001 Hangul syllables
# Every character of content/localization is kept as well.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/content/fonts"
noto=/usr/share/fonts/truetype/noto
cjk=/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
texts=()
if [[ -d "$root/content/localization" ]]; then
  mapfile -t texts < <(find "$root/content/localization" -type f)
fi

subset() { # set, source font, face index, output name
  python3 "$root/tools/fonts/codepoints.py" "$1" "${texts[@]}" > "$work/$1.txt"
  hb-subset "$2" --face-index="$3" --unicodes-file="$work/$1.txt" --no-hinting \
    --name-IDs='*' --output-file="$out/$4"
  echo "$4: $(wc -l < "$work/$1.txt") code points, $(stat -c %s "$out/$4") bytes"
}

subset latin "$noto/NotoSans-Regular.ttf" 0 NotoSans-Subset.ttf
subset arabic "$noto/NotoSansArabic-Regular.ttf" 0 NotoSansArabic-Subset.ttf
subset thai "$noto/NotoSansThai-Regular.ttf" 0 NotoSansThai-Subset.ttf
subset jp "$cjk" 0 NotoSansCJKjp-Subset.otf
subset ko "$cjk" 1 NotoSansCJKkr-Subset.otf
cp /usr/share/doc/fonts-noto-core/copyright "$out/LICENSE-Noto.txt"
cp /usr/share/doc/fonts-noto-cjk/copyright "$out/LICENSE-NotoCJK.txt"
