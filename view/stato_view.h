#pragma once
// Shared state of the view: projection constants, the track-bed row table and point
// outlines, fog profiles and the per-frame drawing state. Other subsystems append here.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/gdi.h"

namespace vardomix {

// --- Projection constants (set once at start-up) -----------------------------------------
inline double centro_verticale = 0.35;           // share of the view height of the horizon
inline double centro_orizzontale = 0.75;         // horizontal centre of the projection
inline double scala_orizzontale = 400;           // px
inline double scala_verticale = 380 / 0.7;       // px (542.857…)
inline int32_t scala_orizzontale_intera = 400;   // px, whole part
inline int32_t scala_verticale_intera = 542;     // px, whole part

// --- Track-bed rows and outlines (y set once at start-up, x every frame) -------------------
// Rows 0…84 far to near: entries 0…84 distance in dm, entries 85…169 screen y in px.
inline std::array<int16_t, 170> distanze_righe{};
inline std::array<POINTAPI, 170> punti_massicciata{};                    // ballast outline
inline std::array<POINTAPI, 7 * 170> punti_traversine_sfumate{};         // seven sleeper-band outlines
inline std::array<POINTAPI, 7 * 88> punti_traversine_sfumate_lontane{};  // seven far sleeper bands (rows 0…43)
inline auto& punti_traversine_lontane = punti_traversine_sfumate_lontane;  // the drawers' name for the same bands
inline std::array<POINTAPI, 14 * 170> punti_rotaie{};                    // fourteen rail outlines
inline std::array<POINTAPI, 14 * 18> punti_riflessi_rotaie{};            // rail glints, rows 2…19
inline std::array<POINTAPI, 4 * 18> punti_riflessi_rotaie_bivio{};       // junction rail glints, rows 2…19
inline std::array<POINTAPI, 14 * 65> punti_superficie_rotaie{};          // rail tops, rows 20…84
inline std::array<int32_t, 14> vertici_superficie_rotaie{};              // point counts of the rail tops (65)
inline std::array<POINTAPI, 2 * 191> punti_linee_orizzontali{};          // scan lines, pair k at y = 192 + k

// --- Fog profiles (bytes, set once at start-up) --------------------------------------------
inline std::array<uint8_t, 3301> profilo_nebbia_lontana{};  // distant fog band along the horizon
inline std::array<uint8_t, 600> profilo_nebbia{};           // near fog, 0 at the ends, 30 in the middle
inline auto& profilo_nebbia_panorama = profilo_nebbia_lontana;  // the fog drawers' names for the same tables
inline auto& profilo_nebbia_vista = profilo_nebbia;

// Byte buffers created with indices 1…10 at start-up and resized by their users.
inline std::vector<uint8_t> pixel_sfondo;
inline std::vector<uint8_t> immagine_aggancio_1;
inline std::vector<uint8_t> immagine_aggancio_2;

// --- Per-frame drawing state, reset at the start of every run ----------------------------
// Rain window: drops outside these pixel limits are not drawn (the overpass drawer narrows it).
inline RECT finestra_pioggia{-50, -50, 650, 428};
inline int32_t& pioggia_x_minimo = finestra_pioggia.Left;
inline int32_t& pioggia_x_massimo = finestra_pioggia.Right;
inline int32_t& pioggia_y_minimo = finestra_pioggia.Top;
inline int32_t& pioggia_y_massimo = finestra_pioggia.Bottom;
inline int32_t pioggia_uscita_cavalcavia = 0;   // rain-drop floor set by the overpass drawer
inline int32_t& limite_pioggia_cavalcavia = pioggia_uscita_cavalcavia;
inline int32_t oggetto_nebbia_trovato = 0;      // 1 when the object drawer met a fog object
inline int32_t tipo_suono_ponte_rilevato = 0;   // bridge found under the train in this frame (0 none, 1…3)
inline int32_t& ponte_in_vista = tipo_suono_ponte_rilevato;

// --- Projection results (overwritten by every projection; read right after the call) ------
inline double delta_x_punto = 0;            // m: world offset X of the point from the eye
inline double delta_y_punto = 0;            // m: world offset Y
inline double coordinata_laterale = 0;      // lateral coordinate u (scaled by the view chord)
inline double coordinata_profondita = 0;    // depth v (same scale)
// angolo_appoggio (u / v, used as an angle) is the frame's shared scratch of that name.
inline double x_proiettata = 0;             // normalised screen x before offset and scale
inline double y_proiettata = 0;             // normalised screen y before offset and scale
inline double distanza_punto = 0;           // m: horizontal distance of the point from the eye
inline double proiezione_x = 0;             // px: screen x of the first point
inline double proiezione_y = 0;             // px: screen y of the first point
inline double proiezione_x2 = 0;            // px: screen x of the second point
inline double proiezione_y2 = 0;            // px: screen y of the second point
inline double proiezione_larghezza = 0;     // px: apparent width of the given metres at the point
inline double proiezione_altezza = 0;       // px: apparent height of one metre at the point
inline double proiezione_altezza_ridotta = 0;  // px: proiezione_altezza / 1.35

// --- Visibility tests (overwritten by every test) ------------------------------------------
inline int32_t fuori_vista = 0;        // 0 inside the half-angle, +1 outside on the left, -1 on the right
inline int32_t fuori_vista_largo = 0;  // 1: outside by at least 0.11 rad (junction test 0.08 rad)
inline int32_t fuori_vista_ampio = 0;  // 1: outside by at least 0.2 rad
inline int32_t& fuori_vista_margine_stretto = fuori_vista_largo;  // the scenery drawers' names
inline int32_t& fuori_vista_margine_largo = fuori_vista_ampio;
inline int32_t& fuori_vista_molto = fuori_vista_ampio;

// --- Light, haze and fog ---------------------------------------------------------------------
inline double luminosita = 0;              // daylight factor 0 (night) ... 1 (full day, clear)
inline double fattore_meteo = 1;           // weather light factor 0 ... 1 (1 clear); set by the weather events
inline double intensita_fari = 0;          // headlight intensity, 0 off; written by the running vehicle
inline double luminosita_palette = 0;      // daylight factor of the last palette recompute (2 forces one)
inline double intensita_fari_palette = 0;  // headlight intensity of the last palette recompute
inline double distanza_nebbia = 0;         // m: fog range, 0 = no fog (set by the fog overlay)
inline int32_t soglia_nebbia = 200;        // px: screen row of the lower edge of the fog band
inline int32_t cavalcavia_inizio = 0;      // m: start of the overpass in view, 0 none
inline int32_t cavalcavia_fine = 0;        // m: end of the overpass in view, 0 none

// --- Track-bed row pass and shared counters -------------------------------------------------
inline int32_t metro_disegno = 0;          // m: whole line metre of the element or row being drawn
inline int32_t riga_corrente = 0;          // index of the track-bed row being computed (loop counter)
inline int32_t indice_comune = 0;          // shared loop index of the drawers
inline int32_t appoggio_intero_1 = 0;      // shared scratch counter
// Outer edges of the two ground strips beside the track: left edge rows 0...84 at index r,
// right edge at 169 - r (px).
inline std::array<int32_t, 170> bordi_campi{};
inline auto& limiti_suolo = bordi_campi;
// Outer edges of the track formation, same layout (px); the bridge deck reaches them.
inline std::array<int32_t, 170> bordi_sede{};
inline auto& bordi_ponte = bordi_sede;

// --- Single/double track ----------------------------------------------------------------------
inline std::array<int32_t, 2> binari_prima_dopo{2, 2};  // [0] tracks from the change on, [1] before it
inline int32_t posizione_cambio_binari = 0;             // m: where the track count changes
inline int32_t lunghezza_cambio_binari = 1;             // length of the transition, units of 50 m
inline int32_t numero_binari = 2;                       // tracks at the point last computed (1 or 2)
inline int32_t fase_transizione_binari = 2;             // 1 when the factor exceeds 0.1, else 2
inline int32_t numero_binari_linea_aerea = 2;           // tracks carried by the overhead line there
inline double fattore_transizione_binari = 0;           // 0 two tracks at full spacing ... 1 one track

// --- Near sleepers ---------------------------------------------------------------------------
// Quadrilaterals of four points (far-left, far-right, near-right, near-left), 26 sleeper
// positions x up to four tracks.
inline std::array<POINTAPI, 4 * 104> punti_traversine_vicine{};
inline int32_t numero_traversine_vicine = 52;   // sleepers drawn: 52 or 104
inline int32_t numero_fasce_lontane = 2;        // distant sleeper bands drawn: 2 or 4
inline double inclinazione_traversine_1 = 0;    // lean of the sleepers of tracks 1 and 2
inline double inclinazione_traversine_2 = 0;    // lean of the sleepers of tracks 3 and 4
inline double scostamento_binario_stazione_1 = 0;  // mm: lateral shift of track 1 in the station
inline double scostamento_binario_stazione_2 = 0;  // mm: lateral offset of the diverted route
// Lateral shifts of the crossover tracks around a station, mm (the station drawers add fields).
// The eight are also read as c(0) … c(7) in this order.
struct tipo_scostamenti_comunicazioni {
  double traversine_3 = 0;       // mm: track 3's sleeper band and left rail top
  double rotaia_destra_3 = 0;    // mm: track 3's outer right rail edge and right rail top
  double rotaie_3 = 0;           // mm: track 3's outer left and inner right rail edges
  double rotaia_sinistra_3 = 0;  // mm: track 3's inner left rail edge
  double traversine_4 = 0;       // mm: track 4's sleeper band, outer right rail edge, right rail top
  double superficie_4 = 0;       // mm: track 4's left rail top
  double rotaie_4 = 0;           // mm: track 4's outer left and inner right rail edges
  double rotaia_sinistra_4 = 0;  // mm: track 4's inner left rail edge
  double& operator[](int n) {
    switch (n) {
      case 0: return traversine_3;
      case 1: return rotaia_destra_3;
      case 2: return rotaie_3;
      case 3: return rotaia_sinistra_3;
      case 4: return traversine_4;
      case 5: return superficie_4;
      case 6: return rotaie_4;
      default: return rotaia_sinistra_4;
    }
  }
};
inline tipo_scostamenti_comunicazioni scostamenti_comunicazioni;

// --- Station track beds (reset at the start of every station bed's frame) -------------------
// Platform polygons A and B, surface and wall, grown one pair per row outwards from point 100:
// a polygon of n pairs is the 2n points from 100 − n.
inline std::array<POINTAPI, 200> punti_marciapiede_a{};
inline std::array<POINTAPI, 200> punti_bordo_marciapiede_a{};
inline std::array<POINTAPI, 200> punti_marciapiede_b{};
inline std::array<POINTAPI, 200> punti_bordo_marciapiede_b{};
// Pairs in the four polygons above (surface A, wall A, surface B, wall B).
inline std::array<int32_t, 4> righe_marciapiedi{};
// Build state of platforms A and B (0 not begun, 1 growing, 3 closed); 2 and 3 serve the
// platform ends of the layout-7 and 460 stations.
inline std::array<int32_t, 4> stato_testate_marciapiedi{};
// Platform-end quadrilaterals of the layout-7 and 460 stations: surfaces (up to 2) and walls (up to 4).
inline std::array<POINTAPI, 8> punti_testate_marciapiedi{};
inline std::array<POINTAPI, 16> punti_bordi_testate_marciapiedi{};
inline double appoggio_reale_13 = 0;           // m: row position − end of the previous station − 50
inline int32_t curva_stazione = 0;             // curve class at the frame's first in-station row
inline int32_t curva_stazione_calcolata = 0;   // 1 once curva_stazione is set in this frame
inline int32_t prima_riga_stazione_fatta = 0;  // 1 once a row has computed the eased side-track offset
inline int32_t indice_superficie_rotaie = 0;   // next rail-top row (r − 20)
inline int32_t indice_riflessi_rotaie = 0;     // next glint row (r − 2)
inline double proiezione_x_stazione = 0;       // px: reference x of the station row
inline int32_t arretramento_marciapiedi = 0;   // m: far platform ends set back (70) or not (0)
inline double allargamento_marciapiede_a = 0;  // mm: allowance on platform A's edge
inline double allargamento_marciapiede_b = 0;  // mm: allowance on platform B's edge
inline double correzione_curva_marciapiede_a = 0;  // mm: curve allowance of platform A's edge
inline double correzione_curva_marciapiede_b = 0;  // mm: curve allowance of platform B's edge
inline double correzione_riga = 0;             // px: lift of a platform end lying between two rows
// mm: back edges of the single-track station's platforms, right (A) and left (B); 0 = none.
inline double estensione_marciapiede_a = 0;
inline double estensione_marciapiede_b = 0;
inline int32_t traversine_binario_unico = 0;   // 1: the near sleepers of tracks 2 and 4 fall on 1 and 3

// --- Second point buffer of the fillers ------------------------------------------------------
inline std::array<POINTAPI, 5000> punti_poligono_2{};     // px: polylines of the quadrilateral filler
inline std::array<int32_t, 1000> vertici_polilinee_2{};   // point counts of those polylines

// --- Background brightness --------------------------------------------------------------------
inline double luminosita_applicata = 0;   // daylight factor the background picture is shown at

inline int32_t sfondo_corrente = 0;      // index of the scenario.sfondi entry in force

// --- Drawing surfaces ------------------------------------------------------------------------
// The surfaces the view draws on and cuts from: the scene canvas Picture2, the main window
// Form1's own image and the further-controls panel Picture_comandi, set when the main window
// is wired (tests point them at surfaces of their own). A null surface is not drawn on.
inline Superficie* tela_scena = nullptr;
inline Superficie* tela_form1 = nullptr;
inline Superficie* tela_comandi = nullptr;
// The drawing colour (pen) and the fill colour of the scene canvas.
inline void penna_scena(int32_t colore) {
  if (tela_scena != nullptr) tela_scena->ForeColor = colore;
}
inline void riempimento_scena(int32_t colore) {
  if (tela_scena != nullptr) tela_scena->FillColor = colore;
}

// Weather state moved by the scenario's weather events (reset at every run start).
inline double fattore_meteo_obiettivo = 1;  // target of fattore_meteo
inline double intensita_nebbia = 0;         // fog intensity 0 … 500
inline double intensita_nebbia_obiettivo = 0;  // target of intensita_nebbia

// --- Sky, stars and the background panorama ----------------------------------------------
// One star of a panorama's star list: picture column and row, magnitude 0 (faint) … 9.
struct tipo_punto_sfondo {
  int16_t x = 0;
  int16_t y = 0;
  uint8_t magnitudine = 0;
};
inline std::array<tipo_punto_sfondo, 10002> stelle_sfondo{};  // stars of the panorama in force
inline int32_t numero_stelle = -1;                // index of the last star loaded (-1: none)
inline std::array<POINTAPI, 10005> punti_stelle_a{};  // star segments, two points each (one pass)
inline std::array<POINTAPI, 10005> punti_stelle_b{};  // the other pass
inline int32_t cursore_stelle = 0;                // next star of the pass being built
inline std::array<int32_t, 2> conteggio_punti_stelle{};  // points in punti_stelle_a, punti_stelle_b (≤ 10,000)
inline int32_t riempimento_stelle = 0;            // 0: punti_stelle_a is being filled, 1: punti_stelle_b
inline int32_t finestra_stelle_sinistra = 0;      // panorama columns of the stars taken in this pass
inline int32_t finestra_stelle_destra = 0;
inline double soglia_stelle = 0;                  // brightness threshold of the pass (magnitudes)
inline double scintillio_stelle = 0;              // 0 … 15: haze of bad weather over the stars
inline int32_t scostamento_sfondo = 0;            // px: panorama column shown at the left edge of the view
inline int32_t immagine_sfondo_caricata = 0;      // number of the panorama last loaded (0: none yet)
inline int32_t cielo_sfondo_caricato = 0;         // reload marker of the entry at that load
inline int32_t riga_sfondo = 0;                   // next picture row of the relighting cycle
inline double luminosita_sfondo = 0;              // daylight factor of the relighting cycle in progress
inline auto& buffer_riga_sfondo = pixel_sfondo;   // one picture row, 4 bytes a pixel
// Header and row buffer of the pixel transfers with the scene canvas and the pictures. The
// buffer holds, from the start, every row of the tallest scene (297 px with the largest
// view offset, 136), 600 pixels of 4 bytes a row, so that no frame has to size it.
inline BITMAPINFOHEADER intestazione_bitmap{};
inline constexpr size_t righe_buffer_pixel = 480;
inline std::vector<uint8_t> riga_pixel = std::vector<uint8_t>(righe_buffer_pixel * 2400);
inline auto& buffer_pixel_scena = riga_pixel;

// --- Fog ------------------------------------------------------------------------------------
inline double posizione_oggetto_nebbia = 0;   // m: fog bank (object 80) found ahead, 0 none
inline int32_t lunghezza_oggetto_nebbia = 0;  // m: its fog value
inline double nebbia_residua = 0;             // 0 … 325: fog left after weather fog ends (325 while it lasts)
inline int32_t soglia_nebbia_ultima = 0;      // px: threshold of the last frame with weather fog
inline int32_t nebbia_minima = 0;             // m: weather fog value when it was last in force
inline int32_t altezza_banda_nebbia_bassa = 0;  // px: lower fade band of a fog bank
inline int32_t altezza_banda_nebbia_alta = 0;   // px: upper fade band of a fog bank
inline int32_t profondita_banda_nebbia = 0;     // px: fade depth of the band last blended
inline double intensita_precipitazione = 0;   // 0 … 100: rain or snow, moved by the weather events
inline double intensita_precipitazione_obiettivo = 0;  // target of intensita_precipitazione

// --- Objects of the line ----------------------------------------------------------------------
inline double segnale_proiezione_y = 0;       // px: cleared at each section the object dispatcher handles
inline int32_t cavalcavia_in_disegno = 0;     // 1 while a plain overpass or a long one's end is drawn
inline int32_t fine_cavalcavia_sopra_treno = 0;  // m: end of the long overpass over the train, 0 none
// px: left and right x of the opening of a long overpass's portal (the catenary stops there).
inline std::array<int32_t, 2> limiti_linea_aerea_cavalcavia{};
inline int32_t& cavalcavia_limite_sx = limiti_linea_aerea_cavalcavia[0];
inline int32_t& cavalcavia_limite_dx = limiti_linea_aerea_cavalcavia[1];
// The eight points of the last overpass band drawn (far face reversed, near face).
inline std::array<POINTAPI, 8> ultimo_settore_cavalcavia{};
inline auto& sezione_cavalcavia_precedente = ultimo_settore_cavalcavia;
inline int32_t ultima_riga_cavalcavia = -1;   // px: last canvas row the overpass shading reached
inline int32_t colore_banda_cavalcavia = 0;   // colour of the last overpass band

// Scenario pictures (objects 70 and 71): 20 slots.
inline std::array<int32_t, 21> immagini_attive{};              // [k] = k when slot k holds a picture, 0 free
inline std::array<std::vector<uint8_t>, 21> pixel_immagini{};  // untouched 32-bit pixels of slot k
inline std::vector<uint8_t> buffer_immagini;                   // shaded pixels of the picture being drawn
inline std::array<double, 21> spostamento_immagini_x{};        // m: motion offsets of slot k
inline std::array<double, 21> spostamento_immagini_y{};

// Coupling to standing vehicles (objects 75 and 76).
inline double compressione_respingenti_precedente = 0;  // m: buffer overlap of the previous frame
inline int32_t aggancio_con_viaggiatori = 0;   // 1 when the nearest vehicles drawn carry passengers
inline double aggancio_coefficiente_alto = 0;  // wall top below the projected point, × proiezione_larghezza
inline double aggancio_coefficiente_basso = 0; // wall bottom, × proiezione_altezza_ridotta
inline double lunghezza_rotabili_aggancio = 0; // m: train length after the coupling
inline int32_t larghezza_immagine_aggancio = 0;  // px: the coupling picture
inline int32_t altezza_immagine_aggancio = 0;
inline int32_t immagine_aggancio_caricata = 0;   // picture number last loaded (0: none yet)
inline double posizione_aggancio_precedente = 0; // m: train position at the last automatic-coupler step

// --- Rain and the pantograph arc ----------------------------------------------------------------
inline std::array<POINTAPI, 4005> punti_pioggia{};  // px: rain streaks, two points each
inline int32_t numero_gocce = 0;                    // streaks drawn
inline int32_t tick_pioggia = 0;                    // ms: tick count of the last recomputation
inline int32_t fuga_pioggia_x = 0;                  // px: vanishing point of the streaks
inline int32_t fuga_pioggia_y = 0;
inline double inizio_copertura_pioggia = 0;         // m: covered span of the rain noise
inline double fine_copertura_pioggia = 0;
inline double fattore_copertura_pioggia = 0;        // 0 … 1: rain noise level under cover
inline double intensita_arco_precedente = 0;        // arc intensity after the previous drawing

}  // namespace vardomix
