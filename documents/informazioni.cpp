/*
 * Turns the state of the train, the route and the brake test into short texts laid over the scene.
 * One composer builds the information rows and another the stop and departure panel. Both return
 * texts with their boxes, and a shared routine draws them in list order. Composing is not free of
 * side effects: it stores the gradient shown, moves the metre used for the chainage and can clear
 * the switch of the stopping distance. The panel reads a distance computed beforehand, so its
 * entry point refreshes that distance before composing.
 */
#include "documents/informazioni.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "documents/documenti.h"
#include "documents/stato_documents.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "supervision/fermate.h"
#include "supervision/quantita_linea.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/colori_scena_nomi.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Caption entries of the rows.
constexpr int testo_fotogrammi = 114;
constexpr int testo_penalita_servizio = 116;
constexpr int testo_errori_conduzione = 118;
constexpr int testo_punti_penalita = 160;
constexpr int testo_pendenza_riga = 162;
constexpr int testo_velocita_ammessa = 120;
constexpr int testo_velocita_linea = 122;
constexpr int testo_progressiva_riga = 124;
// Panel entries.
constexpr int testo_partenza = 138;
constexpr int testo_distanza = 140;
constexpr int testo_prova_fase_3 = 164;
constexpr int testo_prova_fase_2_4 = 166;
constexpr int testo_prova_completa = 168;
constexpr int testo_prova_in_corso = 170;
constexpr int testo_attesa = 188;

std::string numero(double v) { return CStr(v); }

// A captioned row: two blanks, the caption, three blanks, the value.
std::string riga_con_didascalia(int voce, const std::string& valore) {
  return "  " + testi(voce) + "   " + valore;
}

// Row k has a fixed 20 px band, so a row switched off leaves a gap and the others stay put: row 4
// spans 80 to 100 below scostamento_vista.
testo_scena riga(int k, std::string testo) {
  testo_scena t;
  t.riquadro.Left = 12;
  t.riquadro.Right = 182;
  t.riquadro.Top = scostamento_vista + 20 * k;
  t.riquadro.Bottom = t.riquadro.Top + 20;
  t.testo = std::move(testo);
  t.formato = formato_righe;
  return t;
}

// The gradient byte of a section minus 100; sections outside the table count as level.
int32_t pendenza_sezione(double indice) {
  // CLng rounds to the nearest whole number, so section i is centred on metre 50 * i: 2.48 gives
  // section 2, 2.52 gives section 3. The blend in pendenza_da_mostrare counts on this half-section
  // shift.
  const int32_t i = CLng(indice);
  if (i < 0 || static_cast<size_t>(i) >= segmenti_linea.size()) return 0;
  return static_cast<int32_t>(segmenti_linea[static_cast<size_t>(i)].pendenza) - 100;
}

// The gradient shown, per mille, positive uphill as the rows show it; moves linearly across
// a change of gradient over the view's chord plus 3 m.
int32_t pendenza_da_mostrare() {
  const int32_t p = posizione_treno_intera;
  const double c = corda_direzione_vista;
  const int32_t g0 = pendenza_sezione(p / 50.0);
  const int32_t g1 = pendenza_sezione((p - c - 2) / 50.0);
  if (g0 == g1) return -g0;
  // Sections change about 25 m past a multiple of 50, so a counts the metres since the change,
  // starting near 1, and w is what remains of the blend. With a chord of 20 and p = 136, a is 12
  // and w is 11; for g0 = 10 and g1 = 0 the result is -(11 * 0 + 12 * 10) / 23, rounded to -5.
  const int32_t a = Mod(p, 50) - 24;
  const int32_t w = CLng(c + 3 - a);
  return CLng(-(static_cast<double>(w) * g1 + static_cast<double>(a) * g0) / (c + 3));
}

testo_scena riga_pannello(int32_t alto, int32_t basso, std::string testo) {
  testo_scena t;
  t.riquadro.Left = 400;
  t.riquadro.Right = 600;
  t.riquadro.Top = scostamento_vista + alto;
  t.riquadro.Bottom = scostamento_vista + basso;
  t.testo = std::move(testo);
  t.formato = formato_pannello;
  return t;
}

// The panel has two stacked slots, 1 to 21 and 21 to 41, so a heading and a second line can show
// together.
testo_scena primo_posto(int voce) { return riga_pannello(1, 21, testi(voce)); }
testo_scena secondo_posto(std::string testo) { return riga_pannello(21, 41, std::move(testo)); }
testo_scena riga_distanza() { return secondo_posto(testi(testo_distanza) + " " + Str(distanza_punto_fermata)); }

