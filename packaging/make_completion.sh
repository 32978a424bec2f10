#!/usr/bin/env bash
# Writes a bash completion for a program from its own --help: its options (and the values
# an option lists, such as {A,I}), its commands and, recursively, each command's options
# and commands. Both help layouts the programs print are read: CLI11's and Qt's.
# Usage: make_completion.sh PROGRAM NAME OUTPUT
#   PROGRAM  the built program to ask; NAME  the command the completion is for
set -euo pipefail
program=$1
name=$2
output=$3

parse_help() {
    awk -f "$(dirname "$0")/help_parse.awk"
}

# Keys are ">" and the command path (">" alone is the program itself): bash refuses an
# empty key.
declare -A commands options takes
walk() {
    local path=$1 line kind rest word value
    local -a args=()
    [ -n "$path" ] && read -r -a args <<<"$path"
    local help
    help=$("$program" "${args[@]}" --help)
    while IFS= read -r line; do
        kind=${line%% *}
        rest=${line#* }
        case $kind in
        command)
            commands[">$path"]+="$rest "
            walk "${path:+$path }$rest"
            ;;
        positional)
            takes[">$path|@positional"]=$rest
            ;;
        option)
            value=${rest#*$'\t'}
            for word in ${rest%%$'\t'*}; do
                options[">$path"]+="$word "
                [ -n "$value" ] && takes[">$path|$word"]=$value
            done
            ;;
        esac
    done < <(parse_help <<<"$help")
    : "${commands[">$path"]:=}" "${options[">$path"]:=}"
}
walk ""

# Keys sorted, so the same help always gives the same file.
quoted() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
function_name=_$(tr -c 'A-Za-z0-9_\n' '_' <<<"$name")
{
    echo "# bash completion for $name, made from its --help by packaging/make_completion.sh."
    echo "$function_name() {"
    echo "    local -A commands=("
    while IFS= read -r key; do
        echo "        [$(quoted "$key")]=$(quoted "${commands[$key]% }")"
    done < <(printf '%s\n' "${!commands[@]}" | LC_ALL=C sort)
    echo "    )"
    echo "    local -A options=("
    while IFS= read -r key; do
        echo "        [$(quoted "$key")]=$(quoted "${options[$key]% }")"
    done < <(printf '%s\n' "${!options[@]}" | LC_ALL=C sort)
    echo "    )"
    echo "    local -A takes=("
    if ((${#takes[@]})); then
        while IFS= read -r key; do
            echo "        [$(quoted "$key")]=$(quoted "${takes[$key]}")"
        done < <(printf '%s\n' "${!takes[@]}" | LC_ALL=C sort)
    fi
    echo "    )"
    cat <<'BODY'
    local path="" word i skip=0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if ((skip)); then
            skip=0
            continue
        fi
        if [[ $word == -* ]]; then
            [[ $word != *=* && -n ${takes[">$path|$word"]+set} ]] && skip=1
            continue
        fi
        [[ " ${commands[">$path"]} " == *" $word "* ]] && path=${path:+$path }$word
    done
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    # Bash splits "--order=codice" at the "=": the option is then one word further back.
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 2)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    local value=
    if ((COMP_CWORD > 1)) && [[ $prev == -* && -n ${takes[">$path|$prev"]+set} ]]; then
        value=${takes[">$path|$prev"]}
    elif [[ $cur == -*=* && -n ${takes[">$path|${cur%%=*}"]+set} ]]; then
        value=${takes[">$path|${cur%%=*}"]}
        cur=${cur#*=}
    fi
    if [[ -n $value ]]; then
        case $value in
        @file) mapfile -t COMPREPLY < <(compgen -f -- "$cur") ;;
        @any) COMPREPLY=() ;;
        *) mapfile -t COMPREPLY < <(compgen -W "$value" -- "$cur") ;;
        esac
        return 0
    fi
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${options[">$path"]}" -- "$cur")
    elif [[ -n ${commands[">$path"]} ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${commands[">$path"]}" -- "$cur")
    elif [[ ${takes[">$path|@positional"]-} == @file ]]; then
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    elif [[ -z ${takes[">$path|@positional"]+set} ]]; then
        mapfile -t COMPREPLY < <(compgen -W "${options[">$path"]}" -- "$cur")
    fi
    return 0
}
BODY
    echo "complete -F $function_name $name"
} >"$output.tmp"
mv "$output.tmp" "$output"
