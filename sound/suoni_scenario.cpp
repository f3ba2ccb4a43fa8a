#include "sound/suoni_scenario.h"

#include <algorithm>
#include <array>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/percorsi.h"
#include "sound/buffer_suoni.h"

namespace vardomix {

namespace {

buffer_suono& buffer_scenario(int k) {
  static const std::array<buffer_suono*, 4> slot = {nullptr, &buffer_scenario_1, &buffer_scenario_2,
                                                    &buffer_scenario_3};
  return *slot[static_cast<size_t>(k)];
}

// Timer intervals come from scenario data: a value below 1 ms would never fire.
int intervallo_sicuro(int32_t ms) { return std::max<int32_t>(1, ms); }

}  // namespace

void suoni_riproduci_buffer_scenario_attivazione(int32_t x) {
  if (x < 1 || x > numero_eventi_suono) return;
  tipo_evento_suono& evento = eventi_suono_scenario[static_cast<size_t>(x)];
  if (evento.ritardo != 0) {
    ControlloTimer& avvio = Form2.Timer_suono_scenario_start[static_cast<size_t>(x)];
    if (avvio.Enabled()) return;
    avvio.Interval(intervallo_sicuro(evento.ritardo));
    avvio.Enabled(true);
    evento.ritardo_residuo = evento.ritardo;
    return;
  }
  if (evento_comando(evento)) {
    suoni_scenario_libera_tutti(evento.condizione == 301);
    return;
  }
  suoni_riproduci_buffer_scenario(evento, evento.durata, evento.attenuazione);
  evento.numero_suono = 0;
}

bool evento_comando(const tipo_evento_suono& evento) {
  return evento.numero_suono == 300 && (evento.condizione == 300 || evento.condizione == 301);
}

void suoni_scenario_libera_tutti(bool ferma_riproduzione) {
  for (int i = 1; i <= numero_eventi_suono; ++i) eventi_suono_scenario[static_cast<size_t>(i)].numero_suono = 0;
  if (!ferma_riproduzione) return;
  for (int k = 1; k <= 3; ++k) Form2.Timer_suono_scenario_stop[static_cast<size_t>(k)].Enabled(false);
  ferma_se_suona(buffer_scenario_1);
  ferma_se_suona(buffer_scenario_2);
  ferma_se_suona(buffer_scenario_3);
}

void suoni_riproduci_buffer_scenario(const tipo_evento_suono& evento, int32_t durata, int32_t attenuazione) {
  int k = 0;
  for (int i = 1; i <= 3 && k == 0; ++i)
    if (!suona(buffer_scenario(i))) k = i;
  if (k == 0) return;  // all three busy: the sound is dropped
  // A sound number outside the scenario's list, an empty name, a name that would leave the
  // scenario folder or a file that is not a regular one inside the program folder (a link
  // out of it) names no sound of the scenario: nothing is played.
  const int32_t n = evento.numero_suono;
  if (n < 1 || n >= numero_file_suoni_scenario) return;
  const std::string& nome = file_suoni_scenario[static_cast<size_t>(n)];
  if (!nome_sicuro(nome)) return;
  const std::string percorso = percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_" + nome;
  if (esiste_file(percorso_nativo(percorso)) && !file_dati_sicuro(percorso_nativo(percorso))) return;
  buffer_suono& buffer = buffer_scenario(k);
  buffer.reset();  // free anyway; a failed load then leaves nothing to play
  carica_suono(buffer, percorso, 0);
  if (!buffer) return;
  buffer->SetVolume(-attenuazione);
  buffer->SetCurrentPosition(0);
  if (durata == 0) {
    buffer->Play(0);
    return;
  }
  buffer->Play(DSBPLAY_LOOPING);
  ControlloTimer& arresto = Form2.Timer_suono_scenario_stop[static_cast<size_t>(k)];
  arresto.Interval(intervallo_sicuro(durata));
  arresto.Enabled(true);
}

void Timer_suono_scenario_start_Timer(int16_t i) {
  if (i < 1 || i > numero_eventi_suono) return;
  if (pausa_attiva == -1) return;
  Form2.Timer_suono_scenario_start[static_cast<size_t>(i)].Enabled(false);
  tipo_evento_suono& evento = eventi_suono_scenario[static_cast<size_t>(i)];
  if (evento.numero_suono == 0) return;
  // A command given "after x s" acts now, when its delay has run out.
  if (evento_comando(evento)) {
    suoni_scenario_libera_tutti(evento.condizione == 301);
    return;
  }
  suoni_riproduci_buffer_scenario(evento, evento.durata, evento.attenuazione);
  evento.numero_suono = 0;
}

void Timer_suono_scenario_stop_Timer(int16_t k) {
  if (k < 1 || k > 3) return;
  Form2.Timer_suono_scenario_stop[static_cast<size_t>(k)].Enabled(false);
  ferma_se_suona(buffer_scenario(k));
}

}  // namespace vardomix
