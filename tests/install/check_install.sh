#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs of an
# installed editor: the program and its default data, the launcher entry, the file
# types and the icons; then starts the installed program and sees it find its data.
set -euo pipefail
build=$1
work=$(mktemp -d)
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
for f in bin/quillbox share/quillbox/options.ini share/quillbox/skins/Standard/color.ini \
         share/quillbox/skins/Standard/quillbox.png share/quillbox/Stencils/html/Page.html \
         share/quillbox/Stencils/ini/Settings.ini share/quillbox/help/Index.mosa \
         share/applications/quillbox.desktop \
         share/mime/packages/quillbox.xml share/icons/hicolor/scalable/apps/quillbox.svg \
         share/icons/hicolor/48x48/apps/quillbox.png share/icons/hicolor/256x256/apps/quillbox.png; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/quillbox" ] || fail "bin/quillbox is not executable"
[ ! -e "$prefix/share/quillbox/.stamp" ] || fail "the build's stamp file was installed"

desktop-file-validate "$prefix/share/applications/quillbox.desktop" || fail "the desktop entry is not valid"
grep -q '^Exec=quillbox %F$' "$prefix/share/applications/quillbox.desktop" || fail "Exec does not take files"

# The file types compile into a MIME database, with their globs and as kinds of text.
XDG_DATA_DIRS=$prefix/share update-mime-database "$prefix/share/mime" 2>"$work/mime.log" || fail "update-mime-database: $(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database warned: $(cat "$work/mime.log")"
for pair in mosa:table vorn:commands kiva:kiva zeb:zeb; do
  ext=${pair%%:*}; type=text/x-quillbox-${pair#*:}
  grep -q ":$type:\*\.$ext$" "$prefix/share/mime/globs2" || fail "*.$ext is not $type"
  grep -q "^$type text/plain$" "$prefix/share/mime/subclasses" || fail "$type is not a kind of text/plain"
done

for size in 48 256; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/quillbox.png")
  [ "$got" = "${size}x${size}" ] || fail "the ${size}-pixel icon is $got"
done

"$prefix/bin/quillbox" --version | grep -q '^Quillbox ' || fail "--version"

# A first start seeds the per-user program directory from the installed data.
export QUILLBOX_HOME=$work/home/ QUILLBOX_SYSTEM_DIR=$work/config QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME=$work/state
"$prefix/bin/quillbox" >"$work/run.log" 2>&1 &
pid=$!
for _ in $(seq 1 120); do
  [ -e "$QUILLBOX_HOME/skins/Standard/color.ini" ] && [ -e "$QUILLBOX_HOME/options.ini" ] && break
  sleep 0.5
done
[ -e "$QUILLBOX_HOME/skins/Standard/color.ini" ] || fail "the installed program did not find its data: $(cat "$work/run.log")"
cmp -s "$prefix/share/quillbox/skins/Standard/color.ini" "$QUILLBOX_HOME/skins/Standard/color.ini" ||
  fail "the seeded skin differs from the installed one"
echo "install check passed"
