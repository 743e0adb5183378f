#!/usr/bin/env bash
# drawpictures draws every committed picture again, byte for byte.
#
#   pictures.sh DRAWPICTURES RESOURCES_DIR
set -euo pipefail
drawpictures=$1 resources=$2
source "$(dirname "$0")/support.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
QT_QPA_PLATFORM=offscreen "$drawpictures" "$work" >/dev/null 2>&1 || fail "drawpictures failed"
drawn=$(cd "$work" && ls | LC_ALL=C sort)
[[ $drawn == *icon-256.png* ]] || fail "drawpictures drew only: $drawn"
for picture in $drawn; do
    [[ -f $resources/$picture ]] || fail "$picture is drawn but not committed"
    cmp -s "$work/$picture" "$resources/$picture" || fail "$picture differs from the committed one"
done
echo "pictures: $(wc -w <<<"$drawn") drawn as committed"
