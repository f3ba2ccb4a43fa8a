#include "documents/documenti.h"

#include "supervision/fermate.h"

namespace vardomix {

// Minimal body until documents are built.
void memorizza_documenti() {}

// Minimal body until documents are built.
void memorizza_documenti_mezzi_di_trazione() {}

// Minimal body until documents are built.
void visualizza_zona_prima_di_uscire(int32_t& modo) { (void)modo; }

// Minimal body until documents, information windows, printing and run recording is built.
void scrivi_informazioni() {}

// Minimal body until documents, information windows, printing and run recording is built.
// The panel recomputes the distance to the stopping point every frame before drawing, and
// the supervision relies on it: a stale distance would keep the train "held" after it left.
void scrivi_informazioni_fermata_partenza() { mt_calcola_d_punto_fermata_stazione(); }

// Minimal body until documents are built.
void documenti_nascondi() {}

// Minimal body until documents are built.
void Command19_Click() {}

// Minimal body until documents are built.
void Command2_Click() {}

// Minimal body until documents are built.
void Command3_Click() {}

// Minimal body until documents are built.
void Command9_Click() {}

// Minimal body until documents are built.
void d__Click(int16_t Index) { (void)Index; }

// Minimal body until documents are built.
void dl__Click(int16_t Index) { (void)Index; }

// Minimal body until documents are built.
void dmdt__Click(int16_t Index) { (void)Index; }

// Minimal body until documents are built.
void menu_attiva_documenti_treno() {}

// Minimal body until documents are built.
void documenti_visualizza(const std::string& percorso) { (void)percorso; }

// Minimal body until documents are built.
std::string documento_nome(const std::string& nome) { return nome; }

// Minimal body until documents are built.
void visualizza_zona_prima_di_uscire_dal_programma() {}

// Minimal body until documents are built.
void istruzioni_programma__Click() {}

// Minimal body until documents are built.
void istruzioni_brevi_programma__Click() {}

// Minimal body until documents are built.
void comandi_tastiera__Click() {}

// Minimal body until documents are built.
void note_percorso_Click() {}

// Minimal body until documents are built.
void zona_estrai_Click() {}

// Minimal body until documents are built.
void zona_archivio_Click() {}

// Minimal body until documents are built.
void zona_visualizza(const std::string& nome) { (void)nome; }

}  // namespace vardomix
