/*
 * Relights the background picture row by row and draws stars on it at low light, both in small
 * steps whose progress is kept in shared globals. disegna_stelle gathers segments into one of two
 * point buffers while the other, holding the last finished pass, is painted.
 * luminosita_sfondo_varia writes dimmed rows from Picture3(1) into Picture3(0), which erases the
 * stars on them, so stars must be painted again after relighting. assesta_cielo runs both jobs
 * through at once, using luminosita 10 as a request to disegna_stelle.
 */
#include "view/cielo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "view/luminosita.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Adds the segment (x1, y)–(x2, y) to the pass being filled, while it has room.
void aggiungi_segmento(int32_t x1, int32_t x2, int32_t y) {
  auto& punti = riempimento_stelle == 0 ? punti_stelle_a : punti_stelle_b;
  int32_t& n = conteggio_punti_stelle[static_cast<size_t>(riempimento_stelle)];
  // A full buffer drops the segment whole, so the count stays even and start and end points remain
  // paired.
  if (n + 2 > 10000) return;
  punti[static_cast<size_t>(n)] = {x1, y};
  punti[static_cast<size_t>(n + 1)] = {x2, y};
  n += 2;
}

// The window is 700 columns wide on a panorama of 3300 and may cross its edge. With centre 100 the
// bounds are -250 and 450, so columns above 3050 or below 450 pass; with centre 3200 they are 2850
// and 3550, so columns above 2850 or below 250 pass.
bool nella_finestra(int32_t x) {
  const int32_t sinistra = finestra_stelle_sinistra, destra = finestra_stelle_destra;
  if (sinistra < 0) return x > sinistra + 3300 || x < destra;
  if (destra <= 3300) return sinistra < x && x < destra;
  return x > sinistra || x < destra - 3300;
}

// A greater magnitudine means a brighter star: its rounded excess over the threshold sets the
// size. An excess of 2 gives one segment to x + 1, 3 gives one to x + 2, 6 adds a shorter one on
// the row above, and 9 takes both to x + 3.
void prendi_stella(const tipo_punto_sfondo& s) {
  if (!nella_finestra(s.x)) return;
  const int32_t m = CLng(s.magnitudine - soglia_stelle);
  if (m < 0) return;
  const int32_t x = s.x, y = s.y;
  if (m <= 4) {
    aggiungi_segmento(x, x + 1 + static_cast<int32_t>(Int(m / 3.0)), y);
    return;
  }
  const int32_t fine = m <= 8 ? x + 2 : x + 3;
  aggiungi_segmento(x, fine, y);
  aggiungi_segmento(x, m <= 6 ? x + 1 : (m <= 8 ? x + 2 : x + 3), y - 1);
}

// The completed pass, in white, as two-point lines.
void disegna_passo_completo() {
  PictureBox& copia = Form2.Picture3(0);
  const int32_t indice = 1 - riempimento_stelle;
  const auto& punti = indice == 0 ? punti_stelle_a : punti_stelle_b;
  const int32_t linee = conteggio_punti_stelle[static_cast<size_t>(indice)] / 2;
  copia.ForeColor = RGB(255, 255, 255);
  const int32_t per_chiamata = static_cast<int32_t>(vertici_polilinee.size());
  // One call takes at most as many lines as vertici_polilinee has entries; line primo starts at
  // point 2 × primo.
  for (int32_t primo = 0; primo < linee; primo += per_chiamata) {
    const int32_t quante = std::min(per_chiamata, linee - primo);
    risultato_api = PolyPolyline(&copia, std::span<const POINTAPI>(punti).subspan(size_t(primo) * 2),
                                 std::span<const int32_t>(vertici_polilinee), quante);
  }
}

// The scaled byte of every value 0…255 for the factor of the cycle (rounded, halves to even).
std::array<uint8_t, 256> tabella_luce{};
// Starts at a value unlike a daylight factor, so the first relit row builds the table.
double fattore_tabella = -1;

}  // namespace

void disegna_stelle() {
  if (luminosita == 10) {
    // The settling request of assesta_cielo: a pass from the first star, the weather at once.
    luminosita = 9;
    cursore_stelle = 0;
    scintillio_stelle = fattore_meteo >= 0.999 ? 0 : 15;
  }
  // The haze moves by 0.2 per unit of passo_tempo, so going from 0 to 15 takes 75 units. It raises
  // the threshold, and the faintest stars go first.
  scintillio_stelle += (fattore_meteo >= 0.999 ? -0.2 : 0.2) * passo_tempo;
  scintillio_stelle = std::clamp(scintillio_stelle, 0.0, 15.0);
  if (scintillio_stelle > 0 && scintillio_stelle < 15 && std::abs(luminosita - luminosita_applicata) <= 0.004)
    luminosita_sfondo_varia();  // wipes the stars of one row while the haze changes
  // The 9 left by a settling request passes this test at whatever daylight is applied. Otherwise
  // gathering begins at 0.8, ahead of the painting below 0.75.
  if (!(luminosita >= 8 || luminosita_applicata <= 0.8)) return;

  // Window and threshold are fixed for the whole pass, so its stars are judged alike even if the
  // panorama moves meanwhile.
  if (cursore_stelle == 0) {
    const int32_t c = Mod(scostamento_sfondo + 10200, 3300);
    finestra_stelle_sinistra = c - 350;
    finestra_stelle_destra = c + 350;
    soglia_stelle = luminosita_applicata * 17 + scintillio_stelle;
    conteggio_punti_stelle[static_cast<size_t>(riempimento_stelle)] = 0;
  }
  // Index numero_stelle is itself visited: with 1000 and a list long enough, five calls take 0 to
  // 999, and the sixth takes 1000 and ends the pass. The swap there lets this same call paint the
  // new pass.
  for (int i = 0; i < 200; ++i) {
    if (cursore_stelle > numero_stelle || cursore_stelle < 0 ||
        cursore_stelle >= int32_t(stelle_sfondo.size())) {
      cursore_stelle = 0;
      riempimento_stelle = 1 - riempimento_stelle;
      break;
    }
    prendi_stella(stelle_sfondo[static_cast<size_t>(cursore_stelle)]);
    ++cursore_stelle;
  }
  if (luminosita_applicata < 0.75) disegna_passo_completo();
}