// Gives null for an index outside the scenario's stations, so callers test it before use. The
// pointer refers to the scenario's own table.
const tipo_stazione* stazione(int32_t indice) {
  if (indice < 0 || indice >= numero_stazioni_scenario) return nullptr;
  return &scenario.stazioni[static_cast<size_t>(indice)];
}

// The next station of the route exists (the last record of the table has none after it).
bool esiste_stazione_successiva() {
  const tipo_stazione* s = stazione(stazione_corrente + 1);
  // A record whose inizio is 0 counts as no station, even when its index is within range.
  return s != nullptr && s->inizio != 0;
}

// The station's departure signals carry no brake-test light (the five flags add up to 0 as a byte).
bool senza_luci_prova_freno() {
  const tipo_stazione* s = stazione(stazione_corrente);
  if (s == nullptr) return true;
  uint8_t somma = 0;
  for (int k = 1; k <= 5; ++k) somma = static_cast<uint8_t>(somma + s->informazioni_fermata[static_cast<size_t>(k)]);
  return somma == 0;
}

// Depends on mostra_distanza_fermata being 0, so within a frame the answer can change once
// righe_fermata_partenza has cleared that switch.
bool partenza_completata() {
  return stato_prova_freno == 0 && mostra_distanza_fermata == 0 && partenza_libera == 1 && salita_completata == 1;
}

}  // namespace

// A value above zero gets a minus sign, while zero and negative values show their size alone: 5
// gives "  - 5" and -5 gives "    5". Widening to 64 bits keeps abs defined for the lowest
// int32_t.
std::string testo_pendenza(int32_t o) {
  const std::string valore = std::to_string(std::abs(static_cast<int64_t>(o)));
  return (o > 0 ? "  - " : "    ") + valore;
}

std::string testo_progressiva(int32_t progressiva) {
  const int32_t km = progressiva / 1000;  // truncated toward zero
  // The metres keep the sign of the chainage and are padded to three digits: 12045 gives "12.045"
  // and -45 gives "0.-045".
  const int32_t m = progressiva - 1000 * km;
  char metri[16];
  std::snprintf(metri, sizeof metri, m < 0 ? "-%03d" : "%03d", std::abs(m));
  return std::to_string(km) + "." + metri;
}

std::vector<testo_scena> righe_informazioni() {
  std::vector<testo_scena> righe;
  if (mostra_fotogrammi == 1) righe.push_back(riga(0, riga_con_didascalia(testo_fotogrammi, numero(fotogrammi_al_secondo))));
  if (mostra_penalita == 1) {
    righe.push_back(riga(1, riga_con_didascalia(testo_penalita_servizio, numero(Int(penalita_servizio)))));
    righe.push_back(riga(2, riga_con_didascalia(testo_errori_conduzione, numero(Int(errori_conduzione)))));
    righe.push_back(riga(3, riga_con_didascalia(testo_punti_penalita, numero(Int(punti_penalita)))));
  }
  if (mostra_pendenza == 1) {
    pendenza_mostrata = pendenza_da_mostrare();
    righe.push_back(riga(4, "  " + testi(testo_pendenza_riga) + testo_pendenza(pendenza_mostrata)));
  }
  if (mostra_velocita_ammessa == 1)
    righe.push_back(riga(5, riga_con_didascalia(testo_velocita_ammessa, numero(velocita_ammessa))));
  if (mostra_velocita_linea == 1) {
    // Must run before velocita_linea is read, or the row would show the value left by an earlier
    // computation.
    calcola_velocita_linea_avanti();
    righe.push_back(riga(6, riga_con_didascalia(testo_velocita_linea, numero(velocita_linea))));
  }
  if (mostra_progressiva == 1) {
    // The chainage is worked out for metro_disegno, so the train's position is put there first; it
    // keeps that value afterwards.
    metro_disegno = posizione_treno_intera;
    calcola_progressiva();
    righe.push_back(riga(7, riga_con_didascalia(testo_progressiva_riga, testo_progressiva(progressiva_corrente))));
  }
  // These switches are on at -1, unlike the others, which use 1. Both share row 8, and the first
  // one wins when both are on.
  if (funzioni_diagnostiche[0] == -1) {
    if (posizione_treno_avanti > 0)
      righe.push_back(riga(8, "  Distanza del treno avanti  " + numero(Int(posizione_treno_avanti - posizione_treno))));
    else
      righe.push_back(riga(8, "  Non ci sono treni avanti "));
  } else if (funzioni_diagnostiche[1] == -1) {
    const double p = pressione_primo_alzamento;
    // One decimal, cut rather than rounded: 4.37 is written as 4 and 3, giving "4.3".
    righe.push_back(riga(8, "  Pressione serbatoio primo alzamento " + numero(Int(p)) + "." +
                                numero(Int((p - Int(p)) * 10))));
  }
  return righe;
}

