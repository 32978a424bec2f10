#!/usr/bin/env bash
# Brings the shipped languages up to date with English the way a translator does it, with
# Lexmend and without its window:
#
#   bash scripts/translate.sh missing [LANGUAGE...]
#       lists, for each language, the English texts it still lacks in
#       build/translate/<LANGUAGE>-missing.txt ("NNNN - English text" per row).
#   (write each translation in place of the English text after " - ", keep the row
#    number, and save the file as build/translate/<LANGUAGE>.txt; UTF-8 is fine)
#   bash scripts/translate.sh fill [LANGUAGE...]
#       fills the empty rows from build/translate/<LANGUAGE>.txt (Lexmend's Auto), saves
#       the language in assets/LANGUAGE in its own code page, and prints Lexmend's checks.
#   bash scripts/translate.sh check [LANGUAGE...]
#       prints Lexmend's checks only (rows, empty texts, too long, accelerators, placeholders).
#
# Without LANGUAGE every shipped language (each folder of assets/LANGUAGE but English).
# Lexmend is taken from build/debug/run (build it with
# `cmake --build --preset debug --target lexmend`), or from $LEXMEND.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
lexmend="${LEXMEND:-$root/build/debug/run/lexmend}"
work="${KELM_TRANSLATE_DIR:-$root/build/translate}"
# The programs whose files the languages carry: Kelmprog's texts (and every file no
# product owns, such as Lexmend's own).
products=21

usage() {
    sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'
    exit 2
}

[ $# -ge 1 ] || usage
command="$1"
shift
case "$command" in missing | fill | check) ;; *) usage ;; esac
if [ ! -x "$lexmend" ]; then
    echo "No Lexmend at $lexmend: build it first (cmake --build --preset debug --target lexmend)" >&2
    exit 1
fi

languages=("$@")
if [ ${#languages[@]} -eq 0 ]; then
    for folder in "$root"/assets/LANGUAGE/*/; do
        name="$(basename "$folder")"
        [ "$name" = English ] || languages+=("$name")
    done
fi

mkdir -p "$work"
status=0
# Lexmend works on the LANGUAGE folder of the folder it starts in.
cd "$root/assets"
for language in "${languages[@]}"; do
    echo "== $language"
    case "$command" in
    missing)
        rm -f "$work/$language"-missing*.txt
        "$lexmend" --origin English --destination "$language" --products "$products" \
            --missing-report "$work" || status=1
        ;;
    fill)
        if [ ! -f "$work/$language.txt" ]; then
            echo "No $work/$language.txt: nothing to fill" >&2
            status=1
            continue
        fi
        "$lexmend" --origin English --destination "$language" --products "$products" \
            --auto "$work/$language.txt" --save-as "$language" --report || status=1
        ;;
    check)
        "$lexmend" --origin English --destination "$language" --products "$products" --report || status=1
        ;;
    esac
done
# A save keeps a file that held lines no row took as an editor backup; those are the
# translator's to look at, never to ship.
backups="$(find "$root/assets/LANGUAGE" -name '*.~*' 2>/dev/null || true)"
if [ -n "$backups" ]; then
    echo "Lexmend kept these files (lines no English row takes); look at them and remove them:" >&2
    echo "$backups" >&2
    status=1
fi
exit $status
