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
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r_giunzioni.h"

// Points and rail joints of the ALe 642, played from the TAF's recordings: marks queued half a
// section ahead, points by speed band, joints by band or axle by axle below the section's speed.
namespace vardomix {

namespace {

constexpr int32_t codice_scambio = 50;      // the character "2"
constexpr int32_t codice_giunzioni = 51;    // the character "3"
constexpr int32_t codice_stridio = 52;      // the character "4"
constexpr double velocita_suono = 340;      // m/s, for the Doppler drop of the clicks

// One rail-joint slot: the shared queue entry, the private progress and its buffer.
struct slot_giunzioni {
  int32_t& suono;
  int32_t& posizione;
  int32_t& velocita;
  int32_t& in_corso;
  int32_t& banda;
  std::array<double, 5>& ruote;
  double& fine;
  double& frequenza;
  buffer_suono& buffer;
  double taglio;                         // m after the first click at which the click is cut off
  std::array<int32_t, 5> attenuazione;   // [2..4]: how much quieter the following axles click
};

// The axles behind the cab reach a joint 2.55 m, 17.7 m and 20.25 m after the first.
constexpr std::array<double, 5> distanze_assi{0, 0, 2.55, 17.7, 17.7 + 2.55};

slot_giunzioni slot_1() {
  return {giunzioni1_suono,        giunzioni1_posizione,          giunzioni1_velocita,
          stato_ale642.giunzioni1_attiva, stato_ale642.giunzioni1_registrazione, stato_ale642.giunzioni1_assi,
          stato_ale642.giunzioni1_fine, stato_ale642.giunzioni1_frequenza, buffer_giunzioni_1,
          20, {0, 0, 300, 1600, 1700}};
}

slot_giunzioni slot_2() {
  return {giunzioni2_suono,        giunzioni2_posizione,          giunzioni2_velocita,
          stato_ale642.giunzioni2_attiva, stato_ale642.giunzioni2_registrazione, stato_ale642.giunzioni2_assi,
          stato_ale642.giunzioni2_fine, stato_ale642.giunzioni2_frequenza, buffer_giunzioni_2,
          30, {0, 0, 400, 1000, 1400}};
}

void suona_da_capo(const buffer_suono& b) {
  if (!b) return;
  b->SetCurrentPosition(0);
  b->Play(0);
}

// Full volume, fading below 5 km/h.
int32_t volume_lento(double v) { return v < 5 / 3.6 ? CLng((v - 5 / 3.6) * 1000) : 0; }

// A queue entry: empty (number 0) or a mark the train has not reached.
bool libero(int32_t numero) { return numero == 0; }

// Queues the marks of cell r (the train has just come near it).
void esamina_cella(int32_t r) {
  if (r < 0 || static_cast<size_t>(r) >= segmenti_linea.size()) return;
  for (const tipo_oggetto& o : segmenti_linea[static_cast<size_t>(r)].oggetti) {
    const int32_t n = o.parametri[1];
    const int32_t posizione = 50 * r + o.parametri[4];
    if (o.codice == codice_scambio) {
      if (libero(scambio1)) {
        scambio1 = n;
        scambio1_posizione = posizione;
      } else if (libero(scambio2)) {
        scambio2 = n;
        scambio2_posizione = posizione;
      }
    } else if (o.codice == codice_giunzioni) {
      // A section left waiting moves up if a played slot is free; otherwise it is lost.
      if (!libero(giunzioni3_suono)) {
        if (libero(giunzioni1_suono)) {
          giunzioni1_suono = giunzioni3_suono;
          giunzioni1_posizione = giunzioni3_posizione;
          giunzioni1_velocita = giunzioni3_velocita;
        } else if (libero(giunzioni2_suono)) {
          giunzioni2_suono = giunzioni3_suono;
          giunzioni2_posizione = giunzioni3_posizione;
          giunzioni2_velocita = giunzioni3_velocita;
        }
        giunzioni3_suono = giunzioni3_posizione = giunzioni3_velocita = 0;
      }
      int32_t* s = &giunzioni3_suono;
      int32_t* p = &giunzioni3_posizione;
      int32_t* w = &giunzioni3_velocita;
      if (libero(giunzioni1_suono)) {
        s = &giunzioni1_suono, p = &giunzioni1_posizione, w = &giunzioni1_velocita;
      } else if (libero(giunzioni2_suono)) {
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
  if (s.in_corso == 0 && s.suono != 0 && s.posizione <= posizione_treno) {
    if (v < s.velocita / 3.6) {
      // Single clicks: this is the first wheelset, the others follow as the train moves on.
      for (size_t i = 2; i <= 4; ++i) s.ruote[i] = posizione_treno + distanze_assi[i];
      s.fine = posizione_treno + s.taglio;
      carica_suono_precaricato(s.buffer, ale642_file_giunzioni, s.suono, 0);
      if (s.buffer) {
        s.frequenza = s.buffer->GetFrequency();
        s.buffer->SetVolume(volume_lento(v));
        suona_da_capo(s.buffer);
      }
    } else {
      s.banda = 1;
      s.fine = 0;
      carica_suono_precaricato(s.buffer, ale642_file_giunzioni, s.suono, e444r_banda_velocita(v));
      suona_da_capo(s.buffer);
    }
    s.in_corso = 1;
  }
  if (s.in_corso == 0) return;
  if (s.banda != 0) {
    if (!suona(s.buffer)) {
      s.banda = 0;
      s.in_corso = 0;
      s.suono = 0;
    } else {
      s.buffer->SetVolume(v < 2 / 3.6 ? -9990 : volume_lento(v));
    }
  }
  // Each following axle quieter and, receding, a little lower.
  for (size_t i = 2; i <= 4; ++i) {
    if (s.ruote[i] > 0 && s.ruote[i] < posizione_treno) {
      ferma_se_suona(s.buffer);
      s.ruote[i] = 0;
      if (!s.buffer) continue;
      s.buffer->SetFrequency(CLng((1 - v / velocita_suono) * s.frequenza));
      s.buffer->SetVolume(volume_lento(v) - s.attenuazione[i]);
      suona_da_capo(s.buffer);
    }
  }
  if (s.fine > 0 && s.fine < posizione_treno) {
    s.fine = 0;
    ferma_se_suona(s.buffer);
  }
  if (!suona(s.buffer) && s.ruote[4] == 0) {
    s.in_corso = 0;
    s.suono = 0;
  }
}

}  // namespace

std::string ale642_file_scambi(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_scambi_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

std::string ale642_file_giunzioni(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_rotaie_giunzioni_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

void ale642_suoni_scambi() {
  const int32_t r = CLng(posizione_treno / 50);
  cella_scansione_suoni = std::min(cella_scansione_suoni, r + 1);
  if (r > cella_scansione_suoni) {
    cella_scansione_suoni = r;
    esamina_cella(r);
  }

  // Points due; the second slot wins when both fall due in one tick.
  stato_ale642.scambio_da_suonare = 0;
  if (scambio1 != 0 && scambio1_posizione <= posizione_treno) {
    stato_ale642.scambio_da_suonare = scambio1;
    scambio1 = scambio1_posizione = 0;
  }
  if (scambio2 != 0 && scambio2_posizione <= posizione_treno) {
    stato_ale642.scambio_da_suonare = scambio2;
    scambio2 = scambio2_posizione = 0;
  }
  const double v = std::fabs(velocita_treno);
  if (stato_ale642.scambio_da_suonare > 0) {
    carica_suono_precaricato(buffer_scambi, ale642_file_scambi, stato_ale642.scambio_da_suonare, e444r_banda_velocita(v));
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

void ale642_suoni_giunzioni() {
  giunzioni(slot_1());
  giunzioni(slot_2());
  riproduci_stridio_ruote();
}

}  // namespace vardomix
