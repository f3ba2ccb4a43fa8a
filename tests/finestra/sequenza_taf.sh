# The TAF of regional 4212, stabled at Prato Centrale with its batteries off and the desk key
# out, powered on in the keys of Taf/tasti_TAF.txt: panel (M), battery switch (B), power-on
# button held (F11), panel closed, the desk key turned with the mouse where the installed cab
# layout puts it. The departure is twelve minutes away: the check is that the desk's left
# screen, black while the unit sleeps, lights up once the start-up sequence has run.
accensione=140x80+115+325
foto spento
foto fermo

tasto m
tasto b
tieni F11 2
tasto m
sleep 1
read -r x y < <(awk -F, '/^"chiave banco"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/Taf/cabina_TAF.txt")
clic "$x" "$y"
# The start-up sequence of about a minute (with the key in), then the screen.
for _ in $(seq 40); do
  foto schermo
  [ "$(conta "$lavoro/schermo.png" "$accensione" 'r + g + b > 120')" -gt 500 ] && break
  sleep 3
done
