/*
 * Moves sfondo_corrente along the scenario's entries to follow the train, reloads the picture when
 * the entry's image or sky value differs from the one last loaded, and turns the viewing angle
 * into scostamento_sfondo, the column from which 600 columns are copied, wrapping at the picture's
 * edge. Loading fills both picture boxes, fits the row buffer to the picture's width and reads the
 * star list, which is first generated from the loaded pixels when absent. What is in force is kept
 * in shared variables between frames, so a frame within the same entry loads nothing.
 */
#include "view/sfondo.h"

#include <algorithm>
#include <string>
#include <vector>

#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "view/cielo.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

constexpr int32_t giro_completo = 3300;  // px: panorama columns of a full turn

std::string& orientamenti_sfondi() {
  return scenario.testi_vari[0];
}

// Program path of picture n without its extension; empty when the route's name cannot be part
// of a path.
std::string base_immagine(int32_t n) {
  if (n <= 100) return percorso_programma + "\\bmp\\sfondo" + std::to_string(n);
  if (!nome_sicuro(nome_percorso)) return {};
  return percorso_programma + "\\scenari\\" + nome_percorso + "_sfondo" + std::to_string(n - 100);
}

// A plain daylight sky over a grey-green horizon, for a picture that is missing.
void cielo_semplice(PictureBox& p) {
  p.Width(giro_completo);
  p.Height(240);
  for (int y = 0; y < p.altezza(); ++y) {
    // Halfway, at row 118, t is 0.5 and the colour RGB(135, 168, 215); the rows from 236 down are
    // the horizon strip.
    const double t = std::min(1.0, y / 236.0);
    const COLORREF c =
        y < 236 ? RGB(CLng(70 + 130 * t), CLng(120 + 95 * t), CLng(190 + 50 * t)) : RGB(96, 112, 88);
    std::fill(p.riga(y), p.riga(y) + p.larghezza(), pixel_da_colore(c));
  }
  p.segna_modificata();
}

// 3,001 stars, each on the first of up to 30 random places whose pixel is sky (blue ≥ 121).
void scrivi_stelle(const std::string& percorso) {
  PictureBox& p = Form2.Picture3(0);
  const int32_t w = p.larghezza(), h = p.altezza();
  std::vector<std::string> righe;
  righe.reserve(3001);
  for (int i = 0; i < 3001; ++i) {
    int32_t x = 0, y = 0;
    for (int prova = 0; prova < 30; ++prova) {
      x = CLng(Rnd() * w);
      y = CLng(Rnd() * (h - 5));
      // When all 30 tries miss the sky the last place is kept, so the list still gets its full
      // number of lines.
      if (blu_di(GetPixel(&p, x, y)) >= 121) break;
    }
    const double r = Rnd();
    // The fifth power favours low values: r = 0.5 gives 0.31 and is stored as 0, r = 0.9 gives 5.9
    // and is stored as 5.
    const int32_t magnitudine = static_cast<int32_t>(Int(r * r * r * r * r * 10));
    righe.push_back(campo_scritto(x) + "," + campo_scritto(y) + "," + campo_scritto(magnitudine));
  }
  scrivi_righe(percorso_nativo(percorso), righe);
}

// The star list into stelle_sfondo; numero_stelle is the index of the last star read.
void leggi_stelle(const std::string& percorso) {
  stelle_sfondo.fill(tipo_punto_sfondo{});
  // Stays at -1 when the file is missing or empty, the same value a plain sky gets.
  numero_stelle = -1;
  auto lettore = LettoreCampi::da_file(percorso_nativo(percorso), size_t(16) << 20);
  if (!lettore || lettore->fine()) return;
  int32_t i = 0;
  for (;;) {
    tipo_punto_sfondo& s = stelle_sfondo[static_cast<size_t>(i)];
    int32_t v = 0;
    lettore->leggi(v);
    // Clamped before narrowing, so an out-of-range number in the file stops at the limit instead
    // of wrapping round.
    s.x = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    if (lettore->fine()) break;
    lettore->leggi(v);
    s.y = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    if (lettore->fine()) break;
    lettore->leggi(v);
    s.magnitudine = static_cast<uint8_t>(std::clamp(v, 0, 255));
    if (lettore->fine()) break;
    if (++i > 10000) break;  // the entry after the last one read stays clear
  }
  numero_stelle = i;
}

}  // namespace

