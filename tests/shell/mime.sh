#!/usr/bin/env bash
# The kinds of file the themes window opens: its desktop entry passes the validator and names
# them, and once the installed MIME definitions are in a MIME database (built in a staging
# tree by update-mime-database, as the package's trigger builds the system's), xdg-mime tells
# each kind by the file as a file manager would.
#
#   mime.sh CMAKE BUILD_DIR APP_ID
#
# Exits 77 (skipped) where desktop-file-utils, shared-mime-info or xdg-utils (with
# libfile-mimeinfo-perl's mimetype) is missing.
set -euo pipefail
cmake=$1 build=$2 app_id=$3
source "$(dirname "$0")/support.sh"

for tool in desktop-file-validate update-mime-database xdg-mime mimetype python3; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/dest" "$cmake" --install "$build" --prefix /usr >/dev/null
share="$work/dest/usr/share"
entry="$share/applications/$app_id.Themes.desktop"
definitions="$share/mime/packages/$app_id.xml"
[[ -f $entry ]] || fail "no desktop entry of the themes window: $entry"
[[ -f $definitions ]] || fail "no MIME definitions: $definitions"

report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[[ -z $report ]] || fail "desktop-file-validate: $report"
grep -qx 'Name\[ru\]=Темы Зорвенги' "$entry" || fail "the entry is not named Темы Зорвенги"
grep -qx 'Exec=zorvenga-themes --import %F' "$entry" || fail "the entry does not hand the files to the window"
mime_types=$(sed -n 's/^MimeType=//p' "$entry")
for type in application/x-siq text/csv text/x-question-archive \
    application/vnd.openxmlformats-officedocument.spreadsheetml.sheet application/vnd.oasis.opendocument.spreadsheet \
    application/vnd.ms-excel; do
    [[ ";$mime_types" == *";$type;"* ]] || fail "the entry does not open $type: $mime_types"
done

# The database as the system would hold it, with only the freedesktop.org definitions beside ours.
mkdir -p "$work/mime/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$definitions" "$work/mime/mime/packages/"
XDG_DATA_DIRS="$work/mime" update-mime-database "$work/mime/mime" >/dev/null || fail "update-mime-database refused the definitions"

# Files of each kind, told by xdg-mime as the window's users' file managers tell them.
python3 - "$work/files" <<'PY'
import os, sys, zipfile
folder = sys.argv[1]
os.makedirs(folder)
with zipfile.ZipFile(os.path.join(folder, 'package.siq'), 'w') as package:
    package.writestr('content.xml', '<?xml version="1.0"?><package name="p" version="5"/>')
# Workbooks as spreadsheet programs write them: the OOXML parts first, the ODF mimetype first.
with zipfile.ZipFile(os.path.join(folder, 'book.xlsx'), 'w') as book:
    book.writestr('[Content_Types].xml', '<?xml version="1.0"?><Types/>')
    book.writestr('xl/workbook.xml', '<?xml version="1.0"?><workbook/>')
with zipfile.ZipFile(os.path.join(folder, 'book.ods'), 'w') as book:
    book.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet', compress_type=zipfile.ZIP_STORED)
    book.writestr('content.xml', '<?xml version="1.0"?><office:document-content/>')
for name, encoding, mark in [('utf8.txt', 'utf-8', b''), ('bom.txt', 'utf-8', b'\xef\xbb\xbf'),
                             ('koi8.txt', 'koi8-r', b''), ('cp1251.txt', 'cp1251', b'')]:
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(mark + 'Чемпионат:\nКубок\n\nВопрос 1:\n'.encode(encoding))
with open(os.path.join(folder, 'plain.txt'), 'wb') as f:
    f.write('Просто текст\n'.encode('utf-8'))
with open(os.path.join(folder, 'questions.csv'), 'wb') as f:
    f.write('theme,category,value,question,answer\nТ,К,100,В,О\n'.encode('utf-8'))
PY
while read -r file expected; do
    actual=$(XDG_DATA_HOME="$work/mime" XDG_DATA_DIRS="$work/mime" XDG_CURRENT_DESKTOP= DE= \
        xdg-mime query filetype "$work/files/$file") || fail "xdg-mime query filetype $file failed"
    [[ $actual == "$expected" ]] || fail "$file: xdg-mime says $actual, not $expected"
done <<'EOF_CASES'
package.siq application/x-siq
utf8.txt text/x-question-archive
bom.txt text/x-question-archive
koi8.txt text/x-question-archive
cp1251.txt text/x-question-archive
plain.txt text/plain
questions.csv text/csv
book.xlsx application/vnd.openxmlformats-officedocument.spreadsheetml.sheet
book.ods application/vnd.oasis.opendocument.spreadsheet
EOF_CASES
echo "MIME types: the entry opens them, and xdg-mime tells each"
