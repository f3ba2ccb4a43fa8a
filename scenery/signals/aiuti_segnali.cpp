/*
 * Writes text and boxes on the shared canvas and derives flash phases from Timer(). Both drawing
 * helpers do nothing without a canvas, and scrivi leaves its box in the shared rettangolo_testo.
 */
#include "scenery/signals/aiuti_segnali.h"

#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "view/stato_view.h"

namespace vardomix::segnali {

void scrivi(const std::string& testo, int32_t sinistra, int32_t alto, int32_t destra, int32_t basso, int32_t dimensione,
            bool grassetto, int32_t colore, uint32_t formato) {
  if (tela_scena == nullptr) return;
  tela_scena->FontName = "arial";
  tela_scena->FontSize = dimensione < 1 ? 1 : dimensione;
  tela_scena->FontBold = grassetto;
  tela_scena->ForeColor = colore;
  rettangolo_testo = RECT{sinistra, alto, destra, basso};
  DrawTextA(tela_scena, testo, -1, &rettangolo_testo, formato);
}

void rettangolo_tavola(int32_t sinistra, int32_t alto, int32_t destra, int32_t basso, int32_t bordo, int32_t fondo) {
  if (tela_scena == nullptr) return;
  penna_scena(bordo);
  riempimento_scena(fondo);
  Rectangle(tela_scena, sinistra < 0 ? 0 : sinistra, alto < 0 ? 0 : alto, destra, basso);
}

// Remainders 9 to 15 are on, 0.7 s of each 1.6 s: Timer() 2.5 gives 25 Mod 16 = 9, on; 3.2 gives
// 32 Mod 16 = 0, off.
bool fase_lampeggio_accesa() { return Mod(Int(Timer() * 10), 16) > 8; }
bool fase_pl_accesa() { return Mod(Int(Timer() * 10), 16) <= 8; }
bool fase_marmotta_accesa() {
  const int32_t r = Mod(CLng(Timer()), 3);
  return r == 0 || r == 1;
}

}  // namespace vardomix::segnali
