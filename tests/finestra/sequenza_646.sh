# The E.646 of regional 2310, ready at Prato Centrale (breaker closed, pantograph up), in the
# keys of 646/tasti_646.txt. It is moved up the platform towards its departure signal: the
# departure itself is two minutes away. The E.645 has the same keys for the reverser and the
# master controller: its test uses this sequence with its own vehicle folder.
# The speedometer's pivot from the vehicle's installed cab layout; the needle at rest points at
# 0, down to the left of the pivot.
read -r cx cy < <(awk -F', *' '$1 ~ /^"?tachimetro"?$/ { print $2, $3; exit }' \
  "$lavoro/vardomix/${cartella_mezzo:-646}"/cabina_*.txt)
[ -n "$cy" ] || fallito "no speedometer in the cab layout of ${cartella_mezzo:-646}"
tachimetro=80x60+$((cx - 60))+$cy
foto fermo

tasto ctrl+Up             # reverser forward
tieni F2 3                # master controller, command 2: up notch by notch
sleep 6
