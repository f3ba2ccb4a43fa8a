#pragma once
// The two scenario tasks that end a run only when the driver has left the E.444R in a required
// state for 4 s: stabling, and leaving the cab for the other end.
namespace vardomix {

// Every frame while stabling is requested: starts the scenario end after 4 s stabled.
void e444r_verifica_stazionamento();
// Every frame while the change of cab is asked: holds a running scenario end back at 1.0 s
// until the cab has been left for 4 s.
void e444r_verifica_cambio_banco();

}  // namespace vardomix
