#!/usr/bin/env bash
# The manual's drives (ctest label manuale) at a person's pace, swept: each drive at the
# reactions 1.0 and 2.0 s and the seeds 4441, 1 and 2 of the desk reader's reading error, from
# the optimised build (build/guide, as ./test builds it). Prints a table: the drive, the
# reaction, the seed, pass or fail, the stop errors the drive printed (m from each stopping
# point) and its evaluation (service penalties / driving errors / penalty points; one per test
# of the drive's file, in order).
#
#   tests/integrazione/giro_reazioni.sh [-j N] [-R regex] [-b build dir] [-r "1.0 2.0"] [-s "4441 1 2"]
#
# -R keeps the drives whose ctest name matches (as ctest -R); -j runs that many drives at once
# (default 2). The logs stay in <build dir>/giro_reazioni/, one per run.
set -euo pipefail
cd "$(dirname "$0")/../.."

lavori=2
filtro=""
build=build/guide
reazioni="1.0 2.0"
semi="4441 1 2"
while getopts "j:R:b:r:s:" o; do
  case "$o" in
    j) lavori=$OPTARG ;;
    R) filtro=$OPTARG ;;
    b) build=$OPTARG ;;
    r) reazioni=$OPTARG ;;
    s) semi=$OPTARG ;;
    *) sed -n 2,12p "$0"; exit 2 ;;
  esac
done
if [[ ! -f "$build/CTestTestfile.cmake" ]]; then
  echo "no ctest tree in $build: build it first (see ./test)" >&2
  exit 2
fi

# The drives, by their ctest names.
mapfile -t prove < <(ctest --test-dir "$build" -N -L manuale ${filtro:+-R "$filtro"} |
  sed -n 's/^ *Test *#[0-9]*: *\([^ ]*\).*/\1/p')
if [[ ${#prove[@]} -eq 0 ]]; then
  echo "no drive matches" >&2
  exit 2
fi

registri="$build/giro_reazioni"
mkdir -p "$registri"
export QT_QPA_PLATFORM=offscreen

# One run: its log, and its exit status on the log's last line.
una_corsa() {
  local prova=$1 reazione=$2 seme=$3 registro=$4
  local esito=0
  VARDOMIX_REAZIONE_S=$reazione VARDOMIX_SEME=$seme \
    ctest --test-dir "$build" -R "^${prova}\$" -V --timeout 2700 >"$registro" 2>&1 || esito=$?
  echo "giro_reazioni: esito $esito" >>"$registro"
}
export -f una_corsa
export build

corse=()
for prova in "${prove[@]}"; do
  for reazione in $reazioni; do
    for seme in $semi; do
      corse+=("$prova $reazione $seme $registri/${prova}_r${reazione}_s${seme}.log")
    done
  done
done
printf '%s\n' "${corse[@]}" | xargs -P "$lavori" -L 1 bash -c 'una_corsa "$@"' _

# The table, from the logs: "fermata N a <station>: punto di fermata m D" for each stop (the
# E.646 and E.645 drives: "stopped at <station>, [row] D m") and
# "valutazione: fermate F di P, penalità di servizio S, errori di condotta E, punti di penalità Q".
printf '\n| drive | reaction s | seed | result | stops (m from the point) | service / errors / points |\n'
printf '| --- | --- | --- | --- | --- | --- |\n'
falliti=0
for corsa in "${corse[@]}"; do
  read -r prova reazione seme registro <<<"$corsa"
  esito=$(sed -n 's/^giro_reazioni: esito //p' "$registro" | tail -1)
  [[ "$esito" == 0 ]] && risultato=pass || { risultato=fail; falliti=$((falliti + 1)); }
  fermate=$(sed -n -e 's/.*fermata [0-9]* a .*: punto di fermata m \(-\?[0-9]*\).*/\1/p' \
    -e 's/.* stopped at [^,]*, \(row \)\?\(-\?[0-9]*\)\(\.[0-9]*\)\? m$/\2/p' "$registro" | paste -sd ' ' -)
  valutazione=$(sed -n 's/.*valutazione: fermate \([0-9]*\) di \([0-9]*\), penalità di servizio \(-\?[0-9]*\), errori di condotta \(-\?[0-9]*\), punti di penalità \(-\?[0-9]*\).*/\1 of \2 stops; \3 \/ \4 \/ \5/p' "$registro" | paste -sd ';' - | sed 's/;/ ; /g')
  printf '| %s | %s | %s | %s | %s | %s |\n' "${prova#integrazione_}" "$reazione" "$seme" "$risultato" \
    "${fermate:--}" "${valutazione:--}"
done
echo
echo "$falliti of ${#corse[@]} runs failed (logs in $registri)"
[[ $falliti -eq 0 ]]
