/*
 * Queues the track marks of the line's cells and turns them into points, joint and squeal sounds
 * as the train reaches them. suoni_scambi scans a cell into the shared queue and plays the points
 * that are due. suoni_giunzioni then gives the first two joint entries to the two players, each of
 * which frees its entry when the sound is over. A third joint entry only waits, until the scan
 * meets another section.
 */
#include "vehicles/comune/suoni_binario.h"

#include <algorithm>
#include <cmath>

#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "sound/suoni_linea.h"
#include "vehicles/e444r/stato_e444r.h"  // the scan's cell, kept with the other run globals there

namespace vardomix {

namespace {

constexpr int32_t codice_scambio = 50;      // the character "2"
constexpr int32_t codice_giunzioni = 51;    // the character "3"
constexpr int32_t codice_stridio = 52;      // the character "4"
constexpr double velocita_suono = 340;      // m/s, for the Doppler drop of the clicks

// A player's entry of the shared queue.
struct voce_coda {
  // References into the shared queue, so a player that sets suono to 0 frees the entry for the
  // next scan.
  int32_t& suono;
  int32_t& posizione;
  int32_t& velocita;
};

void suona_da_capo(const buffer_suono& b) {
  if (!b) return;
  // DirectSound keeps the play position on Stop, so without the rewind a click cut short would
  // resume midway.
  b->SetCurrentPosition(0);
  b->Play(0);
}

// Full volume, fading below 5 km/h.
int32_t volume_lento(double v) { return v < 5 / 3.6 ? CLng((v - 5 / 3.6) * 1000) : 0; }

// A queue entry: empty (number 0) or a mark the train has not reached.
bool libero(int32_t numero) { return numero == 0; }

// Queues the marks of cell r (the train has just come near it).
void esamina_cella(int32_t r, size_t oggetti_per_cella) {
  if (r < 0 || static_cast<size_t>(r) >= segmenti_linea.size()) return;
  const auto& oggetti = segmenti_linea[static_cast<size_t>(r)].oggetti;
  const size_t n_oggetti = std::min(oggetti.size(), oggetti_per_cella);
  for (size_t k = 0; k < n_oggetti; ++k) {
    const tipo_oggetto& o = oggetti[k];
    const int32_t n = o.parametri[1];
    // Cells are 50 m long: offset 12 in cell 40 gives 2012 m.
    const int32_t posizione = 50 * r + o.parametri[4];
    if (o.codice == codice_scambio) {
      // With both slots taken, a further points mark is not queued.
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
        // Emptied before the new section picks its place. If only the first player is free, the
        // waiting section takes it and the new one waits here in turn.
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
      // There is one squeal record, so a newer zone replaces the one before it.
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
  // A mark at 2012 m is dropped once the train is back below 1862 m.
  if (posizione - 150 > posizione_treno) numero = posizione = 0;
}

// One tick of a player. The speed at the moment the mark is reached chooses between clicks and a
// band recording, and that choice holds until the sound ends. The entry keeps its number
// meanwhile, so the scan does not give the slot to another section.
void giunzioni(nome_file_binario file_giunzioni, voce_coda c, const lettore_giunzioni& l) {
  const double v = std::fabs(velocita_treno);
  if (l.attivo == 0 && c.suono != 0 && c.posizione <= posizione_treno) {
    if (v < c.velocita / 3.6) {
      // Single clicks: this is the first wheelset, the others follow as the train moves on.
      for (size_t i = 2; i <= l.ultima_ruota; ++i) l.ruote[i] = posizione_treno + l.distanze[i];
      l.fine = posizione_treno + l.taglio;
      carica_suono_precaricato(l.buffer, file_giunzioni, c.suono, 0);
      if (l.buffer) {
        // Read straight after loading, so each later click is lowered from the recording's own
        // rate and not from one already lowered.
        l.frequenza = l.buffer->GetFrequency();
        l.buffer->SetVolume(volume_lento(v));
        suona_da_capo(l.buffer);
      }
    } else {
      l.registrazione = 1;
      // The cut-off by distance is for clicks; a band recording runs to its own end.
      l.fine = 0;
      carica_suono_precaricato(l.buffer, file_giunzioni, c.suono, banda_velocita(v));
      suona_da_capo(l.buffer);
    }
    l.attivo = 1;
  }
  if (l.attivo == 0) return;
  if (l.registrazione != 0) {
    if (!suona(l.buffer)) {
      l.registrazione = 0;
      l.attivo = 0;
      c.suono = 0;
    } else {
      // Muted, not stopped: a stopped buffer would pass for a finished recording in the test
      // above.
      l.buffer->SetVolume(v < 2 / 3.6 ? -9990 : volume_lento(v));
    }
  }
  // Each following wheelset a little quieter and, receding, a little lower.
  for (size_t i = 2; i <= l.ultima_ruota; ++i) {
    if (l.ruote[i] > 0 && l.ruote[i] < posizione_treno) {
      ferma_se_suona(l.buffer);
      // Cleared before the buffer test, so that the last wheelset still reaches 0 without a
      // buffer, as the end test below needs.
      l.ruote[i] = 0;
      if (!l.buffer) continue;
      // At 17 m/s the factor is 1 − 17/340 = 0.95.
      l.buffer->SetFrequency(CLng((1 - v / velocita_suono) * l.frequenza));
      l.buffer->SetVolume(volume_lento(v) - l.attenuazioni[i]);
      suona_da_capo(l.buffer);
    }
  }
  // Coming after the wheelset loop, the cut-off also silences a click started in this same tick.
  if (l.fine > 0 && l.fine < posizione_treno) {
    l.fine = 0;
    ferma_se_suona(l.buffer);
  }
  // Silence alone is not the end, since the buffer also falls silent between two clicks; the last
  // wheelset must have passed too.
  if (!suona(l.buffer) && l.ruote[l.ultima_ruota] == 0) {
    l.attivo = 0;
    c.suono = 0;
  }
}

}  // namespace

int32_t banda_velocita(double velocita) {
  const double v = std::fabs(velocita);
  // The last band stays out of the loop as the fallback, standstill included. Exactly 95 km/h
  // gives 75.
  for (size_t i = 0; i + 1 < bande_velocita.size(); ++i)
    if (v > bande_velocita[i] / 3.6) return bande_velocita[i];
  return bande_velocita.back();
}

void precarica_suoni_scambi_giunzioni(nome_file_binario file_scambi, nome_file_binario file_giunzioni) {
  for (const int32_t n : numeri_segni_linea(codice_scambio))
    for (const int32_t banda : bande_velocita) precarica_suono(buffer_scambi, file_scambi, n, banda);
  // Both buffers get every section, because either player may receive it from the queue.
  for (const int32_t n : numeri_segni_linea(codice_giunzioni))
    for (const buffer_suono* slot : {&buffer_giunzioni_1, &buffer_giunzioni_2}) {
      precarica_suono(*slot, file_giunzioni, n, 0);
      for (const int32_t banda : bande_velocita) precarica_suono(*slot, file_giunzioni, n, banda);
    }
  precarica_suoni_linea();
}

void suoni_scambi(const scambi_mezzo& mezzo) {
  const int32_t r = CLng(posizione_treno / 50);
  // Backing up lowers the mark to one cell ahead of the train, so wavering across a boundary does
  // not queue a cell twice. From cell 10, going back to 9 and forward again rescans nothing; going
  // back to 8 makes cell 10 be read again.
  cella_scansione_suoni = std::min(cella_scansione_suoni, r + 1);
  if (r > cella_scansione_suoni) {
    cella_scansione_suoni = r;
    esamina_cella(r, mezzo.oggetti_per_cella);
  }

  // Points due; the second slot wins when both fall due in one tick.
  int32_t& da_suonare = mezzo.scambio_da_suonare;
  da_suonare = 0;
  if (scambio1 != 0 && scambio1_posizione <= posizione_treno) {
    da_suonare = scambio1;
    scambio1 = scambio1_posizione = 0;
  }
  if (scambio2 != 0 && scambio2_posizione <= posizione_treno) {
    da_suonare = scambio2;
    scambio2 = scambio2_posizione = 0;
  }
  const double v = std::fabs(velocita_treno);
  if (da_suonare > 0) {
    carica_suono_precaricato(buffer_scambi, mezzo.file_scambi, da_suonare, banda_velocita(v));
    suona_da_capo(buffer_scambi);
  }
  if (suona(buffer_scambi)) {
    int32_t volume = 0;
    // The fade reaches about −1667 at 6 km/h and −2407 at 2 km/h, below which the sound is all but
    // mute.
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

void suoni_giunzioni(nome_file_binario file_giunzioni, const lettore_giunzioni& primo,
                     const lettore_giunzioni& secondo) {
  giunzioni(file_giunzioni, {giunzioni1_suono, giunzioni1_posizione, giunzioni1_velocita}, primo);
  giunzioni(file_giunzioni, {giunzioni2_suono, giunzioni2_posizione, giunzioni2_velocita}, secondo);
  riproduci_stridio_ruote();
}

}  // namespace vardomix
