#include "frame/valori_avvio.h"

#include <algorithm>
#include <cmath>

#include "desk_link/stato_desk_link.h"
#include "documents/stato_documents.h"
#include "frame/form2.h"
#include "frame/ganci_finestra.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "scenario/stato_scenario.h"
#include "scenery/stations/stato_stations.h"
#include "scenery/track/stato_track.h"
#include "supervision/stato_supervision.h"
#include "view/stato_view.h"

namespace vardomix {

// Distances follow d ≈ 19,543 / (y − 190) dm: the projection with the eye 3 m above the rails.
const std::array<int16_t, 170> righe_prospettiva = {
    // distances, dm, rows 0…84 (far to near)
    9814, 4884, 3256, 2442, 1954, 1628, 1394, 1220, 1084, 976, 888, 814, 750, 696, 650, 610, 574,
    542, 514, 488, 464, 444, 424, 406, 390, 374, 360, 348, 336, 324, 314, 304, 296, 286, 278, 270,
    264, 256, 250, 244, 238, 232, 226, 222, 216, 212, 206, 202, 198, 194, 190, 186, 182, 178, 176,
    172, 168, 164, 160, 156, 152, 150, 148, 144, 142, 140, 138, 136, 134, 132, 130, 128, 126, 124,
    122, 120, 118, 116, 114, 112, 110, 108, 106, 104, 102,
    // screen rows, px, rows 0…45 every second row from 192
    192, 194, 196, 198, 200, 202, 204, 206, 208, 210, 212, 214, 216, 218, 220, 222, 224, 226, 228,
    230, 232, 234, 236, 238, 240, 242, 244, 246, 248, 250, 252, 254, 256, 258, 260, 262, 264, 266,
    268, 270, 272, 274, 276, 278, 280, 282,
    // rows 46…84: y = 190 + 19,536 / d to the nearest pixel
    285, 287, 289, 291, 293, 295, 297, 300, 301, 304, 306, 309, 312, 315, 319, 320, 322, 326, 328,
    330, 332, 334, 336, 338, 340, 343, 345, 348, 350, 353, 356, 358, 361, 364, 368, 371, 374, 378,
    382};

namespace {

using P = tipo_punto_montagna;

constexpr tipo_forma_montagna forma_1 = {{
    {0, 0, 0}, {-8, 0, 0}, {-85, -300, 0}, {-370, -240, 0}, {-535, -120, 0}, {470, 150, 0},
    {120, -180, 0}, {40, -150, 0}, {20, 0, 0}, {48, 30, 60}, {-44, 30, 50}, {-220, 40, 250},
    {-360, 100, 275}, {-390, 110, 270}, {253, 180, 170}, {195, 140, 178}, {72, 45, 110}, {0, 0, 0},
}};
constexpr std::array<P, 10> forma_2 = {{
    {0, 0, 0}, {-90, 70, 0}, {-20, 0, 0}, {20, 0, 0}, {70, 56, 0}, {28, 33, 45}, {5, 10, 48},
    {-5, 10, 50}, {-22, 30, 55}, {0, 0, 0},
}};
constexpr std::array<P, 10> forma_3 = {{
    {0, 0, 0}, {-55, -145, 0}, {-8, 0, 0}, {12, 0, 0}, {57, -145, 0}, {57, -145, 60}, {35, 20, 70},
    {-35, 20, 70}, {-55, -145, 70}, {0, 0, 0},
}};
constexpr std::array<P, 10> forma_4 = {{
    {0, 0, 0}, {-140, 70, 0}, {-24, 0, 0}, {30, 0, 0}, {120, 77, 0}, {32, 23, 20}, {13, 7, 19},
    {-7, 2, 16}, {-32, 9, 14}, {0, 0, 0},
}};

// Heights of the mountain classes 0…4, m.
constexpr std::array<double, 5> altezze_classi = {150, 150, 400, 1000, 1600};

// Shape 1 with the heights of the right-side class i and the left-side class a.
tipo_forma_montagna forma_variabile(int i, int a) {
  tipo_forma_montagna f = forma_1;
  const double hi = altezze_classi[static_cast<size_t>(i)];
  const double ha = altezze_classi[static_cast<size_t>(a)];
  const double y_portale = (i == 0 || a == 0) ? 24 : 30;
  f[9] = {48, y_portale, i == 0 ? 1.0 : std::max(46.0, 0.0972 * hi)};
  double z10 = 0;
  if (a > 0) z10 = std::max(49.0, 0.0972 * hi);
  else z10 = i == 0 ? 47.0 : 1.0;
  f[10] = {-44, y_portale, z10};
  // The shape-1 heights over 1000 m, times 1.62 on the right side.
  f[11].z = 0.25 * ha;
  f[12].z = 0.275 * ha;
  f[13].z = 0.27 * ha;
  f[14].z = 0.2754 * hi;
  f[15].z = 0.28836 * hi;
  f[16].z = 0.1782 * hi;
  return f;
}

void imposta_righe_e_contorni() {
  distanze_righe = righe_prospettiva;
  for (int r = 0; r <= 84; ++r) {
    const int32_t y = distanze_righe[static_cast<size_t>(85 + r)];
    punti_massicciata[static_cast<size_t>(r)].y = y;
    punti_massicciata[static_cast<size_t>(169 - r)].y = y;
    for (int k = 0; k <= 6; ++k) {
      punti_traversine_sfumate[static_cast<size_t>(170 * k + r)].y = y;
      punti_traversine_sfumate[static_cast<size_t>(170 * k + 169 - r)].y = y;
      if (r <= 43) {
        punti_traversine_sfumate_lontane[static_cast<size_t>(88 * k + r)].y = y;
        punti_traversine_sfumate_lontane[static_cast<size_t>(88 * k + 87 - r)].y = y;
      }
    }
    for (int k = 0; k <= 13; ++k) {
      punti_rotaie[static_cast<size_t>(170 * k + r)].y = y;
      punti_rotaie[static_cast<size_t>(170 * k + 169 - r)].y = y;
      if (r >= 2 && r <= 19) punti_riflessi_rotaie[static_cast<size_t>(18 * k + r - 2)].y = y;
      if (r >= 20) punti_superficie_rotaie[static_cast<size_t>(65 * k + r - 20)].y = y;
    }
    if (r >= 2 && r <= 19)
      for (int k = 0; k <= 3; ++k) punti_riflessi_rotaie_bivio[static_cast<size_t>(18 * k + r - 2)].y = y;
  }
}

}  // namespace

void inizializza_valori_avvio() {
  // 1. Scan lines, one per screen row 192…382.
  for (int k = 0; k <= 190; ++k) {
    punti_linee_orizzontali[static_cast<size_t>(2 * k)].y = 192 + k;
    punti_linee_orizzontali[static_cast<size_t>(2 * k + 1)].y = 192 + k;
  }

  // 2. Perspective rows and the rows of the track-bed outlines.
  imposta_righe_e_contorni();

  // 3. Mountain shapes.
  montagna_forma_1 = forma_1;
  montagna_forma_2 = forma_2;
  montagna_forma_3 = forma_3;
  for (int i = 0; i <= 4; ++i)
    for (int a = 0; a <= 4; ++a)
      montagne_forme_variabili[static_cast<size_t>(i)][static_cast<size_t>(a)] = forma_variabile(i, a);
  montagna_forma_4 = forma_4;

  // 4. Station heads, tunnel section, half angle of view.
  coefficienti_testa_stazione = {46.2, 33.8, 29.1, 17, 12.8, 4.52, 0.23};
  lato_sezione_galleria = 0;
  tangente_visibilita = 0.68;
  angolo_visibilita = std::atan(0.68);

  // 5. Vertex counts of the polygon calls.
  vertici_poligoni.fill(4);
  vertici_polilinee.fill(2);
  vertici_superficie_rotaie.fill(65);
  for (size_t k = 0; k < 7; ++k) {
    vertici_testa_stazione[3 * k] = 8;
    vertici_testa_stazione[3 * k + 1] = 4;
    vertici_testa_stazione[3 * k + 2] = 4;
  }
  vertici_garitta = {12, 12};
  vertici_palone2 = {10, 10, 10, 10, 12, 12};

  // 6. Projection.
  centro_verticale = 0.35;
  centro_orizzontale = 0.75;
  scala_orizzontale = 400;
  scala_verticale = 380 / 0.7;
  scala_orizzontale_intera = 400;
  scala_verticale_intera = 542;

  // 7. Ranges.
  distanza_visibilita = 1500;
  distanza_ricerca_stazione = 1250;
  valore_passaggio_segnale = 1200.0;

  // 8. Information rows off.
  mostra_fotogrammi = 0;
  mostra_penalita = 0;
  mostra_pendenza = 0;
  mostra_progressiva = 0;
  mostra_velocita_ammessa = 0;
  mostra_velocita_linea = 0;
  prossimo_controllo_velocita = 0;
  ultimo_controllo_freno = 0;
  tempo_banco_spento = 0;

  // 9. Menus: tolerant speed control; the run menus wait for a scenario.
  imposta_proprieta("v_tollerante", proprieta_controllo::Checked, true);
  imposta_proprieta("v_rigoroso", proprieta_controllo::Checked, false);
  imposta_proprieta("v_nessun_controllo", proprieta_controllo::Checked, false);
  imposta_proprieta("treno_", proprieta_controllo::Enabled, false);
  imposta_proprieta("file_", proprieta_controllo::Enabled, false);
  imposta_proprieta("opzioni_", proprieta_controllo::Enabled, false);
  imposta_proprieta("scegli_percorso_treno", proprieta_controllo::Enabled, true);
  imposta_proprieta("apri_", proprieta_controllo::Enabled, true);
  imposta_proprieta("salva_", proprieta_controllo::Enabled, true);
  imposta_proprieta("percorso_corrente_iniziale", proprieta_controllo::Enabled, true);

  // 10. Run flags.
  gara_attiva = 0;
  tempo_fine_scenario = 0;
  istruzioni_visualizzate = 0;
  fotogrammi_massimi = 70;
  Form2.Timer_mt_fermata_treno.Enabled(false);
  fine_programma = false;
  scenario_caricato = 0;
  configurazione_in_aggiornamento = 0;

  // 11. Fog profiles.
  for (int j = 0; j <= 3300; ++j)
    profilo_nebbia_lontana[static_cast<size_t>(j)] =
        CByte(5 * std::sin(0.09 * (j + 1)) + 18 + 13 * std::cos(0.023 * (j + 1)));
  for (int j = 0; j < 600; ++j) profilo_nebbia[static_cast<size_t>(j)] = CByte(30 - std::abs(j - 300) / 10.0);

  // 12. Byte buffers with indices 1…10.
  pixel_sfondo.assign(11, 0);
  immagine_aggancio_1.assign(11, 0);
  immagine_aggancio_2.assign(11, 0);

  // 13. Desk mode off: the desk menu is hidden and its noise items take effect only in desk mode.
  zona_registrazione_attiva = 0;
  banco_presente = 0;
  // Desk mode is asked for on the command line only (vardomix --banco [device]).
  if (banco_da_riga_di_comando) banco_presente = -1;
  stato_collegamento_banco[0] = 0;
  layout_banco_completo = -1;
  imposta_proprieta("banco_di_guida_", proprieta_controllo::Visible, banco_presente != 0);
  imposta_proprieta("menu66", proprieta_controllo::Visible, banco_presente != 0);
  if (banco_presente != 0) {
    layout_banco_completo = 0;
  } else {
    imposta_proprieta("riproduci_rumori_interruttori_banco_", proprieta_controllo::Checked, false);
    imposta_proprieta("riproduci_rumori_leve_banco_", proprieta_controllo::Checked, false);
  }

  // 14. No saved run to restore.
  ripristino_salvataggio_avvio = 0;
  ripristino_salvataggio = 0;
}

}  // namespace vardomix
