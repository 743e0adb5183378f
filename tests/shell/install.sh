#!/usr/bin/env bash
# The install into a DESTDIR, and the installed launcher run as users would run it.
#
#   install.sh CMAKE BUILD_DIR APP_ID
#
# Every path on the way holds spaces and quotes, as users' folders may.
set -euo pipefail
cmake=$1 build=$2 app_id=$3
source "$(dirname "$0")/support.sh"

work=$(mktemp -d)
game_pid=
cleanup() {
    [[ -z $game_pid ]] || kill -9 "$game_pid" 2>/dev/null || :
    rm -rf "$work"
}
trap cleanup EXIT

dest="$work/dest dir 'one'"
DESTDIR="$dest" "$cmake" --install "$build" --prefix /usr >/dev/null
root="$dest/usr"
launcher="$root/bin/zorvenga"
game="$root/lib/zorvenga/Zorvenga"
sample="$root/share/zorvenga/base.mdb"

# ---------------------------------------------------------------- every file in its place

actual=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[[ $actual == "$(expected_files "$app_id")" ]] ||
    fail "installed files differ from the layout:"$'\n'"$(diff <(expected_files "$app_id") - <<<"$actual")"
[[ $(cd "$dest" && ls -A) == usr ]] || fail "files installed outside the prefix"
while read -r program; do
    [[ -x $root/$program ]] || fail "$program is not executable"
done < <(expected_programs)

