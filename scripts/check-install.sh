#!/bin/bash
# Installs the built program into a temporary prefix and checks the installed tree: the files the
# desktop needs are there and valid, and the installed program finds itself and its media.
#   scripts/check-install.sh [BUILD_DIR]     (default: build)
set -u
build=${1:-build}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

for file in bin/vantro share/vantro/media/levels.xml share/applications/vantro.desktop \
    share/metainfo/org.vantro.Vantro.metainfo.xml share/man/man6/vantro.6 \
    share/icons/hicolor/48x48/apps/vantro.png share/icons/hicolor/128x128/apps/vantro.png \
    share/icons/hicolor/256x256/apps/vantro.png share/icons/hicolor/scalable/apps/vantro.svg; do
    [ -s "$prefix/$file" ] || fail "missing $file"
done
[ -e "$prefix/share/vantro/media/profiles.xml" ] && fail "a profile file was installed with the media"

# The installed program, started from elsewhere, must find its media and report the parameter.
home="$prefix/home"
mkdir -p "$home/config" "$home/data" "$home/runtime"
output=$(cd / && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$home/config" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" timeout 20 "$prefix/bin/vantro" -bogus 2>&1)
case $output in
    *"Invalid Command Line Param: -bogus"*) ;;
    *) fail "vantro -bogus said: $output" ;;
esac

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/vantro.desktop" || fail "desktop-file-validate"
else
    echo "desktop-file-validate not installed: skipped"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/org.vantro.Vantro.metainfo.xml" ||
        fail "appstreamcli validate"
else
    echo "appstreamcli not installed: skipped"
fi
[ "$failures" -eq 0 ] && echo "installed tree OK"
exit $((failures > 0))