// Rows 0 to H are requested, and row H, past the last one, yields no line. For a height of 400 a
// cycle is 401 row calls plus 4 that change pass, 405 in all.
void luminosita_sfondo_varia() {
  PictureBox& copia = Form2.Picture3(0);
  PictureBox& originale = Form2.Picture3(1);
  const int32_t W = copia.larghezza(), H = copia.altezza();
  // Latched at row 0, so daylight changing midway does not give the rows of a cycle different
  // factors.
  if (riga_sfondo == 0) luminosita_sfondo = luminosita;
  if (H >= riga_sfondo) {
    intestazione_bitmap = BITMAPINFOHEADER{};
    intestazione_bitmap.biWidth = W;
    intestazione_bitmap.biHeight = H;
    intestazione_bitmap.biSizeImage = std::abs(H) * 4 * W;
    if (buffer_riga_sfondo.size() < size_t(4) * size_t(std::max(0, W)))
      buffer_riga_sfondo.resize(size_t(4) * size_t(W) + 1);
    // Scaling the loaded picture, not the copy, keeps rounding from piling up and lets the copy
    // brighten again.
    if (GetDIBits(&originale, &originale, uint32_t(riga_sfondo), 1, std::span<uint8_t>(buffer_riga_sfondo),
                  &intestazione_bitmap, DIB_RGB_COLORS) == 1) {
      if (fattore_tabella != luminosita_sfondo) {
        for (int v = 0; v < 256; ++v) tabella_luce[size_t(v)] = CByte(v * luminosita_sfondo);
        fattore_tabella = luminosita_sfondo;
      }
      uint8_t* p = buffer_riga_sfondo.data();
      for (int32_t x = 0; x < W; ++x, p += 4) {
        p[0] = tabella_luce[p[0]];
        p[1] = tabella_luce[p[1]];
        p[2] = tabella_luce[p[2]];
      }
      risultato_api =
          SetDIBits(&copia, &copia, uint32_t(riga_sfondo), 1, std::span<const uint8_t>(buffer_riga_sfondo),
                    &intestazione_bitmap, DIB_RGB_COLORS);
    }
    riga_sfondo += 4;
    return;
  }
  switch (Mod(riga_sfondo, 4)) {
    case 0:
      riga_sfondo = 2;
      break;
    case 2:
      riga_sfondo = 1;
      break;
    case 1:
      riga_sfondo = 3;
      break;
    default:
      // Published after the fourth pass, when the whole picture carries this factor.
      luminosita_applicata = luminosita_sfondo;
      riga_sfondo = 0;
      break;
  }
}

void assesta_cielo() {
  luminosita_palette = 2;
  luminosita_orario();
  luminosita_applicata = luminosita;
  luminosita_sfondo = luminosita;
  const double salvata = luminosita;
  luminosita = 10;
  for (int i = 0; i < 51; ++i) disegna_stelle();
  // Restored before the relighting, which would otherwise latch 9 as its factor at row 0.
  luminosita = salvata;
  // Height + 5 calls make one full cycle; begun midway, they wrap round and still reach each row
  // once.
  const int32_t chiamate = CLng(Form2.Picture3(0).altezza() + 4) + 1;
  for (int32_t i = 0; i < chiamate; ++i) luminosita_sfondo_varia();
  // The relighting has wiped the stars, so the finished pass is painted again.
  disegna_stelle();
}

void sfumatura_progressiva() {
  static int32_t colonna = 0;
  static std::array<int32_t, 3> differenze{};
  for (riga_corrente = 0; riga_corrente < 30; ++riga_corrente) {
    colonna = colonna >= 599 ? 0 : colonna + 1;
    const COLORREF alto = GetPixel(tela_scena, colonna, 187), basso = GetPixel(tela_scena, colonna, 192);
    differenze = {(rosso_di(basso) - rosso_di(alto)) / 5, (verde_di(basso) - verde_di(alto)) / 5,
                  (blu_di(basso) - blu_di(alto)) / 5};
  }
}

}  // namespace vardomix
