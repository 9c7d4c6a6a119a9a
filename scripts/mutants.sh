#!/usr/bin/env bash
# The mutation run: applies the committed list of small faults (tests/mutants/faults.tsv) one at a
# time to a scratch copy of the work tree, builds, runs the tests named for each fault, and prints
# one line per fault (caught, by which test, or survived) and the count. Exits 1 when a fault
# survives. Not part of the test run: it takes long.
#   bash scripts/mutants.sh [PATTERN]        only the faults whose name contains PATTERN
# MUTANTS_DIR (default /tmp/valorama-mutants) holds the copy, its build and a fixture server of
# its own on port 3059; run it while no other test run uses port 3058 (the fault tests' server).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
work=${MUTANTS_DIR:-/tmp/valorama-mutants}
only=${1:-}
list=${MUTANTS_LIST:-$repo/tests/mutants/faults.tsv} # another list: MUTANTS_LIST=FILE

bash "$here/setup.sh"
mkdir -p "$work/src" "$work/build"
rm -rf "$work/new" && mkdir -p "$work/new"
# The work tree as it is, committed or not, without build folders. Only the files that differ
# from the copy kept from an earlier run are put in (so only they are built again); a restored
# fault's file was dated after its fault, so it is built again too.
git -C "$repo" ls-files -co --exclude-standard -z | (cd "$repo" && tar --null -T - -cf -) | tar -xf - -C "$work/new"
(cd "$work/new" && find . -type f) | while IFS= read -r f; do
  cmp -s "$work/new/$f" "$work/src/$f" || { mkdir -p "$(dirname "$work/src/$f")"; cp "$work/new/$f" "$work/src/$f"; }
done
# A file gone from the work tree (moved or deleted) goes from the copy too, or the build would
# still compile it.
(cd "$work/src" && find . -type f) | while IFS= read -r f; do
  [ -e "$work/new/$f" ] || rm -f "$work/src/$f"
done
rm -rf "$work/new"
cmake -S "$work/src" -B "$work/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALORAMA_BUILD_BENCH=OFF >/dev/null
echo "mutants: building the copy ..."
cmake --build "$work/build" -j"$(nproc)" >"$work/build.log" 2>&1 || { tail -30 "$work/build.log"; exit 2; }

export VALORAMA_FIXTURE_DIR=$work/fixture VALORAMA_FIXTURE_PORT=3059
bash "$work/src/scripts/fixture.sh" start
trap 'bash "$work/src/scripts/fixture.sh" stop' EXIT

faults=$(grep -v '^#' "$list" | grep -F -- "$only" || true)
[ -n "$faults" ] || { echo "mutants: no fault matches '$only'"; exit 2; }

# Runs the tests of a CTest pattern; prints the names of those that failed.
failing() {
  (cd "$work/build" && ctest -R "^($1)\$" --timeout 600 >"$work/ctest.log" 2>&1) && return 0
  local names; names=$(sed -n 's/^[[:space:]]*[0-9]* - \([^ ]*\) .*/\1/p' "$work/ctest.log" | paste -sd, -)
  echo "${names:-ctest itself (see $work/ctest.log)}"
}

# The tests must pass on the copy as it is, or a "caught" would mean nothing.
patterns=$(cut -f5 <<<"$faults" | tr '|' '\n' | sort -u | paste -sd'|' -)
broken=$(failing "$patterns")
[ -z "$broken" ] || { echo "mutants: these tests fail without any fault: $broken"; exit 2; }

killed=0; survived=0; total=0
count=$(wc -l <<<"$faults")
for n in $(seq 1 "$count"); do
  # Field by field: a text may be empty, which read's tab splitting would skip.
  row=$(sed -n "${n}p" <<<"$faults")
  name=$(cut -f1 <<<"$row"); file=$(cut -f2 <<<"$row"); old=$(cut -f3 <<<"$row")
  new=$(cut -f4 <<<"$row"); tests=$(cut -f5 <<<"$row")
  total=$((total + 1))
  cp "$work/src/$file" "$work/original"
  python3 - "$work/src/$file" "$old" "$new" <<'PY' || { echo "mutants: '$name': text not found in $file"; exit 2; }
import sys
path, old, new = sys.argv[1], sys.argv[2].replace('\\n', '\n'), sys.argv[3].replace('\\n', '\n')
text = open(path, encoding='utf-8').read()
if old not in text:
    sys.exit(1)
open(path, 'w', encoding='utf-8').write(text.replace(old, new, 1))
PY
  targets=$(tr '|' ' ' <<<"$tests")
  if ! cmake --build "$work/build" -j"$(nproc)" --target $targets >"$work/mutant.log" 2>&1; then
    result="DOES NOT BUILD"
  else
    caught=$(failing "$tests")
    if [ -n "$caught" ]; then result="caught by $caught"; killed=$((killed + 1))
    else result="SURVIVED"; survived=$((survived + 1)); fi
  fi
  cp "$work/original" "$work/src/$file"
  touch "$work/src/$file"
  printf '%-62s %s\n' "$name" "$result"
done
echo "mutants: $total faults, $killed caught, $survived survived"
[ "$survived" -eq 0 ] && [ "$killed" -eq "$total" ]
