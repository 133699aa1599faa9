#!/usr/bin/env bash
# Checks the tree that install_tree.sh leaves, one aspect per call:
#   check_install_tree.sh files    TREE EXPECTED   exactly the files of EXPECTED
#                                                  (one path a line), programs executable
#   check_install_tree.sh desktop  TREE            the desktop entries validate and
#                                                  name a program and icon of the tree
#   check_install_tree.sh metainfo TREE            the metainfo validates, tied to its
#                                                  entry and program
#   check_install_tree.sh manual   TREE            the manual pages, English and Czech, read without warnings
# Exits 77 (skipped) where a validator is not installed.
set -euo pipefail
aspect=$1
tree=$(realpath "$2")
expected=${3:+$(realpath "$3")}
. "$(dirname "$0")/../common/counted_failures.sh"
need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"; exit 77; }
    done
}
# The value of KEY in a desktop entry: exact key match, so Name does not take Name[cs].
entry_value() {
    awk -v key="$2" 'index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }' "$1"
}

[ -d "$tree/usr" ] || { echo "FAIL: no installed tree in $tree"; exit 1; }
cd "$tree"

case "$aspect" in
files)
    if ! diff -u <(sort "$expected") <(find usr -not -type d | sort) >"$tree.diff"; then
        echo "FAIL: the installed files differ from the expected ones (- expected, + installed):"
        cat "$tree.diff"
        failures=$((failures + 1))
    fi
    for program in usr/bin/*; do
        mode=$(stat -c %a "$program")
        [ "$mode" = 755 ] || fail "$program has mode $mode, expected 755"
        file -b "$program" | grep -q '^ELF' || fail "$program is no ELF program"
    done
    ;;
desktop)
    need desktop-file-validate
    for entry in usr/share/applications/*.desktop; do
        out=$(desktop-file-validate "$entry" 2>&1) || true
        [ -z "$out" ] || fail "desktop-file-validate $entry: $out"
        id=$(basename "$entry" .desktop)
        exec=$(entry_value "$entry" Exec)
        icon=$(entry_value "$entry" Icon)
        [ "$icon" = "$id" ] || fail "$entry: Icon=$icon, expected the entry's own id $id"
        [ -f "usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "$entry: no icon $icon.svg in hicolor"
        case "$exec" in
        *" "* | "") fail "$entry: Exec=$exec, expected a program without arguments" ;;
        *) [ -x "usr/bin/$exec" ] || fail "$entry: Exec=$exec is no installed program" ;;
        esac
        # Qt gives a window the class of the program's file name; the task
        # bar matches it with this key.
        [ "$(entry_value "$entry" StartupWMClass)" = "$exec" ] || fail "$entry: StartupWMClass is not $exec"
        # Relative file names resolve against the current folder: a start
        # from the menu must not move it.
        grep -q '^Path=' "$entry" && fail "$entry: has a Path key"
        for key in Name 'Name[cs]' Comment 'Comment[cs]'; do
            [ -n "$(entry_value "$entry" "$key")" ] || fail "$entry: no $key"
        done
    done
    ;;
metainfo)
    need appstreamcli xmllint
    out=$(appstreamcli validate-tree --no-net --pedantic "$tree" 2>&1) || fail "appstreamcli validate-tree: $out"
    for info in usr/share/metainfo/*.metainfo.xml; do
        out=$(appstreamcli validate --no-net --pedantic "$info" 2>&1) || fail "appstreamcli validate $info: $out"
        id=$(xmllint --xpath 'string(/component/id)' "$info")
        [ "$id.metainfo.xml" = "$(basename "$info")" ] || fail "$info: id $id differs from the file name"
        launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$info")
        [ "$launchable" = "$id.desktop" ] || fail "$info: launchable $launchable, expected $id.desktop"
        binary=$(xmllint --xpath 'string(/component/provides/binary)' "$info")
        [ -x "usr/bin/$binary" ] || fail "$info: provides binary $binary, which is not installed"
    done
    ;;
manual)
    need man lexgrog
    # Each page in English under man1 and in Czech under cs/man1, read in its
    # locale (the English one in the C locale too: the Czech captions it
    # quotes fall back to their base letters) without a warning.
    for page in usr/share/man/man1/*.1.gz usr/share/man/cs/man1/*.1.gz; do
        gzip -t "$page" || fail "$page is no gzip file"
        case "$page" in
        */cs/*) locales=cs_CZ.UTF-8 ;;
        *) locales="C.UTF-8 C" ;;
        esac
        for locale in $locales; do
            warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || true
            [ -z "$warnings" ] || fail "$page in $locale: $warnings"
        done
        program=$(basename "$page" .1.gz)
        whatis=$(lexgrog "$page" 2>&1) || true
        case "$whatis" in
        *": \"$program - "*) ;;
        *) fail "$page: the NAME section gives no whatis entry for $program: $whatis" ;;
        esac
    done
    # The same content in both languages: a page of each, with as many
    # sections, paragraphs and list items.
    for page in usr/share/man/man1/*.1.gz; do
        czech=usr/share/man/cs/man1/$(basename "$page")
        [ -f "$czech" ] || { fail "$page has no Czech twin"; continue; }
        shape() { zcat "$1" | grep -E '^\.(SH|TP|PP|IP)' | cut -c1-3 | tr '\n' ' '; }
        [ "$(shape "$page")" = "$(shape "$czech")" ] ||
            fail "$page and $czech differ in their structure: $(shape "$page") / $(shape "$czech")"
        grep -q . <(zcat "$czech" | grep -E '^\.SH (JMÉNO|POPIS)') ||
            fail "$czech is not the Czech page"
    done
    [ "$(ls usr/share/man/cs/man1 | wc -l)" = "$(ls usr/share/man/man1 | wc -l)" ] ||
        fail "man1 and cs/man1 hold different pages"
    ;;
*)
    echo "unknown aspect $aspect" >&2
    exit 2
    ;;
esac

finish "$aspect"
