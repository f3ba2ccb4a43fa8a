# The ALe 642 of regional 18560, stabled at Prato Centrale with its batteries off and the desk
# key out, powered on in the keys of 642/tasti_ale642.txt: panel (M), battery switch (B),
# panel closed, control circuits (9), the desk key turned with the mouse where the installed
# cab layout puts it, pantograph T1 (1), GS (3), compressors (4), headlights (F). The
# departure is seven minutes away: the check is that the desk's lamp rows light up.
accensione=540x70+95+425
foto spento
foto fermo

tasto m
tasto b
sleep 1
tasto m
sleep 1
tasto 9
sleep 2
read -r x y < <(awk -F, '/^"chiave banco"/ { print $2 + 10, $3 + 10 }' "$lavoro/vardomix/642/cabina_ale642.txt")
clic "$x" "$y"
sleep 3
tasto 1
tasto 3
tasto 4
tasto f
sleep 5
