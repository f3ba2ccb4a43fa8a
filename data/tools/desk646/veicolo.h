#pragma once
// The locomotive a desk is drawn for: the E.646 or the E.645, same cab family.
#include <QColor>
#include <QPoint>

namespace desk646 {

struct Veicolo {
  const char* prefisso;  // folder and file-name prefix, "646" or "645"
  const char* sigla;     // "E.646", written on the panel
  const char* numero;    // running number on the desk plate
  QColor banco;          // desk top
  QColor cruscotto;      // the ledge under the windscreen
  QColor pannello;       // further-controls panel
  bool segni_propri;     // the E.645's plate, speed band and freight markings
};

extern const Veicolo e646;
extern const Veicolo e645;

// The further-controls panel, hung at the top right of the window over the view: its size and
// the places of its controls (panel pixels), which the panel picture is drawn with and the cab
// layout file gives. Each control's press box (bipolar switch 110 × 90, compressor switch
// 80 × 90, valves 70 × 50 right of and below the corner) holds its picture and no other
// control's; the hand-brake wheel turns by a press in the band 30 px above and below its
// centre, which only the wheel's plate crosses.
inline constexpr int pannello_larghezza = 320, pannello_altezza = 290;
inline constexpr QPoint pannello_bipolare(20, 44);
inline constexpr QPoint pannello_primo_alzamento(140, 56);
inline constexpr QPoint pannello_freno_a_mano(84, 200);
inline constexpr QPoint pannello_cem_disco(268, 96);
inline constexpr QPoint pannello_valvola_sx(176, 236);
inline constexpr QPoint pannello_valvola_dx(248, 236);

}  // namespace desk646