std::vector<testo_scena> righe_fermata_partenza() {
  std::vector<testo_scena> righe;
  // These early exits leave the panel empty and come before mostra_distanza_fermata is touched, so
  // its value survives them.
  if (aggancio_previsto > 0 || stato_taglio > 0 || stazionamento_richiesto > 0) return righe;
  if (!Form1.visualizza_info_fermata_partenza.Checked()) return righe;
  if (scenario.modo_fermate == 2) return righe;
  if (distanza_punto_fermata >= 10000 && tolleranza_partenza <= 0) return righe;

  // The goal is reached: at most the distance line.
  if (tempo_fine_scenario > 0.5) {
    if (mostra_distanza_fermata == 1) righe.push_back(riga_distanza());
    return righe;
  }

  // Has to come before the tests below, since partenza_completata needs the switch at 0; the
  // departure text can then appear in the same frame in which the distance goes away.
  if ((partenza_libera == 1 && salita_completata == 1 && fermata_effettuata == 1) || stazione_corrente == 1 ||
      tolleranza_partenza > 0)
    mostra_distanza_fermata = 0;

  // The brake test.
  if ((stato_prova_freno >= 2 || prova_freno_eseguita > 0) && !partenza_completata() && stazione_corrente > 0 &&
      (senza_luci_prova_freno() || tolleranza_partenza > 0)) {
    // State 0 gets here only through prova_freno_eseguita, and announces the finished test until
    // the departure conditions are met. Whatever the state, the return that follows keeps the
    // distance, departure and waiting texts off the panel.
    switch (stato_prova_freno) {
      case 0:
        righe.push_back(primo_posto(testo_prova_completa));
        break;
      case 2:
      case 3:
      case 4:
        righe.push_back(primo_posto(testo_prova_in_corso));
        righe.push_back(secondo_posto(testi(stato_prova_freno == 3 ? testo_prova_fase_3 : testo_prova_fase_2_4)));
        break;
      default:
        break;
    }
    return righe;
  }

  if (mostra_distanza_fermata == 1) righe.push_back(riga_distanza());
  if (partenza_completata() && esiste_stazione_successiva()) {
    // Six ticks a second in a cycle of 12, lit for remainders 7 to 11: about 0.8 s out of every 2
    // s. Above 0.2 in either direction the text stays steady. Its box covers both slots, which is
    // free because partenza_completata rules out the distance and the waiting text.
    const bool lampeggio = Mod(Int(Timer() * 6), 12) > 6;
    if (std::fabs(velocita_treno) > 0.2 || lampeggio) righe.push_back(riga_pannello(1, 42, testi(testo_partenza)));
  }
  // Can appear together with the distance, as this takes the upper slot and the distance the lower
  // one.
  if (fermata_effettuata == 1 && (partenza_libera == 0 || salita_completata == 0))
    righe.push_back(primo_posto(testo_attesa));
  return righe;
}

void disegna_testi_scena(const std::vector<testo_scena>& testi_scena) {
  PictureBox& tela = Form1.Picture2;
  tela.ForeColor = colore_informazioni_scritta;
  for (const testo_scena& t : testi_scena) {
    tela.FontSize = 10;
    tela.FontName = "arial";
    tela.FontSize = 10;
    tela.FontBold = true;
    // The call takes the rectangle by address, so the box is copied to the shared one and the
    // constant list stays as composed.
    rettangolo_testo = t.riquadro;
    risultato_api = DrawTextA(&tela, t.testo, -1, &rettangolo_testo, t.formato);
  }
}

void scrivi_informazioni() { disegna_testi_scena(righe_informazioni()); }

// The distance to the stopping point is recomputed every frame before the panel, and the
// supervision relies on it: a stale distance would keep the train "held" after it left.
void scrivi_informazioni_fermata_partenza() {
  mt_calcola_d_punto_fermata_stazione();
  disegna_testi_scena(righe_fermata_partenza());
}

}  // namespace vardomix
