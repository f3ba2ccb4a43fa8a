# The E.646 of regional 2310 (and the E.645 of freight 53417, with its own vehicle folder),
# ready at Prato Centrale, driven by the first steps of its manual section in the keys of
# 646/tasti_646.txt (645/tasti_645.txt binds the same): the information rows, the wait for
# "Partenza consentita" (the departure signal clear, then the notice "Attendere la partenza"
# gone), the reverser forward and the master controller one notch a second with F1.
# The speedometer's pivot from the vehicle's installed cab layout; the needle at rest points at
# 0, down to the left of the pivot.
read -r cx cy < <(awk -F', *' '$1 ~ /^"?tachimetro"?$/ { print $2, $3; exit }' \
  "$lavoro/vardomix/${cartella_mezzo:-646}"/cabina_*.txt)
[ -n "$cy" ] || fallito "no speedometer in the cab layout of ${cartella_mezzo:-646}"
tachimetro=80x60+$((cx - 60))+$cy
orologio_mezzo "${cartella_mezzo:-646}"

tasto ctrl+F8             # row: permitted speed
tasto ctrl+F9             # row: line speed 1000 m ahead
tasto ctrl+F10            # row: chainage
# The departure: the timetable's time and two minutes more for the signal, on the desk clock.
case ${cartella_mezzo:-646} in
  645) attendi_partenza 10:12:00 ;;
  *) attendi_partenza 09:14:00 ;;
esac
foto fermo

# The reverser forward, until its lever shows on the desk (the master controller is refused
# while it stands in neutral).
read -r lx ly < <(awk -F', *' '$1 ~ /^"?leva invertitore"?$/ { print $2 + 0, $3 + 0; exit }' \
  "$lavoro/vardomix/${cartella_mezzo:-646}"/cabina_*.txt)
[ -n "$ly" ] || fallito "no reverser in the cab layout of ${cartella_mezzo:-646}"
ripeti_finche 20 "the reverser forward (its lever up)" "tasto ctrl+Up" cambiato 12x12+$((lx + 24))+$((ly + 26))
for _ in 1 2 3 4 5 6; do  # one notch a second while the motor ammeter stays low
  tasto F1
  sleep 0.7
done
lascia_passare 6
