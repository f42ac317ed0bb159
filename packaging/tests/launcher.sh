#!/usr/bin/env bash
# The menu launcher: where it starts the game, what it refuses, and that nothing in the
# environment can make it run anything but the game. The game is a stub that records its
# working directory and arguments; it lives under a path with a blank and a quote, so the
# launcher's quoting of the game's path is tested too.
#
#   launcher.sh <cmake> <packaging source folder>
set -uo pipefail
cmake=$1 source=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

bindir="$work/it's a bin"
mkdir -p "$bindir"
game="$bindir/ringleaper"
cat >"$game" <<'EOF'
#!/bin/sh
pwd >"$RECORD"
echo "$#" >>"$RECORD"
exit "${STUB_STATUS:-0}"
EOF
chmod +x "$game"
launcher="$work/ringleaper-launcher"
"$cmake" -DLAUNCHER_OUT="$launcher" -DGAME="$game" -P "$source/InstallTemplates.cmake" ||
  { echo "FAIL: cannot write the launcher" >&2; exit 1; }
sh -n "$launcher" || fail "the launcher is no valid shell script"
[[ -x $launcher ]] || fail "the launcher is not executable"

home="$work/home"
mkdir -p "$home"
record="$work/record"

# Runs the launcher with exactly the given environment (plus PATH and RECORD), from a
# folder that is not the place, with arguments the game must not see.
run() {
  rm -f "$record"
  (cd / && env -i PATH="$PATH" RECORD="$record" "$@" "$launcher" --an-argument 2>"$work/stderr")
}

# name | environment | expected place (empty: refused, the game not started)
cases=(
  "xdg absolute|XDG_DATA_HOME=$work/data dir|$work/data dir/ringleaper"
  "xdg unset|HOME=$home|$home/.local/share/ringleaper"
  "xdg empty|HOME=$home XDG_DATA_HOME=|$home/.local/share/ringleaper"
  "xdg relative|HOME=$home XDG_DATA_HOME=rel/data|$home/.local/share/ringleaper"
  "xdg with command text|XDG_DATA_HOME=$work/\$(touch $work/ran)\`touch $work/ran\`|$work/\$(touch $work/ran)\`touch $work/ran\`/ringleaper"
  "home unset|UNSET=1|"
  "home relative|HOME=rel/home|"
  "cdpath set|HOME=$home CDPATH=$work|$home/.local/share/ringleaper"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name environment expected <<<"$row"
  # Environment words are split at the blanks that separate assignments only.
  env_words=()
  while IFS= read -r word; do env_words+=("$word"); done < <(printf '%s\n' "$environment" |
    sed -E 's/ ([A-Z_]+=)/\n\1/g')
  run "${env_words[@]}"
  status=$?
  if [[ -z $expected ]]; then
    [[ $status -ne 0 ]] || fail "$name: started although there is no place"
    [[ ! -e $record ]] || fail "$name: the game ran"
    [[ -s $work/stderr ]] || fail "$name: refused without a word"
    continue
  fi
  [[ $status -eq 0 ]] || { fail "$name: exit $status: $(cat "$work/stderr")"; continue; }
  [[ -e $record ]] || { fail "$name: the game did not run"; continue; }
  { read -r cwd; read -r argc; } <"$record"
  [[ $cwd == "$expected" ]] || fail "$name: started in '$cwd', expected '$expected'"
  [[ $argc == 0 ]] || fail "$name: the game got $argc arguments"
done
[[ ! -e $work/ran ]] || fail "text in XDG_DATA_HOME was run as a command"

# A new place is the user's alone, the folders above it included; a place that exists keeps
# its mode.
mode=$(stat -c %a "$work/data dir/ringleaper")
[[ $mode == 700 ]] || fail "a new place has mode $mode"
mode=$(stat -c %a "$work/data dir")
[[ $mode == 700 ]] || fail "a new base folder has mode $mode"
mkdir -m 755 "$work/shared-data" "$work/shared-data/ringleaper"
run XDG_DATA_HOME="$work/shared-data" || fail "an existing place is refused"
mode=$(stat -c %a "$work/shared-data/ringleaper")
[[ $mode == 755 ]] || fail "an existing place changed its mode to $mode"

# The game's exit status is the launcher's.
run HOME="$home" STUB_STATUS=7
status=$?
[[ $status -eq 7 ]] || fail "the game exited 7 and the launcher $status"

# A place that cannot be made or entered is refused, and the game is not started.
mkdir -p "$work/filed"
: >"$work/filed/ringleaper"
run XDG_DATA_HOME="$work/filed"
[[ $? -ne 0 && ! -e $record ]] || fail "a file in the place's name did not stop the launcher"

# A place the user cannot write: the game still starts, with a warning that progress is lost.
if [[ $(id -u) -ne 0 ]]; then
  mkdir -p "$work/locked/ringleaper"
  chmod 555 "$work/locked/ringleaper"
  run XDG_DATA_HOME="$work/locked" || fail "a read-only place stopped the game"
  grep -q 'not writable' "$work/stderr" || fail "a read-only place gave no warning"
  chmod 755 "$work/locked/ringleaper"
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "launcher: all checks passed"
