#!/bin/sh
# Installs the build into a fresh prefix and plays from there, with the
# working folder elsewhere: the installed game must find its resources, art
# and sound in PREFIX/share/roadsiege, not in the source tree or the build.
# Usage: install_runs_elsewhere.sh BUILD_DIR
set -eu
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > "$prefix/install.log"
# Every sound file the installed audio data names is installed beside it.
data="$prefix/share/roadsiege"
named=$(grep -o '"audio/[^"]*"' "$data/Resources/Audio/AudioManagerData.json" | tr -d '"' | sort -u)
[ -n "$named" ] || { echo "the installed audio data names no sound files"; exit 1; }
for f in $named; do
    [ -s "$data/$f" ] || { echo "the audio data names $f, which is not installed"; exit 1; }
done
cd /
log="$prefix/game.log"
SDL_AUDIODRIVER=dummy "$prefix/bin/roadsiege" --headless --size 320x180 --frames 10 --skip-intro=battle \
    --level 0 --data-dir "$prefix/data" --screenshot "$prefix/shot.png" > "$log" 2>&1 || {
    echo "the installed game failed:"; cat "$log"; exit 1; }
grep -q "$prefix/share/roadsiege/art" "$log" || { echo "the art was not taken from the install:"; cat "$log"; exit 1; }
if grep -qi "error\|missing" "$log"; then echo "the installed game reported a problem:"; cat "$log"; exit 1; fi
[ -s "$prefix/shot.png" ] || { echo "no screenshot"; exit 1; }
"$prefix/bin/battle-sim" "$prefix/share/roadsiege/Resources/Saves/Level_00.json" --bot --seed 1 --seconds 2 \
    > "$prefix/sim.json" 2> "$prefix/sim.log" || { echo "the installed battle-sim failed:"; cat "$prefix/sim.log"; exit 1; }
echo "installed into $prefix and ran from /"
