#!/usr/bin/env bash
# Renders one page of a printed log as a PNG at 100 dpi, to look at:
#     render_sheet.sh file.pdf page out-prefix      -> out-prefix.png
set -euo pipefail
pdf=$1
page=$2
out=$3
pdftoppm -r 100 -png -singlefile -f "$page" -l "$page" "$pdf" "$out"
