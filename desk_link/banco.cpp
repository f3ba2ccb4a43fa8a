/*
 * Links the program's levers, switches and lamps to a desk on a serial port. Received bytes gather
 * in a buffer until a frame with a matching checksum is found, which is then decoded into the
 * shared lever and switch arrays. In the other direction, a timer packs the lamp states into a
 * frame and sends it. Each accepted frame also raises a counter and resets a clock; the watchdog
 * reads both to decide when to show the warning and when to give the menus back.
 */
#include "desk_link/banco.h"

#include <array>
#include <cstdint>
#include <string>

#include "desk_link/filtro_banco.h"
#include "desk_link/stato_desk_link.h"
#include "frame/form1.h"
#include "frame/form2.h"
#include "frame/stato_frame.h"
#include "frame/testi.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "vehicles/mezzi.h"

namespace vardomix {

namespace {

constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr size_t lunghezza_trama = 19;
constexpr size_t limite_ricezione = 151;  // characters that never made a frame are dropped here

// Goes through unsigned because char may be signed, and a byte above 0x7F would then enter the
// sums as a negative number.
uint8_t byte_di(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

void scrivi_file_porta() {
  (void)scrivi_file_intero(percorso_nativo(percorso_programma + "\\help\\porta seriale.dat"),
                           std::to_string(porta_com) + "\r\n");
}

void scegli_porta(int n) {
  Menu* voci[] = {&Form1.com1_, &Form1.com2_, &Form1.com3_, &Form1.com4_};
  for (int i = 0; i < 4; ++i) voci[i]->Checked(i + 1 == n);
  // Set before the opening, which reads this number and saves it to the port file.
  porta_com = n;
  banco_apri_porta_seriale();
}

}  // namespace

void banco_apri_porta_seriale() {
  PortaSeriale& porta = Form2.MSComm1;
  // Stopped first and restarted only after every step has succeeded, so a failed opening leaves no
  // lamp frames being sent.
  Form2.Timer_banco_trasmissione_dati.Enabled(false);
  scrivi_file_porta();
  // The link counts as up from here, so a silent desk is noticed by the watchdog's timeout.
  stato_collegamento_banco[0] = -1;
  if (porta.PortOpen()) porta.PortOpen(false);
  // A device named on the command line stands for whichever port the menu holds.
  if (!dispositivo_banco.empty()) imposta_percorso_porta(porta_com, dispositivo_banco);
  // Each later step that returns a code runs only while the code is still 0, so the first failure
  // skips the rest and leads to the message.
  int errore = porta.CommPort(porta_com);
  if (errore == 0) errore = porta.Settings("57600,N,8,1");
  porta.DTREnable(true);
  porta.RTSEnable(true);
  if (errore == 0) errore = porta.OutBufferSize(0);
  if (errore == 0) errore = porta.SThreshold(0);
  if (errore == 0) errore = porta.InputLen(0);
  if (errore == 0) errore = porta.PortOpen(true);
  if (errore == 0) errore = porta.RThreshold(1);
  if (errore == 0) {
    porta.OnComm = [] { MSComm1_OnComm(); };
    Form2.Timer_banco_trasmissione_dati.Enabled(true);
    return;
  }
  MsgBox(testi(621) + " " + std::to_string(porta_com), vbOKOnly, "");
}

void banco_chiudi_porta_seriale() {
  Form2.Timer_banco_trasmissione_dati.Enabled(false);
  if (Form2.MSComm1.PortOpen()) Form2.MSComm1.PortOpen(false);
}

void banco_attiva_menu() {
  Form1.taratura_leva_combinazioni_.Visible(false);
  Form1.taratura_comandi_progressivi_.Enabled(true);
  Form1.taratura_comando_freno_continuo_.Enabled(true);
  Form1.chiave_ripetizione_segnali_.Enabled(true);
  // Only a vehicle with a combination lever on the desk offers its calibration.
  const mezzo* m = trova_mezzo(tipo_mezzo);
  if (m != nullptr && m->leva_combinazioni_banco) {
    Form1.taratura_leva_combinazioni_.Visible(true);
    Form1.taratura_leva_combinazioni_.Enabled(true);
  }
}

void MSComm1_OnComm() {
  PortaSeriale& porta = Form2.MSComm1;
  if (porta.CommEvent() != comEvReceive) return;
  std::string& r = Form2.ricezione_banco;
  r += porta.Input();
  // An accepted frame empties the whole buffer, including bytes behind it. An incomplete frame
  // stays for the next event, until the limit is reached.
  if (banco_seriale_comando_ricevuto(r) || r.size() >= limite_ricezione) r.clear();
}

bool banco_seriale_comando_ricevuto(std::string& ricezione) {
  // Adding the length to i, instead of subtracting it from the size, keeps a short buffer from
  // wrapping the unsigned value.
  for (size_t i = 0; i + lunghezza_trama <= ricezione.size(); ++i) {
    // The marker values can also occur as data, so a match is only a candidate; if its checksum
    // fails, the search goes on from the next byte.
    if (ricezione[i] != STX || ricezione[i + lunghezza_trama - 1] != ETX) continue;
    if (banco_test_chksum_e_assegnazione(ricezione.substr(i, lunghezza_trama))) return true;
  }
  return false;
}

bool banco_test_chksum_e_assegnazione(const std::string& trama) {
  if (trama.size() != lunghezza_trama) return false;
  uint32_t somma = 0;
  for (size_t i = 1; i <= 16; ++i) somma += byte_di(trama, i);
  // Compares the low 8 bits of the sum of bytes 1 to 16: a sum of 0x2A7 needs 0xA7 in byte 17.
  // Nothing is changed before this test passes.
  if ((somma & 0xFF) != byte_di(trama, 17)) return false;
  ++stato_collegamento_banco[1];
  secondi_ultimo_frame_banco = 0;
  // Must precede the next call, which takes its sums from this copy; banco_spia_filtro later
  // checks the frame against those sums.
  trama_banco_corrente = trama;
  banco_interruttore_filtro();

  // Byte positions (0-based) of each lever's high bits, and its low bits' byte and shift.
  struct posto {
    int leva;
    size_t alto, basso;
    int spostamento;
  };
  static constexpr std::array<posto, 8> posti{{{8, 1, 14, 6},
                                               {7, 2, 14, 4},
                                               {6, 3, 14, 2},
                                               {5, 4, 14, 0},
                                               {1, 5, 15, 6},
                                               {2, 6, 15, 4},
                                               {3, 7, 15, 2},
                                               {4, 8, 15, 0}}};
  // Joins eight high bits and two low bits into 0 to 1023. For lever 2, byte 6 = 200 and byte 15 =
  // 0x30 give 4 * 200 + 3 = 803.
  for (const posto& p : posti)
    potenziometri[size_t(p.leva)].grezzo =
        static_cast<int16_t>(4 * byte_di(trama, p.alto) + ((byte_di(trama, p.basso) >> p.spostamento) & 3));
  for (const posto& p : posti) {
    tipo_potenziometro& l = potenziometri[size_t(p.leva)];
    int32_t leva = p.leva;
    // Scales by the calibrated ends: raw 500 between 100 and 900 gives about 0.5. The tiny addend
    // avoids a division by zero when both ends are equal.
    double campione = (l.grezzo - l.grezzo_minimo) / (l.grezzo_massimo + 1e-8 - l.grezzo_minimo);
    l.valore = banco_potenziometro_filtro(leva, campione);
  }
  banco_spia_filtro();

  // Switches are active low: a 0 bit is a closed switch.
  const auto leggi = [&](size_t byte, int primo, int bit_da, int quanti) {
    for (int k = 0; k < quanti; ++k)
      interruttori[size_t(primo + k)] = ((byte_di(trama, byte) >> (bit_da + k)) & 1) == 0 ? 1 : 0;
  };
  leggi(9, 17, 0, 8);
  // Byte 10 fills switches 1 to 8 from bit 0 upwards; 0xFE sets switch 1 to 1 and the other seven
  // to 0.
  leggi(10, 1, 0, 8);
  leggi(11, 9, 0, 8);
  leggi(12, 32, 0, 8);
  leggi(13, 25, 1, 7);
  return true;
}

std::string banco_trama_spie() {
  // First lamp of each four, in the order of the frame.
  static constexpr int gruppi[10] = {5, 1, 21, 17, 13, 9, 29, 25, 37, 33};
  std::string t(14, '\0');
  t[0] = STX;
  uint32_t somma = 0;
  for (int g = 0; g < 10; ++g) {
    const int n = gruppi[g];
    // With lamp values of 0 or 1 the byte stays within 0x30 to 0x3F, clear of STX and ETX. Lamps 5
    // and 7 alone give 0x35 in the first group.
    const uint8_t b = static_cast<uint8_t>(0x30 + spie[size_t(n)] + 2 * spie[size_t(n + 1)] + 4 * spie[size_t(n + 2)] +
                                           8 * spie[size_t(n + 3)]);
    t[size_t(1 + g)] = static_cast<char>(b);
    somma += b;
  }
  somma &= 0xFF;
  // The checksum travels as two half-bytes, high one first. With all lamps off the sum is 0x1E0,
  // cut to 0xE0, and is sent as 0x3E and 0x30.
  t[11] = static_cast<char>(0x30 + (somma >> 4));
  t[12] = static_cast<char>(0x30 + (somma & 0x0F));
  t[13] = ETX;
  return t;
}

void banco_invia_seriale() {
  if (Form2.MSComm1.PortOpen()) Form2.MSComm1.Output(banco_trama_spie());
}

void Timer_banco_trasmissione_dati_Timer() { banco_invia_seriale(); }

void Timer_banco_controllo_connessione_Timer() {
  secondi_ultimo_frame_banco += Form2.Timer_banco_controllo_connessione.Interval() / 1000.0;
  TextBox& avviso = Form1.Text3;
  if (stato_collegamento_banco[0] == -1) {
    if (secondi_ultimo_frame_banco > 4) {
      // Clearing the frame count too means that ten new good frames are needed before the link is
      // up again.
      stato_collegamento_banco = {0, 0};
      avviso.Move(10, scostamento_vista + 80, 580, 80);
      avviso.Text(testi(623));
      avviso.Visible(true);
      for (Menu* m : {&Form1.taratura_comandi_progressivi_, &Form1.taratura_comando_freno_continuo_,
                      &Form1.taratura_leva_combinazioni_, &Form1.chiave_ripetizione_segnali_})
        m->Enabled(false);
    }
    // Covers a warning still on screen while the state is already -1, as when the port is reopened
    // after a loss.
    if (stato_collegamento_banco[1] >= 10 && avviso.Visible()) {
      avviso.Visible(false);
      banco_attiva_menu();
    }
    return;
  }
  if (stato_collegamento_banco[1] >= 10) {
    stato_collegamento_banco[0] = -1;
    avviso.Visible(false);
    banco_attiva_menu();
  }
}

void com1__Click() { scegli_porta(1); }
void com2__Click() { scegli_porta(2); }
void com3__Click() { scegli_porta(3); }
void com4__Click() { scegli_porta(4); }

}  // namespace vardomix
