/*
 * Holds the frame rate near a chosen target by feedback. Each call adds the real frame time to two
 * independent windows: one publishes the frames per second, the other corrects the wait length.
 * The governor then spends that wait in busy loops, with the vehicle's sound tick between them.
 * The menu handlers change only the target and the check marks, so a new target takes effect
 * through later corrections.
 */
#include "frame/frequenza_quadri.h"

#include <array>
#include <string>

#include "frame/aiuti_numerici.h"
#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

// Indexed by menu item number; element 0 is a filler.
constexpr std::array<int32_t, 11> fotogrammi_voci = {0, 10, 15, 20, 25, 30, 35, 45, 55, 70, 1000};

// Reads the tick counter n + 1 times; the values are not used. The wait is a count of
// loop passes, not a time: the 0.3 s feedback finds the count that gives the target rate.
void attesa_attiva(int64_t n) {
  // The volatile store keeps the loop from being optimised away, although the value is unused.
  volatile int32_t letto = 0;
  for (int64_t k = 0; k <= n; ++k) letto = GetTickCount();
  (void)letto;
}

void scegli_voce_animazione(int numero) {
  disattiva_fsa();
  imposta_proprieta("fas" + std::to_string(numero), proprieta_controllo::Checked, true);
  fotogrammi_massimi = fotogrammi_voci[static_cast<size_t>(numero)];
}

}  // namespace

passo_suoni_t passo_suoni_del_mezzo(const std::string& codice) {
  const mezzo* m = trova_mezzo(codice);
  return m ? m->passo_suoni : nullptr;
}

void conta_fotogrammi(double dt) {
  tempo_conteggio_fotogrammi += dt;
  fotogrammi_contati += 1;
  if (tempo_conteggio_fotogrammi > 1) {
    // Subtracting the second keeps the overshoot: 1.02 s leaves 0.02 s for the next count.
    tempo_conteggio_fotogrammi -= 1;
    fotogrammi_al_secondo = fotogrammi_contati;
    fotogrammi_contati = 0;
    // After a long stall the remainder is dropped rather than carried.
    if (tempo_conteggio_fotogrammi > 20) tempo_conteggio_fotogrammi = 0;
  }

  tempo_finestra_fotogrammi += dt;
  fotogrammi_finestra += 1;
  if (tempo_finestra_fotogrammi > 0.3) {
    fotogrammi_finestra_precedente = fotogrammi_finestra;
    tempo_finestra_fotogrammi -= 0.3;
    fotogrammi_finestra = 0;
    // With target 30, a window should hold 9 frames. Counting 12 at dt 0.025 adds 3 × 625 = 1875
    // passes; counting fewer than 9 shortens the wait.
    ritardo_fotogramma += (fotogrammi_finestra_precedente - fotogrammi_massimi * 0.3) * (dt * 25000);
    ritardo_fotogramma = minimo(10000000.0, ritardo_fotogramma);
    // Without this floor, slow stretches would build up a negative wait that has to be worked off
    // before braking resumes.
    ritardo_fotogramma = massimo(ritardo_fotogramma, 0.0);
  }
}

void regola_frequenza_quadri() {
  conta_fotogrammi(passo_tempo_reale);
  if (ritardo_fotogramma > 0) {
    const passo_suoni_t passo_suoni = passo_suoni_del_mezzo(tipo_mezzo);
    // The full wait is spent in every pass, not a quarter of it: 1875 costs 4 × 1876 counter reads
    // per frame.
    for (int r = 1; r <= 4; ++r) {
      attesa_attiva(CLng(ritardo_fotogramma));
      if (passo_suoni) passo_suoni();
    }
  }
}

int32_t fotogrammi_voce_animazione(int numero) {
  if (numero < 1 || numero > 10) return 0;
  return fotogrammi_voci[static_cast<size_t>(numero)];
}

void disattiva_fsa() {
  for (int i = 1; i <= 10; ++i) imposta_proprieta("fas" + std::to_string(i), proprieta_controllo::Checked, false);
}

void fas1_Click() { scegli_voce_animazione(1); }
void fas2_Click() { scegli_voce_animazione(2); }
void fas3_Click() { scegli_voce_animazione(3); }
void fas4_Click() { scegli_voce_animazione(4); }
void fas5_Click() { scegli_voce_animazione(5); }
void fas6_Click() { scegli_voce_animazione(6); }
void fas7_Click() { scegli_voce_animazione(7); }
void fas8_Click() { scegli_voce_animazione(8); }
void fas9_Click() { scegli_voce_animazione(9); }
void fas10_Click() { scegli_voce_animazione(10); }

}  // namespace vardomix
