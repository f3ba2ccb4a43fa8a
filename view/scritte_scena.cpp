#include "view/scritte_scena.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/numeri.h"
#include "platform/testi_pronti.h"
#include "scenario/stato_scenario.h"
#include "scenery/signals/caratteristiche_segnale.h"
#include "scenery/signals/cartelli.h"
#include "scenery/signals/stato_signals.h"

namespace vardomix {

namespace {

// Every board is lettered in this font.
const std::string carattere_scena = "arial";

// The largest size a board's text can take: the drawers size it from the board's projected
// metre (its pixels per metre, wide or high) divided by a figure of their own, so the largest
// projected metre a board reaches, at the nearest point it is still drawn, bounds its sizes.
// These are the largest metres met by the five vehicles driving the whole line (boards seen
// from a stop alongside included), with a tenth more for a nearer eye or a tighter curve.
int32_t punti(double metro_massimo, double divisore) {
  const int32_t p = CLng(metro_massimo / divisore);
  return p < 1 ? 1 : p;
}
constexpr double metro_cartello_stazione = 180;  // station name boards: height / 1.5 (tunnel / 2)
constexpr double metro_cippo = 185;              // kilometre posts: height / 3.1 and / 4.3
constexpr double metro_tabella_orientamento = 140;  // platform boards "9" … "18": height / 4.5
constexpr double metro_caratteristiche = 115;  // a signal's boards: width / 1.65 … / 6.55
constexpr double metro_cartello_indicatore = 150;  // indicator boards: height / 4.2
constexpr double metro_cfs = 115;                  // cfs boards: width / 2.1, the bar / 1.5
constexpr double metro_cartello_rs = 175;          // RS boards: width / 5
constexpr double metro_vmax = 185;                 // speed indicators: height / 2.9 and / 3.9
constexpr double metro_cartelli_pl = 105;          // level-crossing boards: width / 2.5 … / 4.8
constexpr double metro_rallentamento = 165;        // slow-order warning boards: height / 3.9
constexpr double metro_segnali_pl = 155;           // level-crossing signals: width / 2.8
// The chainage on a signal's information board never exceeds 13 points.
constexpr int32_t punti_progressiva = 13;
// The desk clocks: two digits in arial bold 12.
constexpr int32_t punti_orologio = 12;

std::string numero(int32_t n) { return std::to_string(n); }

void caratteristiche(scritte_possibili& s, const tipo_caratteristiche_segnale& c, bool partenza) {
  const double L = metro_caratteristiche;
  if (c.tabella_triangolare == 2) s.aggiungi("60", false, punti(L, 4));
  if (c.indicatore_permissivo >= 2) {
    static const char* const lettere[] = {"P", "A", "D", "/\\"};
    s.aggiungi(lettere[(c.indicatore_permissivo - 2) / 3], false, punti(L, 1.65));
  }
  if (c.itinerario >= 1 && c.itinerario <= 18) s.aggiungi(numero(c.itinerario), false, punti(L, 1.65));
  const int32_t grande = punti(L, 2.8);
  if (c.indicatore_permissivo == 1) s.aggiungi("P", true, grande);
  if (c.progressiva_m + c.progressiva_km > 0)
    s.aggiungi(testo_progressiva(c.progressiva_km, c.progressiva_m, c.prefisso_km == 1), false, punti_progressiva);
  if (c.numero > 0) {
    std::string testo = numero(c.numero);
    if (!partenza) testo += c.bis_ter == 1 ? "Bis" : (c.bis_ter == 2 ? "Ter" : "");
    if (c.suffisso_d == 1) testo += "d";
    s.aggiungi(testo, true, grande);
  }
  if (partenza && c.bis_ter > 0) s.aggiungi(c.bis_ter == 1 ? "Bis" : "Ter", true, grande);
  if (c.passaggi_livello > 0) s.aggiungi(c.passaggi_livello == 1 ? "PL" : numero(c.passaggi_livello) + "PL", true, grande);
  if (c.cartello_interno_esterno >= 1) {
    const int32_t d = punti(L, 4.9);
    const int32_t f = c.testo_interno_esterno;
    s.aggiungi(f == 0 ? "EST." : "INT.", true, d);
    if (f >= 2) s.aggiungi("N." + numero(f - 1), true, d);
  }
}

void oggetto(scritte_possibili& s, const tipo_oggetto& o) {
  const auto& p = o.parametri;
  switch (o.codice) {
    case 4:  // slow-order warning: the speed of each side
      for (int k : {1, 2}) s.aggiungi(numero(p[k]), false, punti(metro_rallentamento, 3.9));
      break;
    case 6:  // speed indicators: the left board the hundreds, the right the rest, of each word
      for (int k : {1, 2, 3}) {
        const int32_t d = k == 1 ? punti(metro_vmax, 2.9) : punti(metro_vmax, 3.9);
        s.aggiungi(numero(p[k] / 100 * 5), false, d);
        s.aggiungi(numero(Mod(p[k], 100) * 5), false, d);
      }
      break;
    case 14:  // indicator board: the letters of its rows
      if (p[1] >= 0 && p[1] < numero_scritte_scenario)
        for (const std::string& riga : righe_cartello_indicatore(scenario.scritte[size_t(p[1])]))
          for (const char c : riga) s.aggiungi(std::string_view(&c, 1), false, punti(metro_cartello_indicatore, 4.2));
      break;
    case 55:
    case 56:
    case 103:  // level-crossing signals: the number of crossings, and "PL"
      if (p[1] >= 2) s.aggiungi(numero(p[1]) + "PL", true, punti(metro_segnali_pl, 2.8));
      if (o.codice == 56) s.aggiungi("PL", true, punti(metro_segnali_pl, 2.8));
      break;
    case 58: s.aggiungi("PL", false, punti(metro_cartelli_pl, 2.5)); break;
    case 59:
      s.aggiungi("PL Km", false, punti(metro_cartelli_pl, 3.9));
      s.aggiungi(testo_progressiva_pl(p[1], p[2]), false, punti(metro_cartelli_pl, 4.8));
      break;
    case 60:  // cfs board
      switch (p[1]) {
        case 0: s.aggiungi("C", false, punti(metro_cfs, 2.1)); break;
        case 1:
          s.aggiungi("C", true, punti(metro_cfs, 2.1));
          s.aggiungi("/", false, punti(metro_cfs, 1.5));
          break;
        case 2: s.aggiungi("F", false, punti(metro_cfs, 2.1)); break;
        case 3: s.aggiungi("S", false, punti(metro_cfs, 2.1)); break;
        default: break;
      }
      break;
    case 61: s.aggiungi(p[1] <= 3 ? "COD" : "NC", true, punti(metro_cartello_rs, 5)); break;
    case 101:
    case 102: caratteristiche(s, decodifica_caratteristiche(p[1], p[2], p[3], p[4]), false); break;
    case 110: caratteristiche(s, decodifica_caratteristiche(p[1], p[2], p[3], p[4], false), true); break;
    default: break;
  }
}

}  // namespace

void scritte_possibili::aggiungi(std::string_view testo, bool grassetto, int32_t punti_massimi, int32_t punti_minimi) {
  if (testo.empty() || punti_massimi < punti_minimi) return;
  const auto [voce, nuova] = voci_.try_emplace({std::string(testo), grassetto}, misure{punti_minimi, punti_massimi});
  if (nuova) return;
  voce->second.first = std::min(voce->second.first, punti_minimi);
  voce->second.second = std::max(voce->second.second, punti_massimi);
}

scritte_possibili scritte_della_scena() {
  scritte_possibili s;
  // Station name boards, a letter at a time.
  for (int i = 1; i < numero_stazioni_scenario; ++i)
    for (const char c : scenario.stazioni[size_t(i)].nome)
      s.aggiungi(std::string_view(&c, 1), false, punti(metro_cartello_stazione, 1.5));
  // Kilometre posts, a digit at a time.
  for (char c = '0'; c <= '9'; ++c) s.aggiungi(std::string_view(&c, 1), false, punti(metro_cippo, 3.1));
  for (const char* t : {"9", "12", "15", "18"}) s.aggiungi(t, false, punti(metro_tabella_orientamento, 4.5));
  for (const tipo_segmento& segmento : segmenti_linea)
    for (const tipo_oggetto& o : segmento.oggetti)
      if (o.codice != 0) oggetto(s, o);
  // The desk clocks' hours, minutes and seconds.
  for (int n = 0; n < 60; ++n) {
    const char cifre[2] = {char('0' + n / 10), char('0' + n % 10)};
    s.aggiungi(std::string_view(cifre, 2), true, punti_orologio, punti_orologio);
  }
  return s;
}

void prepara_scritte_scena() {
  // What was made ready by an earlier load, and is still kept, is not gone through again.
  static std::set<std::tuple<std::string, bool, int32_t, int32_t>> fatte;
  const scritte_possibili scritte = scritte_della_scena();
  for (const auto& [voce, misure] : scritte.voci()) {
    const auto& [testo, grassetto] = voce;
    const auto [minimo, massimo] = misure;
    if (fatte.count({testo, grassetto, minimo, massimo}) != 0 &&
        testo_pronto(carattere_scena, massimo, grassetto, false, testo))
      continue;
    for (int32_t p = minimo; p <= massimo; ++p) prepara_testo(carattere_scena, p, grassetto, false, testo);
    fatte.insert({testo, grassetto, minimo, massimo});
  }
}

}  // namespace vardomix
