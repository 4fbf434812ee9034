#!/usr/bin/env bash
# Saves PNG pictures of the desktop program's windows into OUT_DIR, running
# the real program under a virtual X server:
#   the empty main window and every small window, named after its caption;
#   the main window with examples/column800x1000.sec meshed (…-meshed.png),
#   with a selection band held over it, its bars selected, zoomed in and out;
#   the main window with a meshed composite section (…-composite.png);
#   the analysis, table and builder windows after real runs on the example
#   column meshed at 50 (caption plus a suffix per variant);
#   the main window, a P-M chart and the turned surface at 200 % scaling
#   (…-200.png), drawn at the screen's pixels.
# Installs what is missing and builds the program first if it is not built.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 OUT_DIR" >&2
  exit 2
fi
mkdir -p "$1"
out=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
scripts/deps.sh
if [ ! -x build/korsec ]; then
  scripts/build.sh
fi

# One virtual screen per run; no window manager, so each picture is the
# window's own contents without a frame.
# The runs keep their settings (the recent files) in a folder of their own.
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
shoot() {
  XDG_CONFIG_HOME="$settings" KORSEC_SCREENSHOTS="$out" KORSEC_SCREENSHOT_VARIANT="$1" \
    xvfb-run -a -s "-screen 0 ${KORSEC_SCREEN:-1600x1000x24}" build/korsec "${@:2}"
}
shoot ""
shoot meshed examples/column800x1000.sec
shoot composite examples/composite-03-rect-src-column.sec
shoot windows examples/column800x1000.sec
QT_SCALE_FACTOR=2 KORSEC_SCREEN="3200x2000x24" shoot 200 examples/column800x1000.sec
echo "Screenshots in $out"
