#!/usr/bin/env bash
# Makes the hostile seeds of the package fuzz target that are too regular to find by chance:
# one-picture-a-thousand-times, a 68 KB package whose content.xml names one 60 MB picture
# (zeros, which deflate to almost nothing) in each of 1,000 questions. Each reference used to
# be unpacked and stored anew: 1,000 took all memory; now the pictures' total is refused.
#     fuzz/make-siq-seeds.sh OUT-DIR
set -euo pipefail
out="$1"
mkdir -p "$out"
python3 - "$out/one-picture-a-thousand-times" <<'PY'
import sys, zipfile
question = ('<question price="100"><params><param name="question" type="content"><item>Q</item>'
            '<item type="image" isRef="True">big.png</item></param></params>'
            '<right><answer>A</answer></right></question>')
xml = ('<?xml version="1.0" encoding="utf-8"?><package name="P" version="5" '
       'xmlns="https://github.com/VladimirKhil/SI/blob/master/assets/siq_5.xsd"><rounds>'
       '<round name="R"><themes><theme name="T"><questions>' + question * 1000 +
       '</questions></theme></themes></round></rounds></package>')
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
    z.writestr('content.xml', xml)
    z.writestr('Images/big.png', b'\x89PNG\r\n\x1a\n' + bytes(60 * 1024 * 1024 - 8))
PY
