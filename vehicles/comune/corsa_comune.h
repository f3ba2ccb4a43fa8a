#pragma once
// The run procedure every vehicle runs alike: its set-up, its frame and the frame's drawing block
// are one sequence, and each vehicle passes the steps that are its own. A null step is one the
// vehicle does not have.
#include <cstdint>

namespace vardomix {

struct passi_corsa {
  // Set-up.
  int32_t testo_banco_rifiutato = 0;  // a vehicle that cannot run in desk mode says this text and
                                      // leaves the run; 0 for one that can
  void (*collega_stato)() = nullptr;  // the saved run state's fields point at the vehicle's variables
  void (*inizializza)() = nullptr;
  void (*carica_bitmap)() = nullptr;
  void (*carica_scheda_banco)() = nullptr;  // the desk's channel card; a vehicle without one steps the desk
                                            // link once before its sounds instead
  void (*carica_suoni)() = nullptr;
  void (*condizioni_iniziali)() = nullptr;
  void (*pantografi_linea)(int32_t modo) = nullptr;  // 0 at the set-up, 1 in every frame
  bool (*colori_danneggiati)() = nullptr;            // reads the instrument colours; true for a damaged file
  void (*flusso_motori)() = nullptr;
  void (*ripristina_suoni)() = nullptr;
  void (*inizio_rs)() = nullptr;

  // Frame.
  bool banco_al_quadro = false;     // in desk mode the desk link steps twice as a frame begins
  void (*passo_pausa)() = nullptr;  // the vehicle's own step of the pause loop
  void (*sfondo_orologio)() = nullptr;
  void (*modelli)() = nullptr;  // the vehicle models before the pantographs and line
  void (*verifica_preparazione)() = nullptr;
  void (*passo_suoni)() = nullptr;
  void (*aggiorna_suoni)() = nullptr;
  void (*azzera_rs)(int32_t) = nullptr;
  void (*disegna_rs)() = nullptr;
  bool suoni_porte = false;  // the doors' sounds play before the scenery objects
  void (*moto)() = nullptr;
  void (*compressore)() = nullptr;
  void (*temperature_reostato)() = nullptr;
  void (*dopo_rs)() = nullptr;  // after the cab signal is drawn

  // Drawing block.
  void (*sfondi)() = nullptr;     // works out what moved and lays its clean backgrounds
  void (*spie)() = nullptr;       // the lamps and the other switches
  void (*dopo_spie)() = nullptr;  // before the frame rate is regulated
  void (*dopo_frequenza)() = nullptr;
  void (*paesaggio)() = nullptr;
  void (*dopo_aggancio)() = nullptr;      // after the picture extension is drawn
  void (*sovrapponi_cabina)() = nullptr;  // the desk over the view
  void (*strumenti)() = nullptr;          // the painters of what moved
  void (*orologio)() = nullptr;           // the clock and what follows it before the zone is recorded
  bool (*pannello_visibile)() = nullptr;  // the panel picture is refreshed while it shows
};

// The run: the set-up, then frames until one says the run is left; when the program is ending
// the run is marked left and no vehicle stays chosen. The observer sees the end of the set-up
// (when it succeeded), the points of every frame and the return.
void esegui_corsa(const passi_corsa& passi);

}  // namespace vardomix
