#!/bin/sh
# Takes the screenshots of the screens around the levels into docs/screenshots/:
# the front panel, the level selection with three levels open, the options in Russian and
# in Turkish, the loading screen in Polish and the character scene.
# Usage: tools/menu-screenshots.sh [path/to/quiet-halls]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-"$here/build/release/quiet-halls"}
out="$here/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot NAME SCENE LANGUAGE COMPLETED FRAME [SCRIPT]
shot() {
    dir="$work/$1"
    mkdir -p "$dir"
    printf '{"ints": {"1stTimeInGame": 1, "Language": %s, "CompletedLevels": %s}, "floats": {"MusicVolume": 0.7}}\n' \
        "$3" "$4" >"$dir/settings.json"
    printf '%s\n' "${6:-[]}" >"$dir/script.json"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null "$game" --data-dir "$dir" --scene "$2" \
        --seed 3 --script "$dir/script.json" --screenshot "$out/$1.png" --screenshot-frame "$5" \
        --frames "$(($5 + 2))" >/dev/null 2>&1
    echo "$out/$1.png"
}

shot menu-front MainMenu 0 0 10
shot menu-levels MainMenu 0 2 10 '[{"frame": 3, "tap": "PlayButton"}]'
shot menu-options-ru MainMenu 1 0 10 '[{"frame": 3, "tap": "OptionsButton"}]'
shot menu-options-tr MainMenu 7 0 10 '[{"frame": 3, "tap": "OptionsButton"}]'
shot loading-pl Loading 8 0 150
shot characters SchoolSceneMenu 0 0 80 '[{"frame": 40, "tap": "WaveButton"}]'
