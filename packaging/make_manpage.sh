#!/usr/bin/env bash
# Writes a program's manual page, gzipped, from its own --help with help2man: the
# program's options and, for a program with commands, a COMMANDS section holding each
# command's help; extra sections (FILES, SEE ALSO, ...) come from an include file.
# Usage: make_manpage.sh PROGRAM SUMMARY VERSION INCLUDE OUTPUT
#   PROGRAM  the built program; SUMMARY  the NAME line's text; VERSION  the release;
#   INCLUDE  help2man's include file; OUTPUT  the .1.gz to write
set -euo pipefail
program=$1
summary=$2
version=$3
include=$4
output=$5
here=$(dirname "$0")
name=$(basename "$program")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Text as roff: backslashes written out, a line that starts with a dot or a quote kept
# as text.
roff_text() { sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"; }

commands_section() {
    local path=$1 line
    local -a args=()
    [ -n "$path" ] && read -r -a args <<<"$path"
    while IFS= read -r line; do
        [[ $line == command\ * ]] || continue
        local command="${path:+$path }${line#command }"
        read -r -a args <<<"$command"
        printf '.SS "%s %s"\n.nf\n' "$name" "$command"
        "$program" "${args[@]}" --help | roff_text
        printf '.fi\n'
        commands_section "$command"
    done < <("$program" "${args[@]}" --help | awk -f "$here/help_parse.awk")
}

cp "$include" "$work/include.h2m"
commands=$(commands_section "")
if [ -n "$commands" ]; then
    printf '\n[COMMANDS]\nEach command has its own options; "%s COMMAND --help" lists them too.\n%s\n' \
        "$name" "$commands" >>"$work/include.h2m"
fi
# The page's date follows the sources, not the build, so a rebuild gives the same page.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)}
help2man --no-info --no-discard-stderr --section=1 --version-string="$version" --name="$summary" \
    --include="$work/include.h2m" --output="$work/$name.1" "$program"
gzip -9n <"$work/$name.1" >"$output.tmp"
mv "$output.tmp" "$output"
