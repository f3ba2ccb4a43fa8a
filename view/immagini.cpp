/*
 * Draws scenario bitmaps into the scene, each placed by one object record and tuned by a companion
 * record in the same track section. The first draw loads the picture into a free slot, keeps a
 * copy of its pixels and writes the slot number into the companion, where later draws find it. A
 * draw then projects the picture, adds any movement, shades the kept pixels into the picture box
 * and blits mask and picture. The bitmap header and the shading buffer are shared by all slots.
 */
#include "view/immagini.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/aggancio_immagini.h"
#include "supervision/ricerca_oggetti.h"
#include "supervision/stato_supervision.h"
#include "view/colori_distanza.h"
#include "view/colori_scena.h"
#include "view/maschere.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Slot k keeps its picture in box k and its mask in box k + 20.
constexpr int32_t slot_immagini = 20;

bool slot_valido(int32_t k) {
  return k >= 1 && k <= slot_immagini;
}

// The size codes of the objects are x^1.2 / 100 metres; a negative code counts as 0.
double metri(int32_t codice) {
  // The clamp comes before the power, because a negative base raised to 1.2 gives NaN. Code 100
  // becomes about 2.51 m.
  return std::pow(std::max(0, codice), 1.2) / 100;
}

// The header describes one picture at a time, so it is refilled from the box at hand before each
// GetDIBits or SetDIBits.
void intestazione_per(const PictureBox& box) {
  const int32_t w = CLng(box.ScaleWidth()), h = CLng(box.ScaleHeight());
  intestazione_bitmap = BITMAPINFOHEADER{};
  intestazione_bitmap.biWidth = w;
  intestazione_bitmap.biHeight = h;
  intestazione_bitmap.biSizeImage = std::abs(h) * 4 * w;
}

size_t byte_immagine() {
  return size_t(std::max(0, intestazione_bitmap.biWidth)) *
         size_t(std::max(0, intestazione_bitmap.biHeight)) * 4;
}

// Loads picture N of the scenario into slot k and makes its mask; false when there is no such
// picture or it cannot be read (the object then stays undrawn).
bool carica_immagine(int32_t N, int32_t k) {
  // Entry 0 is never loaded. After a failure the caller leaves the slot unmarked, so the next draw
  // tries again.
  if (N < 1 || N >= static_cast<int32_t>(file_immagini_scenario.size())) return false;
  const std::string& nome = file_immagini_scenario[static_cast<size_t>(N)];
  if (nome.empty() || !nome_sicuro(nome) || !nome_sicuro(nome_percorso) || !nome_sicuro(nome_treno))
    return false;
  PictureBox& box = Form2.Picture_oggetto(k);
  box.AutoSize = true;
  const std::string percorso =
      percorso_programma + "\\scenari\\" + nome_percorso + "_" + nome_treno + "_" + nome;
  // Only a regular file inside the program folder (a link out of it is not followed).
  if (!file_dati_sicuro(percorso_nativo(percorso))) return false;
  if (!box.LoadPicture(percorso_nativo(percorso)) || box.vuota()) return false;
  PictureBox& maschera = Form2.Picture_oggetto(k + slot_immagini);
  maschera.AutoSize = true;
  crea_maschera(box, maschera);
  return true;
}

}  // namespace

