/*
 * Updates the line's sounds from the train's position and speed: each routine derives a volume,
 * and for bell and bridge a pitch, then starts, adjusts or stops its looping buffer. Running noise
 * and squeal take their recordings from the preloaded store that precarica_suoni_linea fills.
 * Tunnel and overpass share one buffer, volume_galleria and suono_galleria_attivo; suoni_galleria
 * computes the volume first and passes control to suoni_cavalcavia when no tunnel covers the
 * train. Volumes are DirectSound hundredths of a decibel, 0 being full and negative values
 * quieter.
 */
#include "sound/suoni_linea.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/suoni_flusso.h"
#include "sound/suoni_precaricati.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "vehicles/mezzi.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr int32_t codice_rumore_fondo = 47;
constexpr int32_t codice_passaggio_livello = 57;
constexpr int32_t codice_stridio = 52;

// The 50 m section nearest to x is covered (a tunnel); sections outside the table are not.
bool coperta(double x) {
  // Rounding centres each section on its multiple of 50, so a portal lies at 50c + 25: x = 130
  // gives 2.6, hence section 3.
  const int32_t c = CLng(x / 50);
  return c >= 0 && static_cast<size_t>(c) < segmenti_linea.size() && segmenti_linea[static_cast<size_t>(c)].galleria != 0;
}

// Softening near a portal: within 4 m the attenuation grows by up to its own value again.
void addolcisci_portale(double distanza) {
  // At 1 m a volume of -800 becomes -1400, and at 0 m it doubles to -1600. The result replaces
  // volume_galleria, so a second call in the same update attenuates further.
  if (distanza < 4) volume_galleria = CLng((4 - distanza) * volume_galleria / 4 + volume_galleria);
}

// The tunnel and overpass start: a whoosh piece chosen by the speed, spliced before the loop.
void avvia_galleria() {
  const std::vector<uint8_t>* inizio = nullptr;
  if (velocita_treno > 35)
    inizio = &campioni_galleria_iv;
  else if (velocita_treno > 8)
    inizio = &campioni_galleria_i;
  // At 8 m/s or less no piece is chosen and the flag stays 0, so the next update asks again.
  if (!inizio) return;
  // The flag keeps the start piece from being written again while the train stays covered.
  suono_galleria_attivo = 1;
  if (buffer_galleria) buffer_galleria->SetVolume(volume_galleria);
  avvia_suono_a_flusso(buffer_galleria, *inizio, campioni_galleria, Form2.Timer_gall_1);
}

// The running noise of the vehicle in use, by number (the band is not used).
std::string file_rumore_fondo(int32_t numero, int32_t) {
  const mezzo* m = trova_mezzo(tipo_mezzo);
  return std::string(m != nullptr ? m->prefisso_rumore_fondo : "") + std::to_string(numero) + ".wav";
}

// The wheel squeal by number, in its three bands: above 70 km/h (0), above 35 (1), slower (2).
std::string file_stridio(int32_t numero, int32_t banda) {
  static constexpr const char* bande[] = {"_va.wav", "_vm.wav", "_vb.wav"};
  return "\\444r\\suoni\\444_rotaie_stridio_" + std::to_string(numero) + bande[std::clamp(banda, 0, 2)];
}

void suona_galleria() {
  if (!buffer_galleria) return;
  buffer_galleria->SetVolume(volume_galleria);
  // After avvia_galleria the buffer is already running and is left alone; this starts the plain
  // loop when no start piece was used.
  if (!suona(buffer_galleria)) buffer_galleria->Play(DSBPLAY_LOOPING);
}

}  // namespace

void cambia_rumore_fondo(int32_t k, int32_t i) {
  if (suono_fondo_cella_fatta == 1) return;
  if (k < 0 || static_cast<size_t>(k) >= segmenti_linea.size() || i < 0 || i >= numero_oggetti_tratto) return;
  const tipo_oggetto& oggetto = segmenti_linea[static_cast<size_t>(k)].oggetti[static_cast<size_t>(i)];
  const int32_t n = oggetto.parametri[1];
  const int32_t livello_1 = oggetto.parametri[2];
  const int32_t livello_2 = oggetto.parametri[3];
  // With k = 10 and word 4 = 130 the threshold is 500 + 30 - 100 = 430, and the change waits until
  // the train is beyond it.
  if (posizione_treno <= 50.0 * k + Mod(oggetto.parametri[4], 100) - 100) return;
  // Set before the comparison below, so an object that repeats the noise in force also counts as
  // handled.
  suono_fondo_cella_fatta = 1;
  if (n == suono_fondo_numero && livello_1 == livello_suono_fondo_1 && livello_2 == livello_suono_fondo_2) return;
  suono_fondo_numero = n;
  livello_suono_fondo_1 = livello_1;
  livello_suono_fondo_2 = livello_2;
  ferma_se_suona(buffer_fondo);
  if (trova_mezzo(tipo_mezzo) != nullptr) carica_suono_precaricato(buffer_fondo, file_rumore_fondo, n, 0);
  if (buffer_fondo) {
    // Read again after every change, since the new recording may have its own rate.
    frequenza_fondo = buffer_fondo->GetFrequency();
    buffer_fondo->SetCurrentPosition(0);
  }
}

