#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
set -euo pipefail

# dpkg-dev works out the Debian package's dependencies (dpkg-shlibdeps); desktop-file-utils
# and appstream validate the desktop entry and the AppStream metadata; sqlite3 is the import
# benchmark's baseline; poppler-utils reads the host's sheets back in the tests;
# qt6-base-private-dev lets the tests switch accessibility on as a screen reader would;
# qt6-tools-dev and qt6-l10n-tools build the translations, qt6-translations-l10n has Qt's own
# texts in Russian; libfreexl-dev reads Excel 97-2003 workbooks; shared-mime-info, xdg-utils and libfile-mimeinfo-perl (its mimetype) check
# the kinds of file the themes window opens.
packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libsqlite3-dev sqlite3 libzip-dev zlib1g-dev mdbtools-dev libfreexl-dev
          fonts-liberation2 fonts-dejavu-core fonts-lohit-deva dpkg-dev desktop-file-utils appstream poppler-utils
          qt6-tools-dev qt6-l10n-tools qt6-translations-l10n shared-mime-info xdg-utils libfile-mimeinfo-perl)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing: ${missing[*]}"
as_root=()
[[ $(id -u) -eq 0 ]] || as_root=(sudo)
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
