#!/usr/bin/env bash
# The Debian package: built by CPack, it holds the installed layout, and its dependencies
# name the package of every library that its programs link.
#
#   package.sh CPACK BUILD_DIR APP_ID
#
# Exits 77 (skipped) where dpkg-dev is missing.
set -euo pipefail
cpack=$1 build=$2 app_id=$3
source "$(dirname "$0")/support.sh"

for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (dpkg-dev)"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
shopt -s nullglob
debs=("$work"/*.deb)
((${#debs[@]} == 1)) || fail "cpack made ${#debs[@]} packages"
deb=${debs[0]}

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == zorvenga ]] || fail "package name: $(field Package)"
[[ $(field Section) == games ]] || fail "section: $(field Section)"
[[ $(field Maintainer) == *\<*@*\> ]] || fail "maintainer: $(field Maintainer)"
[[ $(field Description) == *$'\n'* ]] || fail "no long description"
[[ $(basename "$deb") == "zorvenga_$(field Version)_$(field Architecture).deb" ]] ||
    fail "file name $(basename "$deb") is not Debian's"

# The files: the installed layout under /usr, nothing else.
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | LC_ALL=C sort)
[[ $files == "$(expected_files "$app_id")" ]] ||
    fail "package files differ from the layout:"$'\n'"$(diff <(expected_files "$app_id") - <<<"$files")"
dpkg-deb -c "$deb" | awk '$6 ~ /^\.\/usr\/(bin|lib\/zorvenga)\/[^\/]+$/ && $1 !~ /x/ { exit 1 }' ||
    fail "a program in the package is not executable"

# The dependencies: every library a program links comes from a package named in Depends.
depends=$(field Depends)
declare -A wanted=()
dpkg-deb -x "$deb" "$work/root"
while read -r program; do
    while read -r soname path; do
        package=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null) ||
            fail "no package holds $path, which $program links"
        wanted[${package%%:*}]=$soname
    done < <(ldd "$work/root/usr/$program" | awk '$2 == "=>" && $3 ~ /^\// { print $1, $3 }' |
             while read -r soname path; do
                 objdump -p "$work/root/usr/$program" | grep -qw "NEEDED *$soname" && echo "$soname $path"
             done)
done < <(expected_programs | grep -v '^bin/zorvenga$')
depended=$(tr ',|' '\n\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for package in "${!wanted[@]}" fonts-liberation2; do
    grep -qxF "$package" <<<"$depended" || fail "Depends lacks $package: $depends"
done

echo "package: $(basename "$deb") holds the layout and depends on ${#wanted[@]} library packages and the font"
