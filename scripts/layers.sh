#!/usr/bin/env bash
# Prints the program's libraries and what each links, from the build's own CMake description:
# requests, computations and results (valorama_reports) link Qt Core alone; the renderers
# (valorama_render) add Qt Gui and libxlsxwriter; only the app links Widgets, Charts and Print
# Support. Draws nothing: cmake writes its graph as text and this reads the edges.
# usage: scripts/layers.sh [build folder, default build]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
graph=$(mktemp -d)
trap 'rm -rf "$graph"' EXIT
cmake -S "$repo" -B "$build" --graphviz="$graph/targets.dot" >/dev/null
# The edges are commented "a -> b" in the graph; the program's own libraries, lowest first.
for target in valorama_core valorama_data valorama_reports valorama_render valorama_app valorama; do
  links=$(grep -- '->' "$graph/targets.dot" | sed -n "s|.*// $target -> ||p" | sed 's|.*/lib\(xlsxwriter\)\.so.*|libxlsxwriter|' |
    grep -v 'rcc$' | sort -u | paste -sd ' ' -)
  printf '%-18s -> %s\n' "$target" "${links:-(nothing)}"
done