void disegna_immagine(int32_t s, int32_t slot) {
  const double P = posizione_treno;
  const tipo_oggetto o = oggetto_tratto(s, slot);
  const int32_t p1 = o.parametri[1], p2 = o.parametri[2], p3 = o.parametri[3], p4 = o.parametri[4],
                p5 = o.valore;
  // p1 packs the metre within the section and the picture number: with s = 3 and p1 = 10012 the
  // metre is 100 + 20 = 120 and the picture is 12.
  const int32_t x0 = 50 * s - 50 + static_cast<int32_t>(Int(p1 / 500.0));

  if (stazione_corrente > 0 && stazione_corrente < numero_stazioni_scenario) {
    const tipo_stazione& st = scenario.stazioni[static_cast<size_t>(stazione_corrente)];
    // Only metres inside the station are skipped: for a station from 1000 to 1400 these are 1001
    // to 1079 and 1321 to 1399.
    if (st.inizio < x0 && x0 < st.fine && (x0 < st.inizio + 80 || x0 > st.fine - 80)) return;
  }

  disegna_immagine_calcola_posizione(x0);
  const double L = proiezione_larghezza, A = proiezione_altezza_ridotta;
  // p5 packs the side and the stretch mode: 160 shifts the picture towards larger x and, through
  // 60 / 20, selects mode 3.
  if (p5 / 100 == 1)
    proiezione_x += metri(p2) * L;
  else
    proiezione_x -= metri(p2) * L;
  proiezione_y -= metri(p3) * A;

  // The companion object 71 with the same first parameter holds the slot.
  int32_t slot_compagno = -1;
  for (int32_t i = 0; i < numero_oggetti_tratto; ++i) {
    const tipo_oggetto& c = oggetto_tratto(s, i);
    if (c.codice == 71 && c.parametri[1] == p1) {
      slot_compagno = i;
      break;
    }
  }
  if (slot_compagno < 0) return;
  tipo_oggetto& compagno = oggetto_tratto(s, slot_compagno);

  int32_t k = compagno.valore;
  // A slot number the data brought along, or one that no longer holds this picture, is no slot.
  if (!slot_valido(k) || immagini_attive[static_cast<size_t>(k)] != k) k = 0;
  if (k == 0) {
    for (int32_t i = 1; i <= slot_immagini; ++i) {
      if (immagini_attive[static_cast<size_t>(i)] == 0) {
        k = i;
        break;
      }
    }
    if (k == 0) return;  // all 20 slots in use
    // The order matters: a failed load leaves the slot free, and the pixels are copied before the
    // first shading overwrites the box.
    if (!carica_immagine(Mod(p1, 500), k)) return;
    disegna_immagine_aggiorna(0, k, 0, 0, 0, 0);
    spostamento_immagini_x[static_cast<size_t>(k)] = 0;
    spostamento_immagini_y[static_cast<size_t>(k)] = 0;
    immagini_attive[static_cast<size_t>(k)] = k;
    compagno.valore = static_cast<uint8_t>(k);
  }
  PictureBox& immagine = Form2.Picture_oggetto(k);
  PictureBox& maschera = Form2.Picture_oggetto(k + slot_immagini);

  risultato_api = SetStretchBltMode(tela_scena, static_cast<int>(Int(Mod(p5, 100) / 20.0)));
  const int32_t sw = CLng(immagine.ScaleWidth()), sh = CLng(immagine.ScaleHeight());
  if (sw <= 0 || sh <= 0) return;
  // Only the width is given in metres; the height follows the bitmap's proportions, so 200 by 100
  // pixels drawn 60 wide become 30 high.
  const int32_t w = CLng(metri(p4) * L);
  const int32_t h = CLng(double(w) * sh / sw);
  int32_t x = CLng(proiezione_x - 0.5 * w);
  int32_t y = CLng(proiezione_y - h);

  const double v = compagno.parametri[3] / 100.0;
  if (v > 0) {
    // The companion packs two values per parameter: 3045 in parameter 2 is 45 degrees and
    // headlight response 3, and 2150 in parameter 4 is g = 150 and minimum brightness 2. Movement
    // then starts less than 300 m ahead of the train. vy is negated because screen y grows
    // downwards.
    const double alfa = Mod(compagno.parametri[2], 1000) * 3.1415 / 180;
    const double vx = v * std::cos(alfa), vy = -v * std::sin(alfa);
    const double g = Mod(compagno.parametri[4], 1000);
    if (x0 < P + 2 * g) {
      spostamento_immagini_x[static_cast<size_t>(k)] += passo_tempo * vx;
      spostamento_immagini_y[static_cast<size_t>(k)] += passo_tempo * vy;
    }
    // The shift is kept in metres and scaled by L here, so it shrinks with distance like the
    // picture itself.
    x = CLng(L * spostamento_immagini_x[static_cast<size_t>(k)] + x);
    y = CLng(L * spostamento_immagini_y[static_cast<size_t>(k)] + y);
  }
  if (x < -2000 || y < -2000 || w < 0 || h < 0 || x > 10000 || y > 10000 || w > 10000 || h > 10000) return;

  const double z = metri(p4) + metri(p4) * sh / sw;  // width plus height, m
  // Larger pictures stay clear farther away: z = 2 m gives 300 m, z = 10 m gives 572 m, and from
  // 52 m on the limit of 2000 m holds.
  const int32_t D = std::clamp(CLng((z - 2) * 34 + 300), 300, 2000);
  disegna_immagine_aggiorna(1, k, static_cast<int32_t>(Int(compagno.parametri[4] / 1000.0)),
                            static_cast<int32_t>(Int(compagno.parametri[2] / 1000.0)), x0 + 1, D);

  // MERGEPAINT turns the scene white where the mask is black and leaves it alone where the mask is
  // white. SRCAND then puts the picture's colours on the whitened area, so the two calls cannot be
  // swapped.
  risultato_api = StretchBlt(tela_scena, x, y, w, h, &maschera, 0, 0, sw, sh, MERGEPAINT);
  risultato_api = StretchBlt(tela_scena, x, y, w, h, &immagine, 0, 0, sw, sh, SRCAND);
}

