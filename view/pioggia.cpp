/*
 * Places the rain streaks, fades the rain noise under cover and flashes the view for a pantograph
 * arc. The streak geometry stays in punti_pioggia between calls and is redrawn until it is
 * recomputed. The noise works out where the cover around the train starts and ends and turns the
 * distance into a factor from 0 to 1. The arc step books its penalties before it lets the
 * intensity decay.
 */
#include "view/pioggia.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/stato_frame.h"
#include "platform/directsound.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "sound/stato_sound.h"
#include "supervision/ricerca_oggetti.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena.h"
#include "view/stato_view.h"
#include "view/visibilita.h"

namespace vardomix {

namespace {

bool coperta(double x) {
  return tratto_linea(CLng(x / 50)).galleria != 0;
}

void ricalcola_gocce() {
  const double I = intensita_precipitazione;
  // Intensity 5 gives 99. The cap of 1999 keeps the highest point index written below at 2 * 1999
  // + 1 = 3999.
  numero_gocce = std::clamp(CLng(I * 20 - 1), 0, 1999);
  // At speed 50 the vanishing point lies at row 74; at rest the quotient throws it some 50 million
  // pixels up, which makes the streaks vertical. The 0.0001 prevents a division by zero.
  fuga_pioggia_y = CLng(176 - 5094 / (std::abs(velocita_treno) + 0.0001));
  int32_t curva = 0;
  test_curva(curva, CLng(posizione_treno));
  fuga_pioggia_x = curva + 300;
  const double M = std::min(80, std::max(distanza_stazione, pioggia_uscita_cavalcavia));
  const RECT& f = finestra_pioggia;
  for (int32_t j = 0; 2 * j <= 2 * numero_gocce; ++j) {
    double x = CLng(Rnd() * 600), y = CLng(Rnd() * 378);
    // Drops outside the window are parked beyond the 600 by 378 view, so the point pairs stay
    // contiguous for PolyPolyline.
    if (!(f.Left <= x && x <= f.Right && f.Top <= y && y <= f.Bottom)) {
      x = 800;
      y = 500;
    }
    const double dx = x - fuga_pioggia_x, dy = y - fuga_pioggia_y;
    const double g = std::sqrt(dx * dx + dy * dy) + 0.0001;
    const double r3 = Rnd();
    // Squaring favours short streaks: 0.5 gives 3.75. The limit with M takes effect above M = 25,
    // where (115 - 25) / 6 = 15, and the one with g shortens streaks near the vanishing point.
    double lunghezza = r3 * r3 * 15;
    lunghezza = std::min(lunghezza, (115 - M) / 6);
    lunghezza = std::min(lunghezza, g / 10 + 1);
    punti_pioggia[static_cast<size_t>(2 * j)] = {CLng(x), CLng(y)};
    punti_pioggia[static_cast<size_t>(2 * j + 1)] = {CLng(dx * lunghezza / g + x),
                                                     CLng(dy * lunghezza / g + y)};
  }
}

}  // namespace

void disegna_pioggia() {
  if (intensita_precipitazione * 20 - 1 < 1) return;
  const int32_t adesso = GetTickCount();
  // The difference of doubles cannot overflow, and its absolute value also forces a refresh when
  // the tick count wraps to negative.
  if (std::abs(double(adesso) - double(tick_pioggia)) > 100) {
    tick_pioggia = adesso;
    ricalcola_gocce();
  }
  penna_scena(colore_pioggia);
  risultato_api = PolyPolyline(tela_scena, std::span<const POINTAPI>(punti_pioggia),
                               std::span<const int32_t>(vertici_polilinee), numero_gocce);
}

void suono_pioggia() {
  const double P = posizione_treno;
  if (cavalcavia_inizio == 0 && cavalcavia_fine == 0 && fine_cavalcavia_sopra_treno > P)
    fine_cavalcavia_sopra_treno = 0;
  double A = cavalcavia_inizio;
  double B = std::max(cavalcavia_fine, fine_cavalcavia_sopra_treno);
  if (B + 2 < P) B = 0;
  if (B == 0 && (coperta(P - 19) || coperta(P - 4))) {
    // In a tunnel: the cover ends at its exit portal and starts at its entry portal.
    B = P + 10;
    A = P - 10;
    if (!coperta(P - 13)) B = 50 * Int(P / 50) + 41;
    if (!coperta(P - 22)) A = 50 * Int(P / 50) + 31;
  }
  inizio_copertura_pioggia = A;
  fine_copertura_pioggia = B;
  // For a cover from 1000 to 1020 the factor is 0.5 at 999, 0 at 1010 and 0.5 at 1019. A zero
  // start with an end still ahead means the train is already under it, hence 0.
  double D = A == 0 ? 10 : A - P;
  if (B - 2 < P)
    D = P - B + 2;
  else if (A == 0)
    D = 0;
  fattore_copertura_pioggia = std::clamp(D / 2, 0.0, 1.0);

  BufferSuono* buffer = buffer_pioggia.get();
  // The cover limits and the factor are stored before this exit, so they stay current without a
  // sound buffer.
  if (buffer == nullptr) return;
  const double I = intensita_precipitazione;
  const bool suona = buffer->GetStatus() != 0;
  if (fattore_copertura_pioggia != 0) {
    const int32_t frequenza = CLng((1 + std::min(0.2, 0.006 * std::abs(velocita_treno))) * frequenza_pioggia);
    // Intensity 1 gives 16 and 32 gives 64; the inner max keeps a negative base out of pow.
    // SetVolume then receives -10 for 100 and -3010 for 0.
    int32_t volume = std::min(100, CLng(std::pow(std::max(0.0, I), 0.4) * 16));
    volume = CLng(volume * fattore_copertura_pioggia);
    buffer->SetFrequency(frequenza);
    buffer->SetVolume(volume * 30 - 3010);
    if (!suona && I > 0.1) buffer->Play(DSBPLAY_LOOPING);
  } else if (suona) {
    buffer->Stop();
  }
  if (I < 0.1 && buffer->GetStatus() != 0) buffer->Stop();
}

void disegna_arco() {
  if (intensita_arco > 0.01) {
    penna_scena(colore_arco);
    riempimento_scena(colore_arco);
    risultato_api = Rectangle(tela_scena, 0, 0, 600, 378);
  }
  // An arc is booked once: the previous intensity must have decayed to exactly 0 before another
  // can count, and the pending penalties are cleared after booking.
  if (intensita_arco_precedente == 0 && intensita_arco > 0.0001) {
    punti_penalita += penalita_arco;
    errori_conduzione += penalita_arco;
    // Passengers notice an arc in a tunnel or in the dark, not in full daylight.
    const double fattore = coperta(posizione_treno_intera) ? 1 : std::max(0.0, (0.7 - luminosita) * 1.42857);
    if (servizio_viaggiatori == 2) penalita_servizio += fattore * penalita_servizio_arco;
    penalita_arco = 0;
    penalita_servizio_arco = 0;
  }
  intensita_arco = std::max(0.0, intensita_arco - 10 * passo_tempo);
  intensita_arco_precedente = intensita_arco;
}

}  // namespace vardomix
