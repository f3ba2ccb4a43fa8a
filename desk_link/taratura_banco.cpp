/*
 * Runs the calibration frames for the desk levers: a menu item opens a frame and turns the menus
 * off, and the frame's leave button closes it and turns them on again. While the travel frame is
 * visible, repeated passes widen each lever's raw extremes. The other lever frames copy a filtered
 * position into a calibration value at each button press. Leaving a frame writes the whole set of
 * values to the file, after a range or order check where there is one.
 */
#include "desk_link/taratura_banco.h"

#include <cstdio>

#include "desk_link/stato_desk_link.h"
#include "frame/form1.h"
#include "frame/menu.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"

namespace vardomix {

namespace {

void apri(Frame& f) {
  menu_disattiva();
  f.Visible(true);
  f.ZOrder(0);
}

void chiudi(Frame& f) {
  f.Visible(false);
  menu_attiva();
}

// A number as the calibration file holds it: the shortest text that reads back the same,
// a point as the decimal separator.
std::string numero(double v) {
  char b[40];
  // Seventeen significant digits bring any double back exactly, so the loop ends with a faithful
  // text; 0.35 already stops at two digits.
  for (int cifre = 1; cifre <= 17; ++cifre) {
    std::snprintf(b, sizeof b, "%.*g", cifre, v);
    if (std::strtod(b, nullptr) == v) break;
  }
  return b;
}

// The value rounded to 4 decimals, as the travel frame shows it.
std::string quattro_decimali(double v) { return CStr(arrotonda_pari(v * 10000) / 10000); }

// Channel 0, a tag that is not mapped, reads as position 0 instead of the unused element 0.
double valore_leva(int32_t canale) {
  return canale >= 1 && canale <= 8 ? potenziometri[size_t(canale)].valore : 0.0;
}

}  // namespace

void taratura_comandi_progressivi__Click() {
  // The extremes start inverted, so that the first reading replaces them and nothing of the
  // previous travel remains.
  for (size_t n = 1; n <= 8; ++n) {
    potenziometri[n].grezzo_minimo = 1024;
    potenziometri[n].grezzo_massimo = 0;
  }
  apri(Form1.Frame6);
}

void taratura_comando_freno_continuo__Click() { apri(Form1.Frame2); }

void taratura_leva_combinazioni__Click() { apri(Form1.Frame4); }

void chiave_ripetizione_segnali__Click() {
  Form1.Text4.Text(CStr(10.0 * ritardo_spegnimento_rs));
  apri(Form1.Frame7);
}

void riproduci_rumori_interruttori_banco__Click() {
  Menu& m = Form1.riproduci_rumori_interruttori_banco_;
  m.Checked(!m.Checked());
}

void banco_taratura_comandi_progressivi() {
  Form1_t& f = Form1;
  if (!f.Frame6.Visible()) return;
  for (int16_t n = 1; n <= 8; ++n) {
    const tipo_potenziometro& p = potenziometri[size_t(n)];
    f.Label28(n).Caption(std::to_string(p.grezzo));
    f.Label34(n).Caption(quattro_decimali(p.valore));
  }
  for (size_t n = 1; n <= 8; ++n) {
    // The two tests are independent because a first reading must set both ends: 512 against 1024
    // and 0 makes both 512.
    tipo_potenziometro& p = potenziometri[n];
    if (p.grezzo < p.grezzo_minimo) p.grezzo_minimo = p.grezzo;
    if (p.grezzo > p.grezzo_massimo) p.grezzo_massimo = p.grezzo;
  }
}

void Command21_Click() { taratura_leva_1 = valore_leva(canale_p23); }
void Command22_Click() { taratura_leva_2 = valore_leva(canale_p23); }

void Command24_Click(int16_t Index) {
  double* punti[] = {&taratura_combinazioni_1, &taratura_combinazioni_2, &taratura_combinazioni_3};
  if (Index >= 0 && Index <= 2) *punti[Index] = valore_leva(canale_p28);
}

void Command200_Click() {
  scrivi_taratura_banco();
  chiudi(Form1.Frame6);
}

void Command155_Click() {
  // Position 1 must lie at least 0.3 above position 2: 0.8 and 0.4 pass, since 0.7 is not above
  // 0.8. A refused pair leaves the file as it was.
  if (taratura_leva_2 + 0.3 > taratura_leva_1)
    MsgBox("Errore nella posizione del rubinetto, ripetere la taratura", vbOKOnly, "");
  else
    scrivi_taratura_banco();
  chiudi(Form1.Frame2);
}

void Command25_Click() {
  // The three positions must rise by at least 0.05 each, within 0.05 to 0.95; 0.10 followed by
  // 0.12 fails, as 0.07 is below 0.10.
  if (taratura_combinazioni_1 - 0.05 < 0 || taratura_combinazioni_2 - 0.05 < taratura_combinazioni_1 ||
      taratura_combinazioni_3 - 0.05 < taratura_combinazioni_2 || taratura_combinazioni_3 > 0.95)
    MsgBox("Errore nella posizione della leva di combinazione, ripetere la taratura", vbOKOnly, "");
  else
    scrivi_taratura_banco();
  chiudi(Form1.Frame4);
}

void Command23_Click() {
  // The field holds ten times the stored delay, so an entry of 10 is kept as 1. A refused entry
  // changes neither the delay nor the file.
  const int32_t n = CLng(Val(Form1.Text4.Text()));
  if (n < 0 || n > 15) {
    MsgBox("Errore di impostazione del ritardo spegnimeto ripetizione segnali. Inserire un valore valido", vbOKOnly,
           "");
    chiudi(Form1.Frame7);
    Form1.Text4.Text("0");
    return;
  }
  ritardo_spegnimento_rs = CLng(n / 10.0);
  scrivi_taratura_banco();
  chiudi(Form1.Frame7);
}

std::string testo_taratura_banco() {
  std::string t;
  // The values carry no labels, so their order is the format: eight minimum,maximum pairs, five
  // positions, then the delay.
  for (size_t n = 1; n <= 8; ++n)
    t += std::to_string(potenziometri[n].grezzo_minimo) + "," + std::to_string(potenziometri[n].grezzo_massimo) + "\r\n";
  for (double v : {taratura_leva_1, taratura_leva_2, taratura_combinazioni_1, taratura_combinazioni_2,
                   taratura_combinazioni_3})
    t += numero(v) + "\r\n";
  t += std::to_string(ritardo_spegnimento_rs) + "\r\n";
  return t;
}

bool scrivi_taratura_banco() {
  if (file_taratura_banco.empty()) return false;
  return scrivi_file_intero(percorso_nativo(file_taratura_banco), testo_taratura_banco());
}

}  // namespace vardomix
