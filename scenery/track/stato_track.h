#pragma once
// Shared state of the track, catenary and lineside structures. Other subsystems append here.
#include <array>
#include <cstdint>
#include "platform/gdi.h"
#include "scenario/tipi_scenario.h"
#include "scenery/stations/stato_stations.h"

namespace vardomix {

// A point of a mountain shape in the shape's own frame (m); point 0 is the origin on the line.
struct tipo_punto_montagna {
  double x = 0;
  double y = 0;
  double z = 0;
};
using tipo_forma_montagna = std::array<tipo_punto_montagna, 18>;

// Mountain shapes over tunnel portals (set once at start-up).
inline tipo_forma_montagna montagna_forma_1{};
inline std::array<tipo_punto_montagna, 10> montagna_forma_2{};
inline std::array<tipo_punto_montagna, 10> montagna_forma_3{};
inline std::array<tipo_punto_montagna, 10> montagna_forma_4{};
// Shape 1 with its heights by the right-side class i and the left-side class a: [i][a], 0…4.
inline std::array<std::array<tipo_forma_montagna, 5>, 5> montagne_forme_variabili{};

inline std::array<int32_t, 2> vertici_garitta{};   // vertex counts of the guard hut (12, 12)
inline std::array<int32_t, 6> vertici_palone2{};   // vertex counts of the type-2 catenary pole
inline int32_t lato_sezione_galleria = 0;          // which half of the tunnel section was computed last
inline int32_t& meta_sezione_galleria = lato_sezione_galleria;  // 1: the next section arc goes to half B
inline double tangente_visibilita = 0.68;          // tangent of the half angle of view (quadrilateral clipping)
inline double angolo_visibilita = 0.59747;         // rad: arctan of tangente_visibilita (set at start-up)
inline double& tangente_semicampo_vista = tangente_visibilita;
inline double& semicampo_vista = angolo_visibilita;
// Far end of the tunnel being drawn: 0 not settled, 1 settled (exit stored or first ring
// painted), 2 no exit in sight (the next section closes the view).
inline int32_t stato_disegno_galleria = 0;
inline int32_t& stato_fine_galleria = stato_disegno_galleria;
inline int32_t& stato_galleria_disegno = stato_disegno_galleria;
inline int32_t& stato_prospettiva_galleria = stato_disegno_galleria;  // the run procedures clear it before the scenery

// Junction table: up to five junctions with the centreline of each diverging track.
struct tipo_bivio {
  int32_t posizione = 0;        // m: section start of the junction; 0 = free entry
  int32_t direzione = 0;        // 0 = the diverging track runs towards increasing metres
  int32_t lato = 0;
  int32_t tipo = 0;
  int32_t curvatura = 0;
  std::array<tipo_punto, 1401> punti{};  // m: point k lies k metres along the diverging track
  int32_t estensione = 0;       // m
  int32_t distanza_limite = 0;  // m
};
inline std::array<tipo_bivio, 5> bivi{};
inline int32_t indice_montagna_vicina = 0;   // first tunnel whose end lies ahead, 0 none
inline int32_t indice_montagna_lontana = 0;  // first tunnel starting beyond the drawing range

// Tunnel arch points (px): 0…35 the portal ring (18…21 reused for the face around it), 36…71
// the ring of two cross-section arcs: half A holds arch point N at 53 − N, half B at 54 + N.
inline std::array<POINTAPI, 72> punti_galleria{};
// The tunnel floor is due: 0 no, 1 with the exit in sight, 2 with no exit in sight.
inline int32_t pavimento_galleria_da_disegnare = 0;
// World vertices of the mountain being painted (m; z height above the rail), 0 the origin.
inline std::array<tipo_punto_montagna, 17> vertici_montagna{};
inline int32_t distanza_montagna = 0;  // m: from the train to the mountain's origin, rounded
// A mountain colour: its channels and the colour as lit and shaded for the mountain drawn.
struct tipo_colore_montagna {
  uint8_t rosso = 0;
  uint8_t verde = 0;
  uint8_t blu = 0;
  int32_t colore = 0;
};
inline tipo_colore_montagna colore_montagna{128, 96, 80, 0};            // face fill
inline tipo_colore_montagna colore_montagna_bordo{48, 48, 48, 0};       // face outline
inline tipo_colore_montagna colore_portale_galleria{119, 119, 119, 0};  // portal ring fill
inline tipo_colore_montagna colore_portale_galleria_bordo{51, 51, 51, 0};  // ring outline and joints

// Bend factor of each junction entry (0 close to the junction, growing with the train's
// distance from it, signed by the junction's side); set by the junction drawing.
inline std::array<double, 5> curvatura_bivi{};
inline auto& correzione_bivio = curvatura_bivi;

// Bridge decks ahead: where a deck begins and ends (m); an entry whose start is 0 is free.
inline std::array<int32_t, 6> ponti_inizio{};
inline std::array<int32_t, 6> ponti_fine{};

// Rows of the distant sleeper band of the junction being drawn, left in punti_poligono by
// the junction sleepers for the junction near sleepers.
inline int32_t righe_traversine_bivio = 0;
// Far rail-top pixels of the junction track being drawn (px): four runs of 18 points.
inline std::array<POINTAPI, 72> punti_rotaie_bivio{};
// m: stagger of the registration arms of the last wide junction portal drawn (+0.2 / −0.2).
inline double scostamento_palone_largo = 0;

// Bridge table under the drawing code's other names.
inline auto& inizi_ponti = ponti_inizio;
inline auto& fini_ponti = ponti_fine;

// Overpass table: start and end of each overpass in view (m); start 0 = free entry.
inline std::array<int32_t, 6> inizi_cavalcavia{};
inline std::array<int32_t, 6> fini_cavalcavia{};

// Rivers, roads and railways under the line: position (m), width along the line (m),
// parameter 2, kind (1 river, else road or railway) and the road or railway code.
inline std::array<int32_t, 6> attraversamenti_posizione{};
inline std::array<int32_t, 6> attraversamenti_larghezza{};
inline std::array<int32_t, 6> attraversamenti_parametro2{};
inline std::array<int32_t, 6> attraversamenti_tipo{};
inline std::array<int32_t, 6> attraversamenti_codice{};
inline int32_t indice_ordinamento_attraversamenti = 0;  // next pair of crossing entries to compare
inline int32_t sezione_scansione = 0;  // 50 m section reached by the scan behind the train

// Set by the pole-and-object passes for the pole position being handled.
inline int32_t distanza_disegno = 0;        // m: whole metres from the train to the pole position
inline double distanza_oggetto = 0;         // m: distance of that position (distance shading)
// Pole type of the section drawn: 0 no catenary, 1 type-1 poles, 2 a type-2 portal.
inline int32_t tipo_palone = 0;
inline int32_t& tipo_paloni_corrente = tipo_palone;  // the board and junction drawers' names
inline int32_t& tipo_palo_corrente = tipo_palone;
inline int32_t& tipo_palone_disegno = tipo_palone;
// Board carried by the left-hand mast: left and top edge, width (px) and height (px).
inline int32_t tavola_x = 0;
inline int32_t tavola_y = 0;
inline int32_t tavola_larghezza = 0;
inline double tavola_altezza = 0;
// Board carried by the right-hand mast, the same way.
inline int32_t palo_tavola_x = 0;
inline int32_t palo_tavola_y = 0;
inline int32_t palo_tavola_larghezza = 0;
inline double palo_tavola_altezza = 0;
inline int32_t& tavola_destra_x = palo_tavola_x;  // the board drawer's names for the same frame
inline int32_t& tavola_destra_y = palo_tavola_y;
inline int32_t& tavola_destra_larghezza = palo_tavola_larghezza;
inline double& tavola_destra_altezza = palo_tavola_altezza;

// Catenary of the section being drawn.
inline double scostamento_curva_paloni = 0;          // m: stagger of the contact wires at the poles (+0.2 / −0.2)
inline double scostamento_curva_paloni_vicini = 0;   // m: the same at the near end of the span over the train
inline int32_t zona_fili_stazione = 0;               // 1 in a station's outer wire zone (station passes only)
inline int32_t zona_fili_stazione_interna = 0;       // 1 in its inner wire zone
inline int32_t bivio_in_disegno = 0;                 // 1 while a junction's own poles are drawn
// The three sections of the mast being drawn (px): base, middle and top, left edge and width.
inline int32_t palo_base_x = 0;
inline int32_t palo_mezzo_x = 0;
inline int32_t palo_cima_x = 0;
inline int32_t palo_base_larghezza = 0;
inline int32_t palo_mezzo_larghezza = 0;
inline int32_t palo_cima_larghezza = 0;
// Near anchors of the extra station wires 5 and 6 (px); filo5_x = 1000 means not set.
inline int32_t filo5_x = 1000;
inline int32_t filo5_y = 0;
inline int32_t filo6_x = 0;
inline int32_t filo6_y = 0;

}  // namespace vardomix