void precarica_suoni_linea() {
  // The names depend on tipo_mezzo, so the vehicle must be set before this runs.
  if (trova_mezzo(tipo_mezzo) != nullptr)
    for (const int32_t n : numeri_segni_linea(codice_rumore_fondo)) precarica_suono(buffer_fondo, file_rumore_fondo, n, 0);
  for (const int32_t n : numeri_segni_linea(codice_stridio))
    for (int32_t banda = 0; banda < 3; ++banda) precarica_suono(buffer_stridio, file_stridio, n, banda);
}

void riproduci_stridio_ruote() {
  const double v = std::fabs(velocita_treno);
  if (stridio_suono != 0 && stridio_posizione <= posizione_treno) {
    // The band is fixed here for the whole zone: 60 km/h is 16.7 m/s, which gives band 1. Later
    // speed changes only affect the volume.
    carica_suono_precaricato(buffer_stridio, file_stridio, stridio_suono, v > 70 / 3.6 ? 0 : (v > 35 / 3.6 ? 1 : 2));
    volume_stridio = -4000;
    if (buffer_stridio) {
      buffer_stridio->SetVolume(-4000);
      buffer_stridio->SetCurrentPosition(0);
      buffer_stridio->Play(DSBPLAY_LOOPING);
    }
    // Clearing the number marks the request as taken; otherwise every update would reload and
    // rewind the squeal.
    stridio_suono = 0;
  }
  if (!suona(buffer_stridio)) return;
  // At 20 m/s the step is 1600 per unit of passo_tempo, so the climb from -4000 to 0 takes 2.5
  // units.
  const double passo = (20 * v + 1200) * passo_tempo;
  volume_stridio = std::min(0.0, volume_stridio + passo);
  int32_t tetto = 0;
  // The ceiling drops steeply outside the speed window: 0.1 m/s too slow already gives -1000.
  if (v < stridio_velocita_soglia) tetto = CLng((v - stridio_velocita_soglia) * 10000);
  if (v > stridio_velocita_massima) tetto = CLng((stridio_velocita_massima - v) * 10000);
  tetto = std::max<int32_t>(tetto, -9990);
  // The stored volume itself is lowered, so when the speed returns to the window the squeal climbs
  // back gradually instead of jumping.
  volume_stridio = std::min<double>(volume_stridio, tetto);
  if (double(stridio_posizione) + stridio_lunghezza >= posizione_treno) {
    // Held at 0 up to the zone's end, so the fade-out starts from full and is ready again for the
    // next zone.
    volume_stridio_uscita = 0;
  } else {
    volume_stridio_uscita -= passo;
    if (volume_stridio_uscita < -4000) buffer_stridio->Stop();
  }
  volume_stridio_uscita = std::max(volume_stridio_uscita, -9000.0);
  buffer_stridio->SetVolume(CLng(std::min(volume_stridio, volume_stridio_uscita)));
  if (stridio_posizione - 30 > posizione_treno) buffer_stridio->Stop();
}

void riproduci_campana_pl() {
  const double pos = posizione_treno;
  const double v = std::fabs(velocita_treno);
  bool scelto = false;
  int32_t cella = 0, slot = 0;
  double migliore = 0;
  for (int32_t c = CLng((pos - 10) / 50); c <= CLng((pos + 150) / 50); ++c) {
    int32_t s = 0;
    if (!cerca_oggetto_tratto(c, codice_passaggio_livello, s)) continue;
    // Distance to the point 20 m before the section's mark; on a tie the lower section stays
    // chosen.
    const double distanza = std::fabs(pos - 50.0 * c + 20);
    if (!scelto || distanza < migliore) {
      scelto = true;
      migliore = distanza;
      cella = c;
      slot = s;
    }
  }
  tipo_oggetto pl{};
  if (scelto) pl = segmenti_linea[static_cast<size_t>(cella)].oggetti[static_cast<size_t>(slot)];
  const double fine = 50.0 * cella - 14;
  // Word 1 packs length and kind: for section 20 and the value 82 the crossing runs from 978 to
  // 986, and the last digit, 2, is the kind tested below.
  const double inizio = CLng(fine - Int(pl.parametri[1] / 10.0));

  passaggio_livello_attraversato = 0;
  // Tens of valore are the class and units the loudness: 35 means class 3, loudness 5.
  if (scelto && inizio - 2 <= pos && pos <= fine) passaggio_livello_attraversato = static_cast<int32_t>(Int(pl.valore / 10.0));

  const int32_t sonorita = pl.valore % 10;
  const double d = (inizio + fine) / 2 - pos;
  if (!scelto || sonorita == 0 || d >= 100 || d <= -50) {
    ferma_se_suona(buffer_campana_pl);
  } else if (buffer_campana_pl) {
    // Both slopes reach 2000 at the limits of hearing, 100 m ahead and 50 m behind. At d = 50 with
    // loudness 3 the sum is 1000 + 800 = 1800.
    const int32_t attenuazione = (d >= 0 ? CLng(20 * d) : CLng(-40 * d)) + (5 - sonorita) * 400;
    // Between 25 m ahead and 25 m behind the shift is interpolated, so the pitch glides through
    // its true value at d = 0 instead of jumping.
    double u = d > 25 ? 340 - v : (d < -25 ? 340 + v : 340 - d * v / 25);
    u = std::max(u, 1.0);  // a train faster than sound has no meaningful pitch
    const int32_t frequenza = CLng(frequenza_campana_pl * 340.0 / u);
    // Volume and pitch first, so that a bell that starts is heard at once as it should be.
    buffer_campana_pl->SetVolume(-attenuazione);
    buffer_campana_pl->SetFrequency(std::max<int32_t>(frequenza, DSBFREQUENCY_MIN));
    if (!suona(buffer_campana_pl)) buffer_campana_pl->Play(DSBPLAY_LOOPING);
  }

  velocita_passaggio_livello = 0;
  if (scelto && inizio - 3 <= pos && pos <= fine - 4 && rs_frenatura == 0)
    velocita_passaggio_livello =
        (Mod(pl.parametri[1], 10) == 2 && stato_pl_senza_barriere == 2) ? 4 : pl.parametri[2];
}

