# The E.646 of regional 2310, ready at Prato Centrale (breaker closed, pantograph up), in the
# keys of 646/tasti_646.txt. It is moved up the platform towards its departure signal: the
# departure itself is two minutes away.
# The speedometer's needle at rest, pointing at 0, below the dial's pivot on the left.
tachimetro=80x60+120+400
foto fermo

tasto ctrl+Up             # reverser forward
tieni F2 3                # master controller, command 2: up notch by notch
sleep 6
