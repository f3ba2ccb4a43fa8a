#include <algorithm>
#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "vehicles/comune/armoniche.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

namespace vardomix {

namespace {

// A click of `sorgente`, or, while it is still sounding, of a duplicate in the first pool
// slot that is not playing once, so that quick clicks overlap instead of cutting each other.
void suona_polifonico(const buffer_suono& sorgente, int32_t volume) {
  if (!sorgente) return;
  auto suona_da_capo = [volume](const buffer_suono& b) {
    b->SetCurrentPosition(0);
    b->SetVolume(volume);
    b->Play(0);
  };
  if (sorgente->GetStatus() != 1) return suona_da_capo(sorgente);
  buffer_suono* const pool[] = {&buffer_comando_1, &buffer_comando_2, &buffer_comando_3, &buffer_comando_4,
                                &buffer_freno_a_mano, &buffer_bipolare, &buffer_comando_5, &buffer_comando_6,
                                &buffer_comando_7};
  for (buffer_suono* slot : pool) {
    if (*slot && (*slot)->GetStatus() == 1) continue;
    if (!dispositivo_suono) return;
    *slot = dispositivo_suono->DuplicateSoundBuffer(sorgente);
    if (*slot) suona_da_capo(*slot);
    return;
  }
}

}  // namespace

void e646_suona_polifonico_a(int32_t volume) { suona_polifonico(buffer_chiudi_apri, volume); }
void e646_suona_polifonico_b(int32_t volume) { suona_polifonico(buffer_chiudi_apri_2, volume); }

void e646_flusso_motori() { e646_flusso_motori_con(suoni_e646, 1.0); }

void e646_flusso_motori_con(tipo_sintesi_motori& m, double g) {
  const int32_t n = byte_suono_motori;
  if (!buffer_motori || n <= 0 || campioni_motori.size() < size_t(n)) return;
  int32_t play = 0, write = 0;
  buffer_motori->GetCurrentPosition(play, write);
  const int32_t w = m.posizione_scrittura_motori % n;
  const int32_t anticipo = w >= play ? w - play : n - play + w;
  int32_t t = blocco_suono_motori - anticipo;
  if (t < 1) t = std::min(std::abs(play - w) + blocco_suono_motori, CLng(0.8 * n));
  if (t > 0 && t % 2 == 1) ++t;
  t = std::min(t, n);
  m.byte_da_scrivere_motori = t;

  // The slip speed of whichever axles slip, not the speedometer's excess (axle 2 only).
  const double s = std::fabs(velocita_treno * g) + velocita_slittamento_obiettivo * g;
  m.velocita_suono_motori = s;
  m.ampiezze_armoniche = {std::max(0.0, 1 - s / 60), std::max(0.0, 1 - s / 30), std::max(0.0, 1 - s / 20),
                          std::max(0.0, 1 - s / 15), 0.0, 0.0};
  m.peso_seconda_armonica = m.peso_quarta_armonica = 0;
  m.guadagno_motori = 0.8 * calcola_frazione_crescente(0, 5, 3.6 * s);
  const double k = std::fabs(velocita_treno * g * 3.6);
  if (k > 13 && k < 20)
    m.peso_quarta_armonica =
        0.4 * std::min(calcola_frazione_crescente(13, 14, k), calcola_frazione_decrescente(18, 20, k));
  if (k > 35 && k < 45)
    m.peso_seconda_armonica =
        0.25 * std::min(calcola_frazione_crescente(35, 36, k), calcola_frazione_decrescente(41, 45, k));
  if (k > 55 && k < 65)
    m.peso_seconda_armonica =
        0.25 * std::min(calcola_frazione_crescente(55, 57, k), calcola_frazione_decrescente(61, 65, k));
  const double divisore = frequenza_motori * 96.0 / 11025.0;
  const double passo = divisore > 0 ? s / divisore : 0;
  // The sample is the sum, in this order, of a[0]·sin f, a[1]·sin 3f / 3 … a[5]·sin 11f / 11,
  // then the second and the fourth harmonic by their weights. A harmonic whose amplitude is 0
  // adds a zero, which leaves the sum as it is: only the others are worked out (above 54 km/h
  // most of them are silent).
  struct armonica {
    double ampiezza;
    size_t multiplo;
    double divisore;
  };
  const auto& a = m.ampiezze_armoniche;
  const armonica tutte[8] = {{a[0], 1, 1}, {a[1], 3, 3}, {a[2], 5, 5}, {a[3], 7, 7}, {a[4], 9, 9}, {a[5], 11, 11},
                             {m.peso_seconda_armonica, 2, 1}, {m.peso_quarta_armonica, 4, 1}};
  armonica suonano[8];
  int quante = 0;
  for (const armonica& h : tutte)
    if (h.ampiezza != 0) suonano[quante++] = h;
  for (int32_t i = 0; i <= t - 1; i += 2) {
    m.fase_motori += passo;
    const double f = m.fase_motori;
    double x = 0;
    if (quante > 0) {
      double seni[12];
      seni_multipli h(f);
      seni[1] = h.seno();
      for (int k = 2; k <= 11; ++k) seni[k] = h.avanza();
      for (int j = 0; j < quante; ++j) x += suonano[j].ampiezza * seni[suonano[j].multiplo] / suonano[j].divisore;
    }
    const int32_t campione = std::clamp(CLng(x * m.guadagno_motori * 32700), -32768, 32767);
    const uint16_t c = static_cast<uint16_t>(static_cast<int16_t>(campione));
    campioni_motori[size_t(i)] = static_cast<uint8_t>(c & 0xFF);
    campioni_motori[size_t(i) + 1] = static_cast<uint8_t>(c >> 8);
  }
  if (t > 0) buffer_motori->WriteBuffer(w, t, campioni_motori.data(), 0);
  int32_t nuova = w + std::max(t, 0);
  if (nuova >= n) nuova -= n;
  m.posizione_scrittura_motori = nuova;
}

}  // namespace vardomix