void disegna_immagine_aggiorna(int32_t tipo, int32_t k, int32_t e, int32_t r, int32_t posizione,
                               int32_t distanza_sfumatura) {
  if (!slot_valido(k)) return;
  PictureBox& box = Form2.Picture_oggetto(k);
  std::vector<uint8_t>& pixel = pixel_immagini[static_cast<size_t>(k)];
  if (tipo == 0) {
    intestazione_per(box);
    const size_t n = byte_immagine();
    pixel.assign(n, 0);
    if (buffer_immagini.size() < n) buffer_immagini.resize(n);
    risultato_api = GetDIBits(&box, &box, 0, uint32_t(intestazione_bitmap.biHeight),
                              std::span<uint8_t>(pixel), &intestazione_bitmap, DIB_RGB_COLORS);
    return;
  }
  if (tipo == 2) {
    // Three bytes never match a picture size, which is a multiple of 4, so shading a released slot
    // returns early.
    pixel.assign(3, 0);
    return;
  }
  if (tipo != 1) return;

  const double P = posizione_treno;
  const bool coperta = tratto_linea(CLng(posizione / 50.0)).galleria != 0;
  const double fari = r * 0.1 * intensita_fari;
  // Under cover only the headlights count, otherwise the stronger of daylight and headlights; e
  // then sets a floor, so e = 2 keeps at least 0.2.
  double beta = coperta ? fari : std::max(luminosita, fari);
  beta = std::max(e / 10.0, beta);
  const double grigio = coperta ? 0 : CLng(luminosita * 119);
  double T[3] = {grigio, grigio, grigio};  // blue, green, red
  double t = distanza_sfumatura > 0 ? std::clamp((posizione - P) / distanza_sfumatura, 0.0, 1.0) : 1.0;
  if (distanza_nebbia > 0) {
    T[0] = blu_di(colore_nebbia);
    T[1] = verde_di(colore_nebbia);
    T[2] = rosso_di(colore_nebbia);
    double rho = distanza_nebbia;
    // Below 190 the fog colour moves towards the daylight grey: at 140, u is 0.5, which goes
    // halfway and makes the fade distance at least 200 m.
    if (soglia_nebbia < 190) {
      const double u = (190 - soglia_nebbia) / 100.0;
      for (double& c : T) c = CLng(c - (c - 119 * luminosita) * u);
      rho = std::max(rho, 400 * u);
    }
    t = std::clamp(misura_tratti_galleria(posizione) / rho, 0.0, 1.0);
  }

  intestazione_per(box);
  const size_t n = byte_immagine();
  if (pixel.size() != n) return;  // nothing kept for this slot, or the picture changed size
  if (buffer_immagini.size() < n) buffer_immagini.resize(n);
  for (size_t i = 0; i + 4 <= n; i += 4) {
    const uint8_t* s = &pixel[i];
    uint8_t* d = &buffer_immagini[i];
    d[3] = s[3];
    // 765 is 3 * 255, pure white. It stays unshaded, because SRCAND with white leaves the scene as
    // it is.
    if (s[0] + s[1] + s[2] == 765) {
      d[0] = s[0], d[1] = s[1], d[2] = s[2];
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      // Shading starts from the kept copy, so it does not build up from draw to draw. A byte of
      // 200 with beta 0.5, target 60 and t 0.25 gives 100 - 10 = 90.
      const double v = s[c] * beta;
      d[c] = CByte(std::clamp(v + (T[c] - v) * t, 0.0, 255.0));
    }
  }
  risultato_api =
      SetDIBits(&box, &box, 0, uint32_t(intestazione_bitmap.biHeight),
                std::span<const uint8_t>(buffer_immagini.data(), n), &intestazione_bitmap, DIB_RGB_COLORS);
}

}  // namespace vardomix
