#pragma once
// The hidden form: every timer of the program (and the hidden picture boxes, added with the
// window controls). Timers fire only while the program yields, on the one thread. All are
// disabled in the form; their starters set what the form does not fix and enable them.
// Other subsystems append their timers here and wire their handlers in form2.cpp.
#include <array>

#include <string>

#include "platform/controlli.h"
#include "platform/porta_seriale.h"
#include "platform/timer.h"

namespace vardomix {

struct Form2_t {
  Form2_t();
  Form2_t(const Form2_t&) = delete;
  Form2_t& operator=(const Form2_t&) = delete;

  // One-shot delays of the vehicle models and the cab signalling.
  ControlloTimer Timer_444r_attesa_transizione{"Timer_444r_attesa_transizione"};          // 1600 ms
  ControlloTimer Timer_444r_gs_ritardo_attivazione{"Timer_444r_gs_ritardo_attivazione"};  // 3000 ms; desk power-up
  std::array<ControlloTimer, 8> Timer_generale;  // elements 1…7; 1 is 700 ms, 2 is 400 ms
  ControlloTimer Timer_ir{"Timer_ir"};                                  // 1 ms; 1000 ms from the E.444R start-up
  ControlloTimer Timer_pantografo1s{"Timer_pantografo1s"};              // raising, 4000 ms from the starter
  ControlloTimer Timer_pantografo2s{"Timer_pantografo2s"};
  ControlloTimer Timer_pantografo1g{"Timer_pantografo1g"};              // lowering, 1000 ms from the starter
  ControlloTimer Timer_pantografo2g{"Timer_pantografo2g"};
  ControlloTimer Timer_ritardo_ac_frenatura{"Timer_ritardo_ac_frenatura"};          // 1200 ms
  ControlloTimer Timer_ritardo_marmotta_segnale{"Timer_ritardo_marmotta_segnale"};  // 3000 ms
  ControlloTimer Timer_rs_scarica_iniziale{"Timer_rs_scarica_iniziale"};  // length of the switch-in sound
  ControlloTimer Timer1{"Timer1"};                                        // 3000 ms wait the vehicles poll

  // Station stop: registered 500 ms after the train comes to rest (run supervision).
  ControlloTimer Timer_mt_fermata_treno{"Timer_mt_fermata_treno"};  // 500 ms
  // Delay before the scenario sounds that wait for the train to start moving.
  ControlloTimer Timer_movimento_treno{"Timer_movimento_treno"};    // 3000 ms
  // First step of the uncoupling after the final stop; the door step restarts it.
  ControlloTimer Timer_taglio_scarica1{"Timer_taglio_scarica1"};    // 40000 ms
  // The rest of the uncoupling and the coupling sequence (their handlers belong to the
  // coupling and uncoupling events).
  ControlloTimer Timer_taglio_scarica2{"Timer_taglio_scarica2"};              // 30000 ms
  ControlloTimer Timer_taglio_sgancio_maglia{"Timer_taglio_sgancio_maglia"};  // 30000 ms
  ControlloTimer Timer_aggancio_errore{"Timer_aggancio_errore"};              // 3000 ms
  ControlloTimer timer_aggancio_meccanico{"timer_aggancio_meccanico"};        // 15000 ms
  ControlloTimer timer_aggancio_pneumatico{"timer_aggancio_pneumatico"};      // 15000 ms
  ControlloTimer timer_aggancio_fine{"timer_aggancio_fine"};                  // 30000 ms

  // Driver's desk link (desk mode only): the watchdog, the lamp frames, the serial control
  // and its receive buffer (one character per received byte).
  ControlloTimer Timer_banco_controllo_connessione{"Timer_banco_controllo_connessione"};  // 250 ms
  ControlloTimer Timer_banco_trasmissione_dati{"Timer_banco_trasmissione_dati"};          // 150 ms
  PortaSeriale MSComm1;
  std::string ricezione_banco;

  // Sound streaming: loop refills of the streamed sounds (first / second half), the end
  // stops (interval set before each use), the notch-off click's end, and the scenario
  // sounds' start (one per event, 1…30) and stop (one per scenario buffer, 1…3) timers.
  ControlloTimer Timer_compressori11{"Timer_compressori11"};  // 30 ms
  ControlloTimer Timer_compressori12{"Timer_compressori12"};  // 30 ms
  ControlloTimer Timer_compressori21{"Timer_compressori21"};  // 30 ms
  ControlloTimer Timer_compressori22{"Timer_compressori22"};  // 30 ms
  ControlloTimer Timer_vm1{"Timer_vm1"};                      // 30 ms
  ControlloTimer Timer_vm2{"Timer_vm2"};                      // 30 ms
  ControlloTimer Timer_cpa1{"Timer_cpa1"};                    // 30 ms
  ControlloTimer Timer_cpa2{"Timer_cpa2"};                    // 30 ms
  ControlloTimer Timer_cpa3{"Timer_cpa3"};                    // 10 ms; 2/3 of the end piece before use
  ControlloTimer Timer_fischio1{"Timer_fischio1"};            // 10 ms
  ControlloTimer Timer_fischio2{"Timer_fischio2"};            // 10 ms
  ControlloTimer Timer_fischio3{"Timer_fischio3"};            // 10 ms; set before use
  ControlloTimer Timer_gall_1{"Timer_gall_1"};                // 30 ms
  ControlloTimer Timer_gall_2{"Timer_gall_2"};                // 30 ms
  ControlloTimer Timer_tromba1{"Timer_tromba1"};              // 30 ms
  ControlloTimer Timer_tromba2{"Timer_tromba2"};              // 30 ms
  ControlloTimer Timer_tromba3{"Timer_tromba3"};              // 10 ms; set before use
  ControlloTimer Timer_suoni_disinserzione{"Timer_suoni_disinserzione"};  // 700 ms
  std::array<ControlloTimer, 31> Timer_suono_scenario_start;  // elements 1…30; interval set at run time
  std::array<ControlloTimer, 4> Timer_suono_scenario_stop;    // elements 1…3; interval set at run time

  // Sprite cache of the cab desks: slot 0 is the model, slots 1…169 are loaded at start-up
  // (carica_immagini_generale) as hidden, self-sizing, persistent copies of it.
  ArrayControlli<PictureBox> Picture13{"Picture13", 0, 0};

  // Background panorama: 1 holds the picture as loaded, 0 the working copy that is relit,
  // carries the stars and is copied into the view (off-screen).
  ArrayControlli<PictureBox> Picture3{"Picture3", 0, 1};
  // Scenario pictures: 1…20 the pictures as shaded for display, 21…40 their masks.
  ArrayControlli<PictureBox> Picture_oggetto{"Picture_oggetto", 1, 40};
  // End face of the vehicles to couple to, and its mask.
  PictureBox aggancio{"aggancio"};
  PictureBox agganciom{"agganciom"};
  // Zone chart: the canvas, a second copy of the template for growing it, the hour scratch.
  PictureBox Zona{"Zona"};
  PictureBox Zona_copia{"Zona_copia"};
  PictureBox Picture1{"Picture1"};
};

inline Form2_t Form2;

}  // namespace vardomix
