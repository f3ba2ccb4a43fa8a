#include "vehicles/taf/suoni_taf_giunzioni.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_linea.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e444r/suoni_e444r_giunzioni.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

constexpr int32_t codice_scambio = 50;    // the character "2"
constexpr int32_t codice_giunzioni = 51;  // the character "3"
constexpr int32_t codice_stridio = 52;    // the character "4"
constexpr double velocita_suono = 340;    // m/s, for the Doppler drop of the clicks

// One joint player: its queue entry, its progress and its buffer.
struct lettore {
  int32_t& suono;
  int32_t& posizione;
  int32_t& velocita;
  int32_t& attive;
  int32_t& continue_;
  std::array<double, 5>& colpi;
  double& frequenza;
  double& fine;
  buffer_suono& buffer;
  double fine_dopo;                  // m after the start where the buffer is stopped
  std::array<int32_t, 5> scarti;     // 1/100 dB of clicks 2…4
};

lettore lettore_1() {
  tipo_taf& t = stato_taf;
  return {giunzioni1_suono,         giunzioni1_posizione,  giunzioni1_velocita,   t.giunzioni_1_attive,
          t.giunzioni_1_continue,   t.colpi_giunzioni_1,   t.frequenza_giunzioni_1, t.fine_giunzioni_1,
          buffer_giunzioni_1,       20,                    {0, 0, -300, -1600, -1700}};
}

lettore lettore_2() {
  tipo_taf& t = stato_taf;
  return {giunzioni2_suono,         giunzioni2_posizione,  giunzioni2_velocita,   t.giunzioni_2_attive,
          t.giunzioni_2_continue,   t.colpi_giunzioni_2,   t.frequenza_giunzioni_2, t.fine_giunzioni_2,
          buffer_giunzioni_2,       30,                    {0, 0, -400, -1000, -1400}};
}

void da_capo(const buffer_suono& b) {
  if (!b) return;
  b->SetCurrentPosition(0);
  b->Play(0);
}

int32_t volume_lento(double v) { return v < 5 / 3.6 ? CLng((v - 5 / 3.6) * 1000) : 0; }

void esamina_cella(int32_t r) {
  if (r < 0 || static_cast<size_t>(r) >= segmenti_linea.size()) return;
  const auto& oggetti = segmenti_linea[static_cast<size_t>(r)].oggetti;
  for (stato_taf.slot_oggetto_suoni = 0; stato_taf.slot_oggetto_suoni < static_cast<int32_t>(oggetti.size());
       ++stato_taf.slot_oggetto_suoni) {
    const tipo_oggetto& o = oggetti[static_cast<size_t>(stato_taf.slot_oggetto_suoni)];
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
      // A joint left waiting moves up to a free player; with none free it is dropped.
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
      }
      giunzioni3_suono = 0;
      int32_t* s = &giunzioni3_suono;
      int32_t* p = &giunzioni3_posizione;
      int32_t* w = &giunzioni3_velocita;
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

void dimentica(int32_t& numero, int32_t& posizione) {
  if (posizione - 150 > posizione_treno) numero = posizione = 0;
}

void giunzioni(lettore l) {
  const double v = std::fabs(velocita_treno);
  if (l.attive == 0 && l.suono != 0 && l.posizione <= posizione_treno) {
    if (v < l.velocita / 3.6) {
      // Single clicks: this is the first axle; the bogie's second and the next bogie follow.
      const double p = posizione_treno;
      l.colpi[2] = p + 2.55;
      l.colpi[3] = p + 17.7;
      l.colpi[4] = p + 20.25;
      l.fine = p + l.fine_dopo;
      carica_suono_precaricato(l.buffer, taf_file_giunzioni, l.suono, 0);
      if (l.buffer) {
        l.frequenza = l.buffer->GetFrequency();
        stato_taf.volume_giunzioni = volume_lento(v);
        l.buffer->SetVolume(stato_taf.volume_giunzioni);
        da_capo(l.buffer);
      }
    } else {
      l.continue_ = 1;
      l.fine = 0;
      carica_suono_precaricato(l.buffer, taf_file_giunzioni, l.suono, e444r_banda_velocita(v));
      da_capo(l.buffer);
    }
    l.attive = 1;
  }
  if (l.attive == 0) return;
  if (l.continue_ != 0) {
    if (suona(l.buffer)) {
      int32_t volume = volume_lento(v);
      if (v < 2 / 3.6) volume = -9990;
      l.buffer->SetVolume(volume);
    } else {
      l.continue_ = 0;
      l.attive = 0;
      l.suono = 0;
    }
  }
  for (stato_taf.indice_colpo = 2; stato_taf.indice_colpo <= 4; ++stato_taf.indice_colpo) {
    double& colpo = l.colpi[static_cast<size_t>(stato_taf.indice_colpo)];
    if (colpo > 0 && posizione_treno > colpo) {
      ferma_se_suona(l.buffer);
      colpo = 0;
      stato_taf.volume_giunzioni = volume_lento(v) + l.scarti[static_cast<size_t>(stato_taf.indice_colpo)];
      if (l.buffer) {
        l.buffer->SetFrequency(CLng((1 - v / velocita_suono) * l.frequenza));
        l.buffer->SetVolume(stato_taf.volume_giunzioni);
        da_capo(l.buffer);
      }
    }
  }
  if (l.fine > 0 && posizione_treno > l.fine) {
    l.fine = 0;
    ferma_se_suona(l.buffer);
  }
  if (l.attive != 0 && !suona(l.buffer) && l.colpi[4] == 0) {
    l.attive = 0;
    l.suono = 0;
  }
}

}  // namespace

std::string taf_file_scambi(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_scambi_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

std::string taf_file_giunzioni(int32_t numero, int32_t banda) {
  return "\\Taf\\suoni\\Taf_rotaie_giunzioni_" + std::to_string(numero) + "_" + std::to_string(banda) + ".wav";
}

void taf_suoni_scambi() {
  const int32_t r = CLng(posizione_treno / 50);
  cella_scansione_suoni = std::min(cella_scansione_suoni, r + 1);
  if (r > cella_scansione_suoni) {
    cella_scansione_suoni = r;
    esamina_cella(r);
  }
  stato_taf.scambio_da_suonare = 0;
  if (scambio1 != 0 && scambio1_posizione <= posizione_treno) {
    stato_taf.scambio_da_suonare = scambio1;
    scambio1 = scambio1_posizione = 0;
  }
  if (scambio2 != 0 && scambio2_posizione <= posizione_treno) {
    stato_taf.scambio_da_suonare = scambio2;
    scambio2 = scambio2_posizione = 0;
  }
  const double v = std::fabs(velocita_treno);
  if (stato_taf.scambio_da_suonare > 0) {
    carica_suono_precaricato(buffer_scambi, taf_file_scambi, stato_taf.scambio_da_suonare, e444r_banda_velocita(v));
    da_capo(buffer_scambi);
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

void taf_suoni_giunzioni() {
  giunzioni(lettore_1());
  giunzioni(lettore_2());
  riproduci_stridio_ruote();
}

}  // namespace vardomix