int32_t carica_immagini_sfondo(int32_t n) {
  PictureBox& copia = Form2.Picture3(0);
  PictureBox& originale = Form2.Picture3(1);
  copia.AutoSize = true;
  originale.AutoSize = true;
  const std::string base = base_immagine(n);
  // Both boxes must load: if either fails, both get the plain sky, so they never hold different
  // pictures.
  const bool letta = !base.empty() && copia.LoadPicture(percorso_nativo(base + ".bmp")) && !copia.vuota() &&
                     originale.LoadPicture(percorso_nativo(base + ".bmp"));
  if (!letta) {
    cielo_semplice(copia);
    cielo_semplice(originale);
  }
  // Four elements per picture column plus one, sized only now because the width is known after
  // loading or after the plain sky.
  buffer_riga_sfondo.assign(static_cast<size_t>(CLng(4.0 * copia.larghezza())) + 1, 0);
  if (letta) {
    // Has to come after the loading, since the star places are chosen by reading the pixels of
    // Picture3(0).
    if (!esiste_file(percorso_nativo(base + ".txt"))) scrivi_stelle(base + ".txt");
    leggi_stelle(base + ".txt");
  } else {
    stelle_sfondo.fill(tipo_punto_sfondo{});
    numero_stelle = -1;
  }
  cursore_stelle = 0;
  if (sfondo_corrente >= 0 && sfondo_corrente < numero_sfondi &&
      scenario.sfondi[static_cast<size_t>(sfondo_corrente)].cielo == 0)
    assesta_cielo();
  return n;
}

// Entry i takes the characters from 3 * i on: "490" at position 6 gives entry 2 an orientation of
// 90 degrees. An entry past the end of the string gets 0.
double decodifica_orientamento_sfondi(int32_t i) {
  const std::string& s = orientamenti_sfondi();
  if (s.size() <= 896 || i < 0) return 0;
  const size_t da = size_t(3) * size_t(i);
  if (da >= s.size()) return 0;
  return Val(s.substr(da, 3)) - 400;
}

void disegna_sfondo() {
  auto& sfondi = scenario.sfondi;
  const double P = posizione_treno;
  if (sfondo_corrente < 0 || sfondo_corrente >= numero_sfondi) sfondo_corrente = 0;
  // Beyond entry 0, a start of 0 marks an entry not in use.
  if (sfondo_corrente > 0 && sfondi[static_cast<size_t>(sfondo_corrente)].inizio == 0) sfondo_corrente = 0;
  // Relies on ascending starts. With starts 0, 1000 and 2500, a train at 1200 gets entry 1.
  // Exactly at 1000 neither loop moves, so the entry already in force stays whichever way the
  // train came.
  while (sfondo_corrente + 1 < numero_sfondi && sfondi[static_cast<size_t>(sfondo_corrente + 1)].inizio > 0 &&
         sfondi[static_cast<size_t>(sfondo_corrente + 1)].inizio < P)
    ++sfondo_corrente;
  while (sfondo_corrente >= 1 && sfondi[static_cast<size_t>(sfondo_corrente)].inizio > P) --sfondo_corrente;
  tipo_sfondo& voce = sfondi[static_cast<size_t>(sfondo_corrente)];
  if (voce.immagine == 0) voce.immagine = 1;
  if (immagine_sfondo_caricata == 0 || immagine_sfondo_caricata != voce.immagine ||
      cielo_sfondo_caricato != voce.cielo) {
    // The number comes back even when the picture could not be read, so a missing file is not
    // tried again on every frame.
    immagine_sfondo_caricata = carica_immagini_sfondo(voce.immagine);
    cielo_sfondo_caricato = voce.cielo;
  }

  // The panorama turns with the view: 525.45 columns a radian, column 1350 looking along the
  // orientation of the entry. Angles beyond a half turn either way are brought back.
  double angolo = angolo_vista - 1.57075 + decodifica_orientamento_sfondi(sfondo_corrente) * 3.1415 / 180;
  while (angolo > 3.1415) angolo -= 6.283;
  while (angolo < -3.1415) angolo += 6.283;
  // An angle of 0.5 gives column 1087. At the limits of a half turn the result runs from -301 to
  // 3001, so one wrap at either edge is enough.
  scostamento_sfondo = CLng(1350 - angolo * 525.45);

  // Without a canvas the entry, the picture and the column are still brought up to date.
  if (tela_scena == nullptr) return;
  Superficie* sorgente = &Form2.Picture3(0);
  const int32_t riga = 46 - voce.scostamento_verticale;
  const int32_t x0 = scostamento_sfondo;
  // At x0 = -301 the left 301 columns come from picture column 2999 on, the other 299 from column
  // 0.
  if (x0 < 0) {
    risultato_api = BitBlt(tela_scena, -x0, 0, 600 + x0, 192, sorgente, 0, riga, SRCCOPY);
    risultato_api = BitBlt(tela_scena, 0, 0, -x0, 192, sorgente, x0 + giro_completo, riga, SRCCOPY);
  } else if (x0 > giro_completo - 600) {
    // At x0 = 3001 only 299 columns remain before the edge; the other 301 continue from column 0.
    risultato_api = BitBlt(tela_scena, 0, 0, giro_completo - x0, 192, sorgente, x0, riga, SRCCOPY);
    risultato_api = BitBlt(tela_scena, giro_completo - x0, 0, x0 - (giro_completo - 600), 192, sorgente, 0,
                           riga, SRCCOPY);
  } else {
    risultato_api = BitBlt(tela_scena, 0, 0, 600, 192, sorgente, x0, riga, SRCCOPY);
  }
}

}  // namespace vardomix
