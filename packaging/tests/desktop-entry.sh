#!/usr/bin/env bash
# The desktop entry names the launcher by its installed path, which can be anything a
# prefix can be: the Exec value must still start exactly that program, and the entry must
# stay valid. Each row is a launcher path and the Exec value it must give.
#
#   desktop-entry.sh <cmake> <packaging source folder>
set -uo pipefail
cmake=$1 source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# path <TAB> Exec value
cases=$(cat <<'EOF_CASES'
/usr/games/ringleaper	/usr/games/ringleaper
/opt/my games/ringleaper-launcher	"/opt/my games/ringleaper-launcher"
/opt/100%/ringleaper-launcher	/opt/100%%/ringleaper-launcher
/opt/a"b/ringleaper-launcher	"/opt/a\\"b/ringleaper-launcher"
/opt/$HOME`id`/ringleaper-launcher	"/opt/\\$HOME\\`id\\`/ringleaper-launcher"
/opt/back\slash/ringleaper-launcher	"/opt/back\\\\slash/ringleaper-launcher"
/opt/it's/ringleaper-launcher	"/opt/it's/ringleaper-launcher"
EOF_CASES
)
validate=$(command -v desktop-file-validate || true)
[[ -n $validate ]] || echo "desktop-file-validate is not installed; validity is not checked"
n=0
while IFS=$'\t' read -r path expected; do
  n=$((n + 1))
  entry="$work/$n.desktop"
  "$cmake" -DDESKTOP_OUT="$entry" -DLAUNCHER="$path" -P "$source/InstallTemplates.cmake" ||
    { fail "$path: no entry written"; continue; }
  exec_value=$(sed -n 's/^Exec=//p' "$entry")
  [[ $exec_value == "$expected" ]] || fail "$path: Exec=$exec_value, expected Exec=$expected"
  grep -qx 'Categories=Game;BoardGame;' "$entry" || fail "$path: not in Game;BoardGame;"
  grep -qx 'Icon=ringleaper' "$entry" || fail "$path: no themed icon"
  for key in 'Name\[ja\]' 'Comment\[ja\]' Keywords 'Keywords\[ja\]'; do
    grep -Eq "^$key=.+;?$" "$entry" || fail "$path: no $key"
  done
  if [[ -n $validate ]]; then
    out=$("$validate" "$entry" 2>&1) || fail "$path: invalid entry: $out"
  fi
done <<<"$cases"

# A path no Exec value can hold is refused at install time, not written broken.
if "$cmake" -DDESKTOP_OUT="$work/bad.desktop" -DLAUNCHER=$'/opt/line\nbreak/x' \
    -P "$source/InstallTemplates.cmake" >/dev/null 2>&1; then
  fail "a path with a line break was written into Exec"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "desktop-entry: all $n paths passed"