void suoni_galleria() {
  const double pos = posizione_treno;
  const double v = std::fabs(velocita_treno);
  // The two lines meet at 8 m/s, both giving -1332, so the volume has no step there.
  volume_galleria = v < 8 ? CLng(std::min(0.0, 200 * v - 2932)) : CLng(std::min(0.0, 21 * v - 1500));
  if (!coperta(pos - 12) && !coperta(pos - 4)) {
    suoni_cavalcavia();
    return;
  }
  if (!coperta(pos + 6)) addolcisci_portale(50 * Int(pos / 50) + 37 - pos);  // exit portal ahead
  // Slow or backward running marks the sound as active without a start piece, so gaining speed
  // inside the tunnel does not set one off.
  if (velocita_treno < 8) {
    suono_galleria_attivo = 1;
    if (!coperta(pos - 22)) addolcisci_portale(pos - 50 * Int(pos / 50) - 29);  // entry portal behind
  } else if (suono_galleria_attivo == 0) {
    avvia_galleria();
  }
  suona_galleria();
}

void suoni_cavalcavia() {
  const double pos = posizione_treno;
  // An overpass from 1000 to 1010 sounds while the position is between 994 and 1007. Clearing the
  // flag outside lets the next tunnel or overpass begin with its start piece.
  if (!(cavalcavia_fine > pos + 3 && cavalcavia_inizio < pos + 6)) {
    ferma_se_suona(buffer_galleria);
    suono_galleria_attivo = 0;
    return;
  }
  // Relies on volume_galleria freshly set by suoni_galleria; called alone, this would attenuate an
  // already softened value.
  addolcisci_portale(cavalcavia_fine - pos - 3);
  if (velocita_treno < 8) {
    suono_galleria_attivo = 1;
    addolcisci_portale(pos + 6 - cavalcavia_inizio);
  } else if (suono_galleria_attivo == 0) {
    avvia_galleria();
  }
  suona_galleria();
}

void suoni_ponte() {
  const int32_t k = tipo_suono_ponte;
  if (k < 1) {
    ferma_se_suona(buffer_ponte);
    return;
  }
  const double v = std::fabs(velocita_treno);
  double w = v < 4 ? std::min(0.0, 600 * v - 3320) : std::min(0.0, 20 * v - 1000);
  // Signed offset from the nearest section mark, between -25 and 25: position 1010 gives 12.
  const double q = (posizione_treno + 2) - 50 * arrotonda_pari((posizione_treno + 2) / 50);
  if (k == 1)
    distanza_suono_ponte = std::max(0.0, q + 4);
  else if (k == 2)
    distanza_suono_ponte = std::max(6.0, std::fabs(q) + 6);
  else if (k == 3)
    distanza_suono_ponte = std::max(0.0, 2 - q);
  distanza_suono_ponte = std::min(distanza_suono_ponte, 10.0);
  // Kind 1 fades in as q goes from -4 to 6, kind 3 fades out from -8 to 2, and kind 2 dips by at
  // most 1200 at the mark. A distance of 7 costs 900.
  w -= (10 - distanza_suono_ponte) * 300;
  if (!buffer_ponte) return;
  buffer_ponte->SetVolume(CLng(w));
  // The pitch is highest at 50 m/s and loses 0.5% per m/s either way, so 30 m/s plays 10% lower.
  const int32_t frequenza = CLng(frequenza_ponte - frequenza_ponte * std::fabs(velocita_treno - 50) * 0.005);
  // Far from 50 m/s the formula reaches 0, which would mean "the file's own rate".
  buffer_ponte->SetFrequency(std::max<int32_t>(frequenza, DSBFREQUENCY_MIN));
  if (!suona(buffer_ponte)) {
    buffer_ponte->SetCurrentPosition(0);
    buffer_ponte->Play(DSBPLAY_LOOPING);
  }
}

}  // namespace vardomix
