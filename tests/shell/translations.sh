#!/usr/bin/env bash
# Every text of the sources that is marked for translation has its Russian translation (all
# three plural forms where it counts), and every counting text its English plural forms: the
# catalogues are brought up to date in a scratch copy, as `update_translations` would, and
# nothing may come out unfinished.
#
#   translations.sh LUPDATE RUSSIAN_TS ENGLISH_TS SOURCE...
set -euo pipefail
lupdate=$1 russian=$2 english=$3
shift 3
source "$(dirname "$0")/support.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$russian" "$scratch/ru.ts"
cp "$english" "$scratch/en.ts"
"$lupdate" -silent -no-obsolete -locations none "$@" -ts "$scratch/ru.ts" >/dev/null
"$lupdate" -silent -no-obsolete -locations none -pluralonly "$@" -ts "$scratch/en.ts" >/dev/null

# Prints "catalogue: source" for each message left without a full translation.
python3 - "$scratch/ru.ts" 3 "$scratch/en.ts" 2 <<'PY' > "$scratch/missing"
import sys
import xml.etree.ElementTree as ET
args = sys.argv[1:]
for path, forms in zip(args[0::2], args[1::2]):
    for message in ET.parse(path).getroot().iter('message'):
        source = message.findtext('source')
        translation = message.find('translation')
        if message.get('numerus') == 'yes':
            texts = [f.text or '' for f in translation.findall('numerusform')]
            ok = len(texts) == int(forms) and all(texts)
        else:
            ok = bool(translation.text)
        if translation.get('type') == 'unfinished' or not ok:
            print(f"{path.rsplit('/', 1)[-1]}: {source}")
PY
[[ ! -s $scratch/missing ]] || fail "texts without a translation (cmake --build BUILD --target update_translations, then translate them):
$(cat "$scratch/missing")"
echo "every text translated"
