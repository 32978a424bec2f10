# Reads a program's --help (CLI11's layout or Qt's) and prints one line per thing it lists:
#   option <name>...<TAB><value words, "@file" for a path, "@any", or empty for a flag>
#   command <name>
#   positional <"@file" for a path, "@any" for any other word>
# Used by make_completion.sh and make_manpage.sh.
function values(form,    m, v) {
    if (match(form, /\{[^}]*\}/)) { v = substr(form, RSTART + 1, RLENGTH - 2); gsub(/,/, " ", v); return v }
    if (match(form, /<[^>]*>/)) {
        v = substr(form, RSTART + 1, RLENGTH - 2)
        if (v ~ /\|/) { gsub(/\|/, " ", v); return v }
        return "@any"
    }
    if (form ~ /(TEXT|INT|UINT|FLOAT|NUMBER|FILE|PATH)/) return "@any"
    return ""
}
/^[A-Z][A-Za-z ]*:$/ { section = $0; next }
/^$/ { section = "" ; next }
section == "Options:" && /^  +-/ {
    line = $0; sub(/^ +/, "", line)
    form = line; desc = ""
    if (match(line, /  +/)) { form = substr(line, 1, RSTART - 1); desc = substr(line, RSTART + RLENGTH) }
    names = ""; rest = form
    gsub(/, */, " ", rest)
    n = split(rest, parts, " ")
    # The names come first ("-h,--help"), then what the value is.
    for (i = 1; i <= n && parts[i] ~ /^-./; i++) names = names " " parts[i]
    v = values(form)
    # A value that names a file or a device is completed with paths.
    if (v == "@any" && tolower(desc form) ~ /(file|path|folder)/) v = "@file"
    printf "option%s\t%s\n", names, v
    next
}
section == "Subcommands:" && /^  [a-z]/ { print "command " $1; next }
section == "Positionals:" && /^  +[A-Z]/ {
    print "positional " (tolower($0) ~ /(file|path|folder)/ ? "@file" : "@any")
    next
}
