#!/usr/bin/env bash
# `cmake --install` into a prefix with a blank and a quote in it, with a DESTDIR on top, as
# packagers do: every file where a desktop looks for it, with the right mode, naming the
# installed paths (the prefix, never the DESTDIR), and a manual page that renders.
#
#   install-tree.sh <cmake> <build folder> <source folder>
set -uo pipefail
cmake=$1 build=$2 source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prefix="/opt/it's ringleaper"
destdir="$work/stage"
DESTDIR="$destdir" "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log" >&2; echo "FAIL: cmake --install failed" >&2; exit 1; }
root="$destdir$prefix"

# path under the prefix <TAB> mode
expected=$(cat <<'EOF_FILES'
games/ringleaper	755
lib/games/ringleaper/ringleaper	755
share/applications/org.example.ringleaper.desktop	644
share/metainfo/org.example.ringleaper.metainfo.xml	644
share/icons/hicolor/16x16/apps/ringleaper.png	644
share/icons/hicolor/22x22/apps/ringleaper.png	644
share/icons/hicolor/24x24/apps/ringleaper.png	644
share/icons/hicolor/32x32/apps/ringleaper.png	644
share/icons/hicolor/48x48/apps/ringleaper.png	644
share/icons/hicolor/64x64/apps/ringleaper.png	644
share/icons/hicolor/128x128/apps/ringleaper.png	644
share/icons/hicolor/256x256/apps/ringleaper.png	644
share/icons/hicolor/scalable/apps/ringleaper.svg	644
share/man/man6/ringleaper.6.gz	644
share/doc/ringleaper/changelog.Debian.gz	644
share/doc/ringleaper/copyright	644
share/lintian/overrides/ringleaper	644
EOF_FILES
)
while IFS=$'\t' read -r path mode; do
  if [[ ! -f $root/$path ]]; then
    fail "$path is not installed"
    continue
  fi
  if [[ $mode == link ]]; then
    [[ -L $root/$path ]] || fail "$path is no link"
    continue
  fi
  actual=$(stat -c %a "$root/$path")
  [[ $actual == "$mode" ]] || fail "$path has mode $actual, expected $mode"
done <<<"$expected"
# Nothing else: a stray library or header in the package would be a mistake.
extra=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort | comm -23 - <(cut -f1 <<<"$expected" | sort))
[[ -z $extra ]] || fail "installed but not expected: $extra"

# The manifest lists every file, which is what the README's uninstall line removes.
manifest="$build/install_manifest.txt"
if [[ -f $manifest ]]; then
  # It names the files as installed, without the DESTDIR.
  unlisted=$(comm -13 <(sort "$manifest") <(cd "$destdir" && find . -type f -o -type l | sed 's|^\.||' | sort))
  [[ -z $unlisted ]] || fail "installed but not in the manifest: $unlisted"
else
  fail "cmake --install wrote no install_manifest.txt"
fi

# The icons are PNGs of their size: width and height stand in the IHDR chunk, bytes 16-23.
for size in 16 22 24 32 48 64 128 256; do
  png="$root/share/icons/hicolor/${size}x${size}/apps/ringleaper.png"
  [[ -f $png ]] || continue
  [[ $(head -c 8 "$png" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] ||
    fail "the ${size} pixel icon is no PNG"
  read -r w h < <(od -An -j16 -N8 -tu1 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [[ $w == "$size" && $h == "$size" ]] || fail "the ${size} pixel icon is ${w}x${h}"
done

# The launcher starts the installed game, and the entry starts the installed launcher: by the
# prefix, not by the staging folder.
launcher="$root/games/ringleaper"
if [[ -f $launcher ]]; then
  grep -Fqx "exec '/opt/it'\\''s ringleaper/lib/games/ringleaper/ringleaper'" "$launcher" ||
    fail "the launcher does not start the installed game: $(grep '^exec' "$launcher")"
  ! grep -Fq "$destdir" "$launcher" || fail "the launcher names the staging folder"
fi
entry="$root/share/applications/org.example.ringleaper.desktop"
if [[ -f $entry ]]; then
  grep -Fqx "Exec=\"/opt/it's ringleaper/games/ringleaper\"" "$entry" ||
    fail "the entry does not start the installed launcher: $(grep '^Exec' "$entry")"
  if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$entry" 2>&1) || fail "invalid desktop entry: $out"
  fi
fi
metainfo="$root/share/metainfo/org.example.ringleaper.metainfo.xml"
if [[ -f $metainfo ]]; then
  grep -Fq "<launchable type=\"desktop-id\">org.example.ringleaper.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch the installed desktop entry"
  if command -v appstreamcli >/dev/null; then
    out=$(appstreamcli validate --pedantic --no-net "$metainfo" 2>&1) || fail "invalid metainfo: $out"
  fi
  # The release is the changelog's newest entry, on the same day.
  stamp=$(sed -n 's/^ -- .*>  //p' "$source/packaging/changelog.Debian" | head -n1)
  version=$(sed -n '1s/^ringleaper (\(.*\)-[^-]*).*/\1/p' "$source/packaging/changelog.Debian")
  day=$(date -u -d "$stamp" +%F)
  grep -Fq "<release version=\"$version\" date=\"$day\">" "$metainfo" ||
    fail "the metainfo's release is not $version of $day: $(grep '<release ' "$metainfo")"
fi

# The copyright file is Debian's machine-readable format and carries the licence's holder.
copyright="$root/share/doc/ringleaper/copyright"
if [[ -f $copyright ]]; then
  head -n1 "$copyright" | grep -Fqx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
    fail "the copyright file is not in the machine-readable format"
  holder=$(sed -n 's/^Copyright (c) //p' "$source/LICENSE")
  [[ -n $holder ]] && grep -Fqx "Copyright: $holder" "$copyright" ||
    fail "the copyright file does not name the holder of LICENSE"
fi

# The manual page names the installed game, renders without a warning and has the sections
# a reader looks for; its NAME line is what whatis shows.
page="$root/share/man/man6/ringleaper.6.gz"
if [[ -f $page ]]; then
  gzip -dc "$page" | grep -Fqx '.B "/opt/it'"'"'s ringleaper/lib/games/ringleaper/ringleaper"' ||
    fail "the manual page does not name the installed game"
  if command -v mandoc >/dev/null; then
    out=$(gzip -dc "$page" | mandoc -Tlint 2>&1) || true
    [[ -z $out ]] || fail "mandoc -Tlint: $out"
  fi
  if command -v groff >/dev/null; then
    text=$(gzip -dc "$page" | groff -man -Tutf8 -ww 2>"$work/groff.err")
    [[ ! -s $work/groff.err ]] || fail "the manual page warns: $(cat "$work/groff.err")"
    for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT "EXIT STATUS" FILES "SEE ALSO" AUTHORS; do
      grep -q "^$section" <<<"$(sed 's/.\x08//g' <<<"$text")" || fail "the manual page has no $section"
    done
  fi
  if command -v lexgrog >/dev/null; then
    whatis=$(lexgrog "$page" 2>&1)
    [[ $whatis == *'"ringleaper - peg solitaire on a 5x5 board of coins"' ]] || fail "whatis line: $whatis"
  fi
fi

if ((failures)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install-tree: all checks passed"