# The manual pages, English and Russian, render without a word from groff.
if command -v groff >/dev/null; then
    for page in "$root"/share/man/man?/*.gz "$root"/share/man/ru/man?/*.gz; do
        said=$(gzip -dc "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1) ||
            fail "groff failed on ${page#"$root"/}: $said"
        [[ -z $said ]] || fail "groff on ${page#"$root"/}: $said"
    done
fi

png_size() { # width x height from the PNG header
    local bytes
    read -ra bytes < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((bytes[2] << 8) | bytes[3]))x$(((bytes[6] << 8) | bytes[7]))"
}
for size in 32 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [[ $(png_size "$icon") == "${size}x$size" ]] || fail "$icon is $(png_size "$icon")"
done
grep -qx "Icon=$app_id" "$root/share/applications/$app_id.desktop" || fail "desktop entry names another icon"
grep -qx "Exec=zorvenga" "$root/share/applications/$app_id.desktop" || fail "desktop entry starts another program"
"$root/bin/zorvenga-base" new "$work/fresh.mdb"
cmp -s "$sample" "$work/fresh.mdb" || fail "the installed sample is not what 'zorvenga-base new' makes"

# ---------------------------------------------------------------- the launcher

# run_launcher NAME CWD DATA_HOME [any]: starts the launcher in CWD, waits until the installed
# game runs in its place with base.mdb open (with any, until it runs at all), ends it and sets
# game_cwd to the game's working directory. The launcher execs the game, so its process is the
# game's.
run_launcher() {
    local name=$1 cwd=$2 data_home=$3 wanted=${4:-open} pid i exe=
    game_cwd=
    (cd "$cwd" && exec env XDG_DATA_HOME="$data_home" HOME="$work/home" QT_QPA_PLATFORM=offscreen \
        "$launcher") >"$work/$name.out" 2>"$work/$name.err" &
    pid=$! game_pid=$!
    for ((i = 0; i < 600; ++i)); do
        kill -0 "$pid" 2>/dev/null || fail "$name: the launcher ended: $(cat "$work/$name.err")"
        exe=$(readlink "/proc/$pid/exe" 2>/dev/null) || :
        if [[ $exe == "$game" ]]; then
            [[ $wanted == any ]] && break
            ls -l "/proc/$pid/fd" 2>/dev/null | grep -q '/base\.mdb$' && break
        fi
        sleep 0.05
    done
    ((i < 600)) || fail "$name: no game with base.mdb open (running: $exe in $(readlink "/proc/$pid/cwd"))"
    game_cwd=$(readlink "/proc/$pid/cwd")
    tr '\0' '\n' <"/proc/$pid/environ" >"$work/$name.env"
    kill "$pid"
    wait "$pid" 2>/dev/null || :
    game_pid=
}

odd="$work/data of \"Ann\" & it's \$HOME"
folder="$odd/zorvenga"
mkdir -p "$work/elsewhere" "$work/home"

# First run: the base is made from the sample, under no other name, and played there.
run_launcher first "$work/elsewhere" "$odd"
[[ $game_cwd == "$folder" ]] || fail "first run: the game runs elsewhere"
cmp -s "$folder/base.mdb" "$sample" || fail "first run: the base is not the sample"
[[ $(ls -A "$folder") == base.mdb ]] || fail "first run: left beside the base: $(ls -A "$folder")"
grep -q "made your base" "$work/first.err" || fail "first run: the launcher did not say it made the base"

# The user changed the base: a later run plays it as it is.
"$root/bin/zorvenga-base" new --empty "$work/changed.mdb"
cp "$work/changed.mdb" "$folder/base.mdb"
run_launcher second "$work/elsewhere" "$odd"
[[ $game_cwd == "$folder" ]] || fail "second run: the game runs elsewhere"
cmp -s "$folder/base.mdb" "$work/changed.mdb" || fail "second run: the user's base was replaced"
! grep -q "made your base" "$work/second.err" || fail "second run: the base was made again"

# A normal start tells the game nothing of a broken base.
! grep -q '^ZORVENGA_BROKEN_BASE' "$work/second.env" || fail "second run: the game was told of a broken base"

# The user's base is no database (empty, then random bytes): its bytes are kept beside it
# under a name that replaces nothing, a new base is made from the sample, and the game is
# told both paths for its box (it used to show "file is not a database." three times).
broken_case() {
    local name=$1 kept=$2 earlier=${3:-}
    cp "$work/$name.bytes" "$folder/base.mdb"
    run_launcher "$name" "$work/elsewhere" "$odd"
    [[ $game_cwd == "$folder" ]] || fail "$name: the game runs elsewhere"
    cmp -s "$folder/$kept" "$work/$name.bytes" || fail "$name: the old bytes are not kept as $kept"
    cmp -s "$folder/base.mdb" "$sample" || fail "$name: the new base is not the sample"
    [[ -z $earlier ]] || cmp -s "$folder/$earlier" "$work/$earlier.bytes" || fail "$name: $earlier was replaced"
    grep -qxF "ZORVENGA_BROKEN_BASE=$folder/base.mdb" "$work/$name.env" || fail "$name: the game was not told the base"
    grep -qxF "ZORVENGA_BROKEN_BASE_KEPT=$folder/$kept" "$work/$name.env" || fail "$name: the game was not told $kept"
    grep -qF "$folder/base.mdb was no database: kept it as $folder/$kept" "$work/$name.err" ||
        fail "$name: the launcher did not say so: $(cat "$work/$name.err")"
}
: >"$work/empty.bytes"
head -c 5000 /dev/urandom >"$work/random.bytes"
cp "$work/empty.bytes" "$work/base.mdb.broken.bytes"
broken_case empty base.mdb.broken
broken_case random base.mdb.broken-2 base.mdb.broken
[[ $(cd "$folder" && ls -A | LC_ALL=C sort | tr '\n' ' ') == "base.mdb base.mdb.broken base.mdb.broken-2 " ]] ||
    fail "broken bases: left in the folder: $(ls -A "$folder")"
# The game plays the new base: a later start leaves it as it is.
run_launcher after-broken "$work/elsewhere" "$odd"
cmp -s "$folder/base.mdb" "$sample" || fail "after a broken base: the new base was replaced"
! grep -q '^ZORVENGA_BROKEN_BASE' "$work/after-broken.env" || fail "after a broken base: the game was told again"
# An Access base is left to the game, whose own message says how to convert it.
printf '\000\001\000\000Standard Jet DB\000' >"$work/jet.bytes"
cp "$work/jet.bytes" "$folder/base.mdb"
run_launcher jet "$work/elsewhere" "$odd" any
cmp -s "$folder/base.mdb" "$work/jet.bytes" || fail "Access base: it was replaced"
[[ ! -e $folder/base.mdb.broken-3 ]] || fail "Access base: it was set aside"
cp "$sample" "$folder/base.mdb"

# The user's base is a link to a file that is not there now (say, on a disk not mounted):
# the launcher keeps the link and leaves it to the game to say it cannot open it.
linked="$work/linked data"
mkdir -p "$linked/zorvenga"
ln -s "$work/unmounted/base.mdb" "$linked/zorvenga/base.mdb"
run_launcher linked "$work/elsewhere" "$linked" any
[[ $game_cwd == "$linked/zorvenga" ]] ||
    fail "linked base: the game runs elsewhere"
[[ -L $linked/zorvenga/base.mdb && ! -e $work/unmounted ]] || fail "linked base: the link was replaced"

# Started in a folder that holds a base.mdb, the game plays that one and no base is made.
own="$work/a folder/with its base"
mkdir -p "$own"
cp "$work/changed.mdb" "$own/base.mdb"
run_launcher local "$own" "$work/unused data"
[[ $game_cwd == "$own" ]] || fail "local base: the game runs elsewhere"
[[ ! -e "$work/unused data" ]] || fail "local base: a base of the user's own was made as well"

# A base.mdb of the working folder is the user's own file, broken or not: the launcher
# leaves it to the game's error boxes.
cp "$work/random.bytes" "$own/base.mdb"
run_launcher local-broken "$own" "$work/unused data" any
[[ $game_cwd == "$own" ]] || fail "local broken base: the game runs elsewhere"
cmp -s "$own/base.mdb" "$work/random.bytes" || fail "local broken base: it was changed"
[[ $(ls -A "$own") == base.mdb ]] || fail "local broken base: left beside it: $(ls -A "$own")"

# --help tells where the base is, whatever XDG_DATA_HOME holds; a relative one counts as unset.
help_case() {
    local data_home=$1 expected=$2 text
    text=$(env -u XDG_DATA_HOME ${data_home:+XDG_DATA_HOME="$data_home"} HOME="$work/home" "$launcher" --help) ||
        fail "--help failed with XDG_DATA_HOME='$data_home'"
    grep -qF "  $expected" <<<"$text" || fail "--help with XDG_DATA_HOME='$data_home' does not name $expected"
    grep -qF "zorvenga-base import" <<<"$text" || fail "--help does not tell how to import"
}
help_case "$odd" "$folder/base.mdb"
help_case "" "$work/home/.local/share/zorvenga/base.mdb"
help_case "relative/data" "$work/home/.local/share/zorvenga/base.mdb"
[[ ! -e $work/home/.local ]] || fail "--help made a base"

# Wrong usage: exit code 2, no base made, no game started.
status=0
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/wrong usage" "$launcher" --play 2>/dev/null) || status=$?
[[ $status == 2 && ! -e "$work/wrong usage" ]] || fail "wrong usage: exit code $status"

# ---------------------------------------------------------------- the themes window

# Started as its menu entry starts it (no files for %F), in a folder without a base: it opens
# the user's own base, made from the sample content the first time, as the launcher would.
themes_home="$work/themes home"
mkdir -p "$themes_home"
(cd "$work/elsewhere" && exec env XDG_DATA_HOME="$themes_home" HOME="$work/home" QT_QPA_PLATFORM=offscreen \
    "$root/bin/zorvenga-themes" --import) >"$work/themes.out" 2>"$work/themes.err" &
game_pid=$!
for ((i = 0; i < 600; ++i)); do
    kill -0 "$game_pid" 2>/dev/null || fail "themes window: it ended: $(cat "$work/themes.err")"
    [[ -f $themes_home/zorvenga/base.mdb ]] && break
    sleep 0.05
done
((i < 600)) || fail "themes window: no base made"
# The window reads the base and goes on showing it.
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "themes window: it ended: $(cat "$work/themes.err")"
kill "$game_pid"
wait "$game_pid" 2>/dev/null || :
game_pid=
cmp -s "$themes_home/zorvenga/base.mdb" "$sample" || fail "themes window: the own base is not the sample"
[[ $(ls -A "$themes_home/zorvenga") == base.mdb ]] || fail "themes window: left beside the base: $(ls -A "$themes_home/zorvenga")"
QT_QPA_PLATFORM=offscreen "$root/bin/zorvenga-themes" --help | grep -q -- "--import" || fail "themes window: --help says nothing of --import"

# A disk too full for the sample content: the launcher says why and where in one line, fails,
# and leaves neither a base nor its temporary file. A tmpfs of its own, filled, in a mount
# namespace of its own; skipped where none can be mounted.
mkdir -p "$work/full data"
status=0
unshare -rm bash -c '
    mount -t tmpfs -o size=256k tmpfs "$1" 2>/dev/null || exit 77
    mkdir -p "$1/zorvenga"
    cat /dev/zero > "$1/filler" 2>/dev/null
    (cd "$2" && XDG_DATA_HOME="$1" QT_QPA_PLATFORM=offscreen "$3") 2> "$4"
    echo $? > "$5"
    ls -A "$1/zorvenga" > "$6"' sh "$work/full data" "$work/elsewhere" "$launcher" \
    "$work/full.err" "$work/full.status" "$work/full.left" 2>/dev/null || status=$?
if [[ $status == 77 || ! -s $work/full.status ]]; then
    echo "install: no tmpfs can be mounted here: the full disk's case is left out"
else
    [[ $(cat "$work/full.status") == 1 ]] || fail "full disk: exit code $(cat "$work/full.status")"
    [[ $(cat "$work/full.err") == "zorvenga: cannot copy the sample content to $work/full data/zorvenga: No space left on device" ]] ||
        fail "full disk: $(cat "$work/full.err")"
    [[ ! -s $work/full.left ]] || fail "full disk: left behind: $(cat "$work/full.left")"
fi

# No sample content: the launcher says so, fails, and leaves no base behind.
rm "$sample"
status=0
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/no sample" "$launcher" 2>"$work/nosample.err") || status=$?
[[ $status == 1 ]] || fail "no sample: exit code $status"
grep -q "sample content is missing" "$work/nosample.err" || fail "no sample: $(cat "$work/nosample.err")"
[[ -z $(ls -A "$work/no sample/zorvenga" 2>/dev/null) ]] || fail "no sample: something was left behind"

echo "install: all cases passed"
