#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass Debian's validators, with nothing to say.
#
#   desktop-files.sh DESKTOP_FILE METAINFO_FILE
#
# Exits 77 (skipped) where neither desktop-file-utils nor appstream is installed.
set -euo pipefail
desktop=$1 metainfo=$2
source "$(dirname "$0")/support.sh"

ran=0
if command -v desktop-file-validate >/dev/null; then
    # It exits 0 on warnings and hints: any word from it is a failure.
    report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
    [[ -z $report ]] || fail "desktop-file-validate: $report"
    ran=$((ran + 1))
fi
if command -v appstreamcli >/dev/null; then
    report=$(appstreamcli validate --no-net --explain "$metainfo" 2>&1) || fail "appstreamcli: $report"
    ran=$((ran + 1))
fi
((ran)) || { echo "skipped: neither desktop-file-validate nor appstreamcli is installed"; exit 77; }

# Both speak Russian and English.
for key in Name GenericName Comment; do
    grep -q "^$key=" "$desktop" && grep -q "^$key\[ru\]=" "$desktop" || fail "desktop entry lacks $key or $key[ru]"
done
for tag in name summary; do
    grep -q "<$tag>" "$metainfo" && grep -q "<$tag xml:lang=\"ru\">" "$metainfo" ||
        fail "AppStream metadata lacks <$tag> or its Russian one"
done
echo "desktop files: valid ($ran validators)"
