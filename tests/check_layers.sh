#!/bin/bash
# Each folder of src/ includes only itself and the folders below it, so no two
# folders include each other. Lists every include that breaks the order.
# Usage: check_layers.sh SOURCE_DIR
set -u
src="${1:?usage: check_layers.sh SOURCE_DIR}/src"

# Bottom to top.
ORDER=(state game render ui commands shell)

# Files let off the rule while a move is under way; none now.
EXEMPT=()

rank_of() {
    local i
    for i in "${!ORDER[@]}"; do
        if [ "${ORDER[$i]}" = "$1" ]; then echo "$i"; return; fi
    done
    echo -1
}

bad=0
for dir in "$src"/*/; do
    folder=$(basename "$dir")
    own=$(rank_of "$folder")
    if [ "$own" -lt 0 ]; then
        echo "src/$folder/ has no place in the order: ${ORDER[*]}"
        bad=1
        continue
    fi
    while IFS= read -r file; do
        rel=${file#"$src"/}
        exempt=0
        for e in "${EXEMPT[@]}"; do [ "$rel" = "$e" ] && exempt=1; done
        [ "$exempt" = 1 ] && continue
        while IFS=: read -r line inc; do
            target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]*)".*/\1/' <<<"$inc")
            case "$target" in
            */*) up=${target%%/*} ;;
            *) echo "src/$rel:$line: \"$target\" names no folder"; bad=1; continue ;;
            esac
            r=$(rank_of "$up")
            if [ "$r" -lt 0 ]; then
                echo "src/$rel:$line: includes \"$target\" from outside the order: ${ORDER[*]}"
                bad=1
            elif [ "$r" -gt "$own" ]; then
                echo "src/$rel:$line: $folder/ includes \"$target\" from $up/, which lies above it"
                bad=1
            fi
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
    done < <(find "$dir" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

# The shared records are plain: their headers leave Allegro to the files that
# load and save them.
while IFS=: read -r file line _; do
    echo "${file#"$src"/}:$line: a header of the shared records includes Allegro"
    bad=1
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<allegro' /dev/null "$src"/state/*.h 2>/dev/null)

if [ "$bad" = 0 ]; then echo "layering holds: ${ORDER[*]}"; fi
exit "$bad"
