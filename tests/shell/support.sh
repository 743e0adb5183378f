# What the shell tests share: the installed layout and how a check fails. Sourced.

# The files an install holds, relative to its prefix, sorted: expected_files APP_ID
expected_files() {
    local app_id=$1 size
    {
        echo bin/zorvenga
        echo bin/zorvenga-base
        echo bin/zorvenga-themes
        echo lib/zorvenga/Zorvenga
        echo "share/applications/$app_id.desktop"
        echo "share/applications/$app_id.Themes.desktop"
        echo "share/mime/packages/$app_id.xml"
        echo "share/metainfo/$app_id.metainfo.xml"
        for size in 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
        done
        echo share/zorvenga/base.mdb
        echo share/man/man6/zorvenga.6.gz
        echo share/man/man1/zorvenga-base.1.gz
        echo share/man/ru/man6/zorvenga.6.gz
        echo share/man/ru/man1/zorvenga-base.1.gz
    } | LC_ALL=C sort
}

# The programs among them, which must be executable.
expected_programs() {
    printf '%s\n' bin/zorvenga bin/zorvenga-base bin/zorvenga-themes lib/zorvenga/Zorvenga
}

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    exit 1
}
