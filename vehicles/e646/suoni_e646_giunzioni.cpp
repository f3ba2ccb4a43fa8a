#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_linea.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r_giunzioni.h"
#include "vehicles/e646/suoni_e646.h"
#include "vehicles/e646/suoni_e646_stato.h"

namespace vardomix {

namespace {

constexpr int32_t codice_scambio = 50;    // the character "2"
constexpr int32_t codice_giunzioni = 51;  // the character "3"
constexpr int32_t codice_stridio = 52;    // the character "4"
constexpr double velocita_suono = 340;    // m/s, for the Doppler drop of the clicks
constexpr double cinque_kmh = 1.3888888888888888;

// One rail-joint slot: the shared queue entry, its progress and its buffer. Slot 1 hears the
// locomotive's five following axles, slot 2 three.
struct slot_giunzioni {
  int32_t& suono;
  int32_t& posizione;
  int32_t& velocita;
  int32_t& attiva;
  int32_t& fascia;
  std::array<double, 7>& assi;
  double& fine;
  double& frequenza;
  buffer_suono& buffer;
  int32_t ultimo_asse;
  std::array<double, 7> distanze;      // m behind the first axle
  std::array<int32_t, 7> attenuazioni;  // 1/100 dB per following axle
  double lunghezza;                    // m after which the clicks are cut
};

slot_giunzioni slot_1() {
  tipo_suoni_e646& m = suoni_e646;
  return {giunzioni1_suono, giunzioni1_posizione, giunzioni1_velocita, m.giunzioni1_attiva, m.giunzioni1_fascia,
          m.giunzioni1_assi, m.giunzioni1_fine, m.giunzioni1_frequenza, buffer_giunzioni_1, 6,
          {0, 0, 2.85, 5.2, 8.05, 10.4, 13.25}, {0, 0, 300, 700, 1100, 1500, 2000}, 22};
}

slot_giunzioni slot_2() {
  tipo_suoni_e646& m = suoni_e646;
  return {giunzioni2_suono, giunzioni2_posizione, giunzioni2_velocita, m.giunzioni2_attiva, m.giunzioni2_fascia,
          m.giunzioni2_assi, m.giunzioni2_fine, m.giunzioni2_frequenza, buffer_giunzioni_2, 4,
          {0, 0, 2.6, 8.5, 11.1, 0, 0}, {0, 0, 400, 1000, 1400, 0, 0}, 20};
}

std::string file_scambi(int32_t n, int32_t banda) {
  return "\\646\\suoni\\646_scambi_" + std::to_string(n) + "_" + std::to_string(banda) + ".wav";
}
std::string file_giunzioni(int32_t n, int32_t banda) {
  return "\\646\\suoni\\646_rotaie_giunzioni_" + std::to_string(n) + "_" + std::to_string(banda) + ".wav";
}

void suona_da_capo(const buffer_suono& b) {
  if (!b) return;
  b->SetCurrentPosition(0);
  b->Play(0);
}

// Full volume, fading below 5 km/h.
int32_t volume_lento(double v) { return v < cinque_kmh ? CLng((v - cinque_kmh) * 1000) : 0; }

// Queues the marks of section r (the train is about 25 m before its start).
void esamina_sezione(int32_t r) {
  if (r < 0 || static_cast<size_t>(r) >= segmenti_linea.size()) return;
  const auto& oggetti = segmenti_linea[static_cast<size_t>(r)].oggetti;
  for (size_t k = 0; k < oggetti.size() && k < 15; ++k) {
    suoni_e646.indice_oggetto_suoni = static_cast<int32_t>(k);
    const tipo_oggetto& o = oggetti[k];
    const int32_t n = o.parametri[1];
    const int32_t posizione = 50 * r + o.parametri[4];
    if (o.codice == codice_scambio) {
      if (scambio1 == 0) {
        scambio1 = n;
        scambio1_posizione = posizione;
      } else if (scambio2 == 0) {
        scambio2 = n;
        scambio2_posizione = posizione;
      }
    } else if (o.codice == codice_giunzioni) {
      if (giunzioni3_suono > 0) {
        if (giunzioni1_suono == 0) {
          giunzioni1_suono = giunzioni3_suono;
          giunzioni1_posizione = giunzioni3_posizione;
          giunzioni1_velocita = giunzioni3_velocita;
        } else if (giunzioni2_suono == 0) {
          giunzioni2_suono = giunzioni3_suono;
          giunzioni2_posizione = giunzioni3_posizione;
          giunzioni2_velocita = giunzioni3_velocita;
        }
        giunzioni3_suono = giunzioni3_posizione = giunzioni3_velocita = 0;
      }
      int32_t *s = &giunzioni3_suono, *p = &giunzioni3_posizione, *w = &giunzioni3_velocita;
      if (giunzioni1_suono == 0) {
        s = &giunzioni1_suono, p = &giunzioni1_posizione, w = &giunzioni1_velocita;
      } else if (giunzioni2_suono == 0) {
        s = &giunzioni2_suono, p = &giunzioni2_posizione, w = &giunzioni2_velocita;
      }
      *s = n;
      *p = posizione;
      *w = o.parametri[2];
    } else if (o.codice == codice_stridio) {
      stridio_suono = n;
      stridio_posizione = posizione;
      stridio_lunghezza = o.parametri[2];
      stridio_velocita_massima = o.parametri[3] / 3.6;
      stridio_velocita_soglia = o.valore / 3.6;
    }
  }
}

// A mark more than 150 m ahead of the train (it has backed away) is forgotten.
void dimentica(int32_t& numero, int32_t& posizione) {
  if (posizione - 150 > posizione_treno) numero = posizione = 0;
}

void giunzioni(slot_giunzioni s) {
  const double v = std::fabs(velocita_treno);
  const double x = posizione_treno;
  if (s.attiva == 0 && s.suono != 0 && s.posizione <= x) {
    if (v < s.velocita / 3.6) {
      // Single clicks: this is the first axle, the others follow as the train moves on.
      for (int32_t i = 2; i <= s.ultimo_asse; ++i) s.assi[size_t(i)] = x + s.distanze[size_t(i)];
      s.fine = x + s.lunghezza;
      carica_suono_precaricato(s.buffer, file_giunzioni, s.suono, 0);
      if (s.buffer) {
        s.frequenza = s.buffer->GetFrequency();
        suoni_e646.volume_giunzione = volume_lento(v);
        s.buffer->SetVolume(suoni_e646.volume_giunzione);
      }
    } else {
      s.fascia = 1;
      s.fine = 0;
      carica_suono_precaricato(s.buffer, file_giunzioni, s.suono, e444r_banda_velocita(v));
    }
    suona_da_capo(s.buffer);
    s.attiva = 1;
  }
  if (s.attiva != 1) return;
  if (s.fascia == 1) {
    if (suona(s.buffer)) {
      s.buffer->SetVolume(v < 2 / 3.6 ? -9990 : volume_lento(v));
    } else {
      s.fascia = 0;
      s.attiva = 0;
      s.suono = 0;
    }
  }
  // Each following axle a little quieter and, receding, a little lower.
  for (int32_t i = 2; i <= s.ultimo_asse; ++i) {
    suoni_e646.indice_asse_giunzione = i;
    double& asse = s.assi[size_t(i)];
    if (asse > 0 && x > asse) {
      ferma_se_suona(s.buffer);
      asse = 0;
      suoni_e646.volume_giunzione = volume_lento(v) - s.attenuazioni[size_t(i)];
      if (!s.buffer) continue;
      s.buffer->SetFrequency(CLng((1 - v / velocita_suono) * s.frequenza));
      s.buffer->SetVolume(suoni_e646.volume_giunzione);
      suona_da_capo(s.buffer);
    }
  }
  if (s.fine > 0 && x > s.fine) {
    s.fine = 0;
    ferma_se_suona(s.buffer);
  }
  if (!suona(s.buffer) && s.assi[size_t(s.ultimo_asse)] == 0) {
    s.attiva = 0;
    s.suono = 0;
  }
}

}  // namespace

void e646_suoni_scambi() {
  const int32_t r = CLng(posizione_treno / 50);
  cella_scansione_suoni = std::min(cella_scansione_suoni, r + 1);
  if (r > cella_scansione_suoni) {
    cella_scansione_suoni = r;
    esamina_sezione(r);
  }

  // Points due; the second slot wins when both fall due in one tick.
  int32_t& da_suonare = suoni_e646.scambio_da_suonare;
  da_suonare = 0;
  if (scambio1 != 0 && scambio1_posizione <= posizione_treno) {
    da_suonare = scambio1;
    scambio1 = 0;
  }
  if (scambio2 != 0 && scambio2_posizione <= posizione_treno) {
    da_suonare = scambio2;
    scambio2 = 0;
  }
  const double v = std::fabs(velocita_treno);
  if (da_suonare > 0) {
    carica_suono_precaricato(buffer_scambi, file_scambi, da_suonare, e444r_banda_velocita(v));
    suona_da_capo(buffer_scambi);
  }
  if (suona(buffer_scambi)) {
    int32_t volume = 0;
    if (v < 15 / 3.6) volume = CLng((v - 15 / 3.6) * 1000 / 1.5);
    if (v < 2 / 3.6) volume = -9990;
    buffer_scambi->SetVolume(volume);
  }

  dimentica(scambio1, scambio1_posizione);
  dimentica(scambio2, scambio2_posizione);
  dimentica(giunzioni1_suono, giunzioni1_posizione);
  dimentica(giunzioni2_suono, giunzioni2_posizione);
  dimentica(giunzioni3_suono, giunzioni3_posizione);
}

void e646_precarica_suoni_giunzioni() { precarica_suoni_scambi_giunzioni(file_scambi, file_giunzioni); }

void e646_suoni_giunzioni() {
  giunzioni(slot_1());
  giunzioni(slot_2());
  riproduci_stridio_ruote();
}

}  // namespace vardomix
