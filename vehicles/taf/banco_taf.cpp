/*
 * Loads the driver's desk from its layout, colour, bitmap and channel files and paints its parts
 * onto the desk surface. The layout must be read before the bitmaps, because the loader cuts
 * patches of bare desk at the positions it gives. Painting then works by comparison: an element is
 * redrawn when its state differs from its drawn copy, by pasting either its lit picture or its
 * patch. Needles and handles are polygons whose patches are pasted back through taf_copia_sfondo.
 * Slot numbers in Form2.Picture13 tie loading and painting together and must match on both sides.
 */
#include "vehicles/taf/banco_taf.h"

#include <cmath>
#include <array>
#include <cstdio>
#include <vector>
#include <string>

#include "desk_link/stato_desk_link.h"
#include "documents/stato_documents.h"
#include "frame/aiuti_numerici.h"
#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/comune/azzera_ripetizione.h"
#include "vehicles/comune/due_cifre.h"
#include "vehicles/comune/file_cabina.h"
#include "vehicles/comune/scale_taf_ale642.h"
#include "vehicles/comune/spie_slittamento.h"
#include "vehicles/e444r/banco_canali_e444r.h"
#include "vehicles/e444r/colori_mezzo_e444r.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/corsa_taf.h"
#include "vehicles/taf/stato_taf.h"
#include "view/maschere.h"

namespace vardomix {

namespace {

// --- files -----------------------------------------------------------------------------------

#define C(chiave, colore) voce_colore_mezzo{chiave, &(colore)}
// Pairs the key text in the colour file with the global it fills. The accented letter is written
// as the single byte E0, so it does not depend on the encoding of this source.
const voce_colore_mezzo colori_taf[] = {
    C("tachimetro lancetta", colore_tachimetro_lancetta),
    C("chilonewton lancetta", colore_chilonewton_lancetta),
    C("chilonewton forza impostata", colore_chilonewton_forza_impostata),
    C("doppio manometro lancetta barilotto", colore_doppio_manometro_lancetta_barilotto),
    C("doppio manometro lancetta condotta", colore_doppio_manometro_lancetta_condotta),
    C("manometro lancetta cilindri freno 1", colore_manometro_lancetta_cilindri_freno_1),
    C("manometro lancetta cilindri freno 2", colore_manometro_lancetta_cilindri_freno_2),
    C("manometro lancetta serbatoi principali", colore_manometro_lancetta_serbatoi_principali),
    C("voltmetro linea lancetta", colore_voltmetro_linea_lancetta),
    C("amperometro linea lancetta", colore_amperometro_linea_lancetta),
    C("voltmetro linea digitale", colore_voltmetro_linea_digitale),
    C("amperometro linea digitale", colore_amperometro_linea_digitale),
    C("velocit\xE0 impostata", colore_velocita_impostata),
    C("corrente impostata", colore_corrente_impostata),
    C("voltmetro batterie lancetta", colore_voltmetro_batterie_lancetta),
    C("orologio cifre", colore_orologio_cifre),
};
#undef C
// With the brake handles' 8, 24.
static_assert(std::size(colori_taf) == 24 - 8);

constexpr regola_chiave_cabina solo_x = regola_chiave_cabina::solo_x;
constexpr regola_chiave_cabina nome_breve = regola_chiave_cabina::nome_breve;
// These macros store the addresses of the globals, so reading the layout file writes the positions
// directly into them.
#define P(chiave, punto) voce_cabina{chiave, &(punto).x, &(punto).y}
#define XY(chiave, x, y) voce_cabina{chiave, &(x), &(y)}

// The TAF's 72 layout keys in the order they are tested, its own between the shared runs.
const voce_cabina cabina_taf_1[] = {
    voce_cabina{"finestra esterna", &posizione_finestra_esterna, nullptr, solo_x},
    P("tachimetro", posizione_tachimetro),
    P("chilonewton", posizione_chilonewton),
    P("voltmetro linea lancetta", posizione_voltmetro_linea),
    P("voltmetro linea digitale", posizione_voltmetro_linea_digitale),
    P("amperometro linea", posizione_amperometro_principale),
    P("velocit\xE0 impostata", posizione_velocita_impostata),
    P("corrente impostata", posizione_corrente_impostata),
    P("doppio manometro", posizione_doppio_manometro),
    P("manometro cilindri", posizione_manometro_cilindri),
    P("manometro serbatoi", posizione_manometro_serbatoi),
    P("voltmetro batteri", posizione_voltmetro_batterie),
};

// Kept apart from the first table because the shared brake and control keys are tested between the
// two; taf_carica_cabina gives the full order.
const voce_cabina cabina_taf_2[] = {
    P("interruttore cd", posizione_interruttore_cd),
    P("interruttore gs", posizione_interruttore_gs),
    P("ir comando chiusura", posizione_ir_comando_chiusura),
    P("ir comando apertura", posizione_ir_comando_apertura),
    P("interruttore fari bassi", posizione_interruttore_fari_bassi),
    P("interruttore fari alti", posizione_interruttore_fari_alti),
    P("interruttore test", posizione_interruttore_prova_lampade),
    P("interruttore freno a molla", posizione_interruttore_freno_a_molla),
};

// Tested after the shared door and cab-signal keys. The slip lamp and the levers keep x and y in
// separate variables, hence the second macro.
const voce_cabina cabina_taf_3[] = {
    P("spia ir aperto", posizione_spia_ir_aperto),
    P("spia porte chiuse", posizione_spia_porte_chiuse),
    P("spia freno a molla", posizione_spia_freno_a_molla),
    P("spia attesa", posizione_spia_attesa),
    P("spia sospensioni", posizione_spia_sospensioni),
    XY("spia slittamento", posizioni_x_antislittante[0], posizioni_y_antislittante[0]),
    P("spia carrello frenato", posizione_spia_carrello_frenato),
    P("spia fari", posizione_spia_fari),
    XY("leva di coppia manuale", leva_coppia_manuale_x, leva_coppia_manuale_y),
    XY("leva di coppia automatica", leva_coppia_automatica_x, leva_coppia_automatica_y),
    XY("leva velocit\xE0", leva_velocita_x, leva_velocita_y),
    XY("leva invertitore", leva_invertitore_x, leva_invertitore_y),
    P("sensore f1", posizione_sensore_f1),
    P("sensore f2", posizione_sensore_f2),
    P("sensore f3", posizione_sensore_f3),
    voce_cabina{"altri comandi", &posizione_altri_comandi.x, &posizione_altri_comandi.y, nome_breve},
    P("bipolare", posizione_bipolare),
    P("interruttore primo alzamento", posizione_interruttore_primo_alzamento),
    P("interruttore accensione", posizione_interruttore_accensione),
    P("interruttore spegnimento", posizione_interruttore_spegnimento),
    P("monitor sx", posizione_monitor_sx),
    P("monitor dx", posizione_monitor_dx),
    P("casella attivazione 1", posizioni_casella_attivazione[1]),
    P("casella attivazione 2", posizioni_casella_attivazione[2]),
    P("casella attivazione 3", posizioni_casella_attivazione[3]),
    P("casella attivazione 4", posizioni_casella_attivazione[4]),
    P("ridisegna segnale", posizione_ridisegna_segnale),
};
#undef P
#undef XY
// With the 10 brake-to-pantograph keys, the 4 door buttons and the 11 cab-signal keys, 72.
static_assert(std::size(cabina_taf_1) + std::size(cabina_taf_2) + std::size(cabina_taf_3) == 72 - 10 - 4 - 11);

// --- sprite cache ----------------------------------------------------------------------------

// A desk bitmap of 800 × 600 at 32 bits is under 2 MB; a file 16 times that is no desk bitmap.
constexpr long long massimo_byte_bitmap = 32ll << 20;

// Creates the slot on first use, so callers can take a reference to any number without preparing
// it.
PictureBox& slot(int n) {
  auto& sprite = Form2.Picture13;
  if (!sprite.esiste(n)) sprite.Load(n);
  return sprite(n);
}

std::string percorso_bitmap(const std::string& nome) { return percorso_programma + "\\taf\\bmp\\" + nome; }

// Loads one bitmap through `carica`; false after the fatal report when it is missing or unreadable.
template <class Carica>
bool leggi_bitmap(const std::string& nome, Carica carica) {
  // The Windows form of the path goes into the error report, the native one is used to reach the
  // file.
  const std::string percorso = percorso_bitmap(nome);
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) {
    segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
    return false;
  }
  // The size is tested first, so an oversized file is rejected before the loader touches it.
  if (dimensione_file(nativo) > massimo_byte_bitmap || !carica(nativo)) {
    segnala_errore_fatale("  481\r\nimmagine non valida: " + percorso);
    return false;
  }
  return true;
}

// AutoSize is set before the load so that the slot takes the bitmap's size, which carica_elemento
// and the lever loading read back.
bool sprite(int n, const std::string& nome) {
  PictureBox& s = slot(n);
  s.AutoSize = true;
  return leggi_bitmap(nome, [&s](const std::string& nativo) { return s.LoadPicture(nativo); });
}

// Copies a piece of the bare desk into a slot, to be pasted later over whatever was painted there.
// It has to run while the desk bitmap is still unpainted.
void ritaglia(int n, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { ritaglia_da_form(slot(n), x1, y1, x2, y2); }
// The square has a side of twice the radius: 43 gives 86 px, centred on the dial's pivot.
void ritaglia_centrato(int n, const POINTAPI& p, int32_t r) { ritaglia(n, p.x - r, p.y - r, p.x + r, p.y + r); }

// A lamp or button with a lit bitmap and a patch of bare desk for its dark state. The position is
// a pointer because the layout file fills it later; a patch of -1 means that none is cut, and a
// null position is resolved in carica_elemento.
struct elemento_due_stati {
  const POINTAPI* posizione;
  const char* file;
  int sprite;
  int toppa;
};

// Some slot pairs serve several elements: 11 and 10 are used for T1, T2, CD and GS, 43 and 44 for
// the lights, lamp test and spring brake switches. Their patch is cut at one position and pasted
// at the others, so the desk background has to look the same at all of them.
const elemento_due_stati elementi_banco[] = {
    {&posizione_spia_ir_aperto, "Taf_spia_ir_aperto.bmp", 21, 22},
    {&posizione_spia_porte_chiuse, "Taf_spia_blocco_porte.bmp", 68, 69},
    {&posizione_spia_freno_a_molla, "Taf_spia_freno_a_mano.bmp", 45, 51},
    {&posizione_spia_attesa, "Taf_spia_attesa.bmp", 52, 53},
    {&posizione_spia_sospensioni, "Taf_spia_sospensioni.bmp", 49, 50},
    {nullptr, "Taf_spia_slittamento.bmp", 35, 36},
    {&posizione_spia_carrello_frenato, "Taf_spia_carrello_frenato.bmp", 72, 73},
    {&posizione_spia_fari, "Taf_spia_fari_accesi.bmp", 74, 75},
    {&posizione_fischio, "taf_fischio_on.bmp", 37, 38},
    {&posizione_tromba, "taf_tromba_on.bmp", 39, 40},
    {&posizione_sabbiere, "taf_sabbiere_on.bmp", 41, 42},
    {&posizione_pulsante_apertura_porte_sx, "taf_pulsante_apertura_porte_sx_on.bmp", 96, 97},
    {&posizione_pulsante_chiusura_porte_sx, "taf_pulsante_chiusura_porte_sx_on.bmp", 98, 99},
    {&posizione_pulsante_apertura_porte_dx, "taf_pulsante_apertura_porte_dx_on.bmp", 100, 101},
    {&posizione_pulsante_chiusura_porte_dx, "taf_pulsante_chiusura_porte_dx_on.bmp", 102, 103},
    {&posizione_rs_chiave, "taf_rs_chiave_on.bmp", 104, 105},
    {&posizione_rs_chiave, "taf_rs_chiave_supero_rosso.bmp", 106, -1},
    {&posizione_rs_riconoscimento, "taf_rs_riconoscimento_on.bmp", 107, 108},
    {&posizione_rs_prericonoscimento, "taf_rs_prericonoscimento_on.bmp", 109, 110},
    {&posizione_rs_riarmo_freno, "taf_rs_riarmo_freno_on.bmp", 111, 112},
    {&posizione_rs_spia_ripetizione_accesa, "taf_rs_spia_ripetizione_accesa_on.bmp", 113, 114},
    {&posizione_rs_spia_supero_rosso, "taf_rs_spia_supero_rosso_on.bmp", 115, 116},
    {&posizione_rs_spia_ac, "taf_rs_spia_ac.bmp", 117, 118},
    {nullptr, nullptr, 119, 120},  // the 75 lamp: bitmap and patch by the scenario
    {&posizione_rs_spia_120, "taf_rs_spia_120.bmp", 121, 122},
    {&posizione_rs_spia_180, "taf_rs_spia_180.bmp", 123, 124},
    {&posizione_rs_spia_270, "taf_rs_spia_270.bmp", 125, 126},
    {&posizione_interruttore_cc, "taf_interruttore_cc_on.bmp", 149, 150},
    {&posizione_interruttore_t1, "taf_interruttori_banco_on.bmp", 11, 10},
    {&posizione_ir_comando_chiusura, "taf_pulsante_chiusura_ir_on.bmp", 17, 18},
    {&posizione_ir_comando_apertura, "taf_pulsante_apertura_ir_on.bmp", 19, 20},
    {&posizione_chiave_banco, "taf_chiave_banco_on.bmp", 151, 152},
    {&posizione_interruttore_fari_bassi, "taf_interruttori_on.bmp", 43, 44},
};

bool carica_elemento(const elemento_due_stati& e) {
  POINTAPI p{0, 0};
  const char* file = e.file;
  // This lamp's position is kept in two arrays instead of a point, so the table cannot refer to
  // it.
  if (e.sprite == 35) p = POINTAPI{posizioni_x_antislittante[0], posizioni_y_antislittante[0]};
  else if (e.sprite == 119) {
    const bool lampeggiante = scenario.condizioni_iniziali.spia_75_lampeggiante != 0;
    file = lampeggiante ? "taf_rs_spia_75_lampeggiante.bmp" : "taf_rs_spia_75.bmp";
    p = lampeggiante ? posizione_rs_spia_75 : posizione_rs_spia_180;
  } else p = *e.posizione;
  if (!sprite(e.sprite, file)) return false;
  // Comes after the bitmap is loaded, because the patch takes its size from it.
  if (e.toppa >= 0) {
    const PictureBox& s = slot(e.sprite);
    ritaglia(e.toppa, p.x, p.y, p.x + s.larghezza(), p.y + s.altezza());
  }
  return true;
}

// Describes a sliding lever: track and knob bitmaps, their slots, the slot for the knob's mask,
// and the two globals that receive the measured travel and size.
struct leva_banco {
  const char* traccia;
  int slot_traccia;
  const char* manopola;
  int slot_manopola;
  int slot_maschera;
  double* corsa;
  POINTAPI* dimensione;
};

const leva_banco leve_banco[] = {
    {"Taf_lcm.bmp", 23, "Taf_lcm_manopola.bmp", 25, 24, &corsa_leva_coppia_manuale, &dimensione_leva_coppia_manuale},
    {"taf_lin.bmp", 133, "taf_lin_manopola.bmp", 135, 134, &corsa_leva_invertitore, &dimensione_leva_invertitore},
    {"Taf_lca.bmp", 26, "Taf_lca_manopola.bmp", 28, 27, &corsa_leva_coppia_automatica,
     &dimensione_leva_coppia_automatica},
    {"Taf_lvi.bmp", 29, "Taf_lvi_manopola.bmp", 31, 30, &corsa_leva_velocita, &dimensione_leva_velocita},
};

}  // namespace

int32_t taf_corsa_leva(int32_t altezza_traccia, int32_t altezza_manopola) {
  // The knob's top edge moves over the track height less the knob height: a 120 px track with a 20
  // px knob gives 100.
  const int32_t corsa = altezza_traccia - altezza_manopola;
  // The handlers divide by the travel: a track not taller than its knob still moves by 1 px.
  if (corsa <= 0) {
    std::fprintf(stderr, "vardomix: leva del banco TAF con corsa %d px, portata a 1\n", int(corsa));
    return 1;
  }
  return corsa;
}

namespace {

// Puts the desk bitmap on the form first, since the patches below are cut from it. It stops at the
// first bitmap that fails, which has been reported by then, and leaves the later slots unfilled.
bool carica_tutto() {
  Form1_t& f = Form1;
  posiziona_finestra_scena(posizione_finestra_esterna, 0);
  const char* file_banco = layout_banco_completo != 0 ? "Taf_cabina.bmp" : "Taf_banco_cabina.bmp";
  if (!leggi_bitmap(file_banco, [&](const std::string& nativo) { return f.LoadPicture(nativo); })) return false;

  const int larghezza_vista = f.Picture2.Width();
  PictureBox& finestra = slot(9);
  finestra.Width(larghezza_vista);
  finestra.Height(altezza_scena);
  // Keeps the strip of the desk that frames the outside view. Together with its mask in slot 8 it
  // is laid over the scene by taf_sovrapponi_cabina.
  risultato_api = BitBlt(&finestra, 0, 0, larghezza_vista, altezza_scena, &f, posizione_finestra_esterna, 0, SRCCOPY);
  crea_maschera(finestra, slot(8));

  // A patch must cover whatever is drawn on its dial: the needles here reach 39 px from the centre
  // and the force mark 41, within the 43 px cut.
  ritaglia_centrato(0, posizione_tachimetro, 43);
  ritaglia_centrato(34, posizione_chilonewton, 43);
  {
    const POINTAPI& p = posizione_freno_continuo;
    // The handle's arm reaches 60 px and its knob adds 8, so 68 px above and below and 70 px to
    // the right hold its swing.
    ritaglia(2, p.x, p.y - 68, p.x + 70, p.y + 68);
  }
  {
    const POINTAPI& p = posizione_freno_moderabile;
    // The arm is 50 px long and swings up to 45 degrees either way, about 35 px, and the knob adds
    // 7, which just fits in 43.
    ritaglia(4, p.x, p.y - 43, p.x + 60, p.y + 43);
  }
  // The kite needles of these two dials reach 22 px, inside the 26 px patch.
  ritaglia_centrato(7, posizione_voltmetro_linea, 26);
  ritaglia_centrato(3, posizione_amperometro_principale, 26);
  {
    const POINTAPI& p = posizione_corrente_impostata;
    ritaglia(66, p.x, p.y, p.x + 33, p.y + 13);
  }
  {
    const POINTAPI& p = posizione_velocita_impostata;
    ritaglia(67, p.x, p.y, p.x + 31, p.y + 13);
  }
  {
    const POINTAPI& p = posizione_voltmetro_linea_digitale;
    ritaglia(32, p.x, p.y, p.x + 37, p.y + 13);
  }
  ritaglia_centrato(6, posizione_manometro_serbatoi, 26);
  ritaglia_centrato(1, posizione_doppio_manometro, 33);
  ritaglia_centrato(33, posizione_manometro_cilindri, 26);
  {
    const POINTAPI& p = posizione_voltmetro_batterie;
    ritaglia(5, p.x, p.y, p.x + 17, p.y + 59);
  }

  for (const auto& e : elementi_banco)
    if (!carica_elemento(e)) return false;

  for (const auto& l : leve_banco) {
    // Track and knob must both be loaded before the mask is made and the travel is measured from
    // their heights.
    if (!sprite(l.slot_traccia, l.traccia) || !sprite(l.slot_manopola, l.manopola)) return false;
    crea_maschera(slot(l.slot_manopola), slot(l.slot_maschera));
    const PictureBox& m = slot(l.slot_manopola);
    *l.corsa = taf_corsa_leva(slot(l.slot_traccia).altezza(), m.altezza());
    *l.dimensione = POINTAPI{m.larghezza(), slot(l.slot_traccia).altezza()};
  }

  {
    const POINTAPI& p = posizione_orologio;
    ritaglia(148, p.x, p.y, p.x + 90, p.y + 20);
  }

  if (!sprite(60, "Taf_schermo_spento.bmp")) return false;
  {
    const POINTAPI& p = posizione_monitor_sx;
    // Slot 61 is the desk's own picture of the left screen, cut to the size of the dark screen in
    // slot 60. With 62 and 63 it forms the consecutive run that monitor_sx addresses as 60 plus
    // the page number.
    ritaglia(61, p.x, p.y, p.x + slot(60).larghezza(), p.y + slot(60).altezza());
  }
  if (!sprite(62, "Taf_schermo_esclusioni.bmp") || !sprite(63, "Taf_schermo_corrente.bmp") ||
      !sprite(64, "Taf_schermo_spunta_off.bmp") || !sprite(65, "Taf_schermo_spunta_on.bmp"))
    return false;
  dimensione_casella_attivazione = POINTAPI{slot(64).larghezza(), slot(64).altezza()};

  schermo_dx_assente = 0;
  // The right screen's own bitmaps are optional; whether the dark one exists selects between the
  // paged screen and the single text bitmap used in monitor_dx.
  if (esiste_file(percorso_nativo(percorso_bitmap("Taf_schermo_dx_spento.bmp")))) {
    if (!sprite(127, "Taf_schermo_dx_spento.bmp")) return false;
    if (!sprite(128, "Taf_schermo_dx_scritte_10.bmp")) return false;
    // The pages go one after another into the same slot, ending with page 1. Loading them here
    // shows a missing page at start-up, not in the middle of a run.
    for (int k = 2; k <= 9; ++k)
      if (!sprite(128, "Taf_schermo_dx_scritte_" + std::to_string(k) + ".bmp")) return false;
    if (!sprite(128, "Taf_schermo_dx_scritte_1.bmp")) return false;
  } else {
    schermo_dx_assente = 1;
    if (!sprite(127, "Taf_schermo_scritte_sequenza_accensione.bmp")) return false;
  }
  return true;
}

// --- drawing helpers -------------------------------------------------------------------------

Superficie& banco() { return e444r_banco(); }
bool sul_banco(const POINTAPI& p) { return e444r_sul_banco(p); }
// Pastes a slot at its desk position; whether the element is on the desk is tested by the callers
// that need it.
void copia(int n, int32_t x, int32_t y) { e444r_copia_sul_banco(n, x, y); }
void copia(int n, const POINTAPI& p) { e444r_copia_sul_banco(n, p.x, p.y); }

// A two-state element (rule A): redrawn only when its state moved since it was drawn.
void due_stati(const POINTAPI& p, int32_t stato, int32_t& disegnato, bool acceso, int sprite_on, int toppa) {
  // The copy is the memory of what is on screen. Resetting it to -1 elsewhere is the way to force
  // a repaint.
  if (stato == disegnato) return;
  if (sul_banco(p)) copia(acceso ? sprite_on : toppa, p);
  // Updated even when the element is not on this desk, so that the comparison settles there as
  // well.
  disegnato = stato;
}

// A powered lamp with the lamp test (rule B).
void spia(const POINTAPI& p, int32_t stato, int32_t& disegnato, bool acceso, int sprite_on, int toppa, bool alimentata) {
  if (!alimentata) {
    if (sul_banco(p)) copia(toppa, p);
    // No state is -1, so the lamp is painted again in its true state as soon as power returns.
    // While unpowered, the dark patch is pasted on every call.
    disegnato = -1;
    return;
  }
  if (interruttore_prova_lampade != 0) {
    if (sul_banco(p)) copia(sprite_on, p);
    // The lamp test lights the lamp whatever its state; the -1 brings the true state back on the
    // first call after the test ends.
    disegnato = -1;
    return;
  }
  if (stato == disegnato) return;
  if (sul_banco(p)) copia(acceso ? sprite_on : toppa, p);
  disegnato = stato;
}

// Shows the chosen page of the left screen and, on pages 2 and 3, its check boxes. Pasting a page
// wipes what was on it, so what belongs on top has to be drawn again.
void monitor_sx() {
  const POINTAPI& m = posizione_monitor_sx;
  const int32_t pagina = pagina_monitor_sx_mostrata;
  if (pagina != pagina_monitor_sx_disegnata) {
    copia(60 + pagina, m);
    if (pagina == 1) {
      // The pasted page has erased the needles and read-outs. Moving their copies away from the
      // current values makes them look changed, so they are painted again.
      tensione_voltmetro_disegnata = tensione_voltmetro + 2;
      velocita_impostata_disegnata = velocita_impostata + 2;
      tensione_voltmetro_digitale_disegnata = tensione_voltmetro_digitale + 2;
      corrente_amperometro_precedente = corrente_amperometro + 1;
      corrente_impostata_disegnata = corrente_impostata + 2;
    }
    pagina_monitor_sx_disegnata = pagina;
  }
  // Pastes the ticked or the empty box at the given position; valid indexes here are 1 to 4, as
  // filled by the layout file.
  auto casella = [](int i, bool spunta) { copia(spunta ? 65 : 64, posizioni_casella_attivazione[static_cast<size_t>(i)]); };
  if (pagina == 2) {
    casella(1, unita_motrice_1_attiva != 0);
    casella(2, unita_motrice_2_attiva != 0);
    // The box stands for the electric brake being in use, so it is ticked when the brake is not
    // excluded.
    casella(3, freno_elettrico_escluso == 0);
  }
  if (pagina == 3) {
    // Clears the four boxes before ticking the one for the set current, so a changed choice leaves
    // no old tick behind.
    for (int i = 1; i <= 4; ++i) casella(i, false);
    casella(taf_casella_corrente(corrente_impostata), true);
  }
}

// Plays the right screen's start-up between 5 and 28 s after power-on, as steps of random length.
// Outside that window or with a weak battery the step returns to 0.
void monitor_dx() {
  if (tempo_da_accensione > 5 && tempo_da_accensione < 28 && tensione_batterie > soglia_tensione_batterie) {
    tempo_passo_schermo_dx += passo_tempo;
    if (tempo_passo_schermo_dx > intervallo_passo_schermo_dx) {
      // A new random pause of up to 2.5 s is drawn at each step, so the start-up does not run at
      // an even pace.
      intervallo_passo_schermo_dx = Rnd() * 2.5;
      tempo_passo_schermo_dx = 0;
      ++passo_avvio_schermo_dx;
    }
  } else {
    passo_avvio_schermo_dx = 0;
  }
  const int32_t n = passo_avvio_schermo_dx;
  // Nothing is painted until the step changes, which also spares loading a page from disk on each
  // frame.
  if (n == passo_avvio_schermo_dx_disegnato) return;
  const POINTAPI& m = posizione_monitor_dx;
  if (schermo_dx_assente == 0) {
    if (n == 0) copia(127, m);
    else {
      // Loads the page for this step into slot 128. On failure the drawn step stays as it was, so
      // the screen is not marked as painted.
      if (!sprite(128, "Taf_schermo_dx_scritte_" + std::to_string(taf_pagina_schermo_dx(n)) + ".bmp")) return;
      copia(128, m);
    }
  } else {
    copia(60, m);
    PictureBox* testo = e444r_sprite(127);
    if (testo != nullptr) {
      // Uncovers the text from the top, 5 px per step plus 3: step 4 shows 23 px, and the height
      // never exceeds the dark screen's.
      const int32_t h = minimo(e444r_altezza_sprite(60), 5 * n + 3);
      risultato_api = BitBlt(&banco(), m.x, m.y, testo->larghezza(), h, testo, 0, 0, SRCCOPY);
    }
  }
  passo_avvio_schermo_dx_disegnato = n;
}

// Paints a lever knob at its position and returns the rows it covers, which mark where the knob
// is.
void disegna_knob(int32_t x, int32_t y0, double posizione, double corsa, int maschera, int manopola, double& disegnata,
                  int32_t& y_min, int32_t& y_max) {
  const int32_t h = e444r_altezza_sprite(maschera);
  const int32_t y = taf_y_manopola(posizione, corsa, y0);
  // A lever at 0, 0 is not on this desk and is not painted, but its copy and rows are still
  // updated.
  if (x != 0 || y0 != 0) {
    PictureBox* m = e444r_sprite(maschera);
    PictureBox* k = e444r_sprite(manopola);
    if (m != nullptr && k != nullptr) {
      // MERGEPAINT whitens the desk where the mask is black, then SRCAND puts the knob there.
      // Where the mask is white the desk shows through, provided the knob's bitmap is white
      // outside its outline.
      risultato_api = BitBlt(&banco(), x, y, m->larghezza(), h, m, 0, 0, MERGEPAINT);
      risultato_api = BitBlt(&banco(), x, y, k->larghezza(), h, k, 0, 0, SRCAND);
    }
  }
  disegnata = posizione;
  // The range starts 2 px above the knob and ends on its last row: a knob 20 px high at 100 gives
  // 98 to 119.
  y_min = y - 2;
  y_max = y + h - 1;
}

// The shape is a list of radius and angle pairs round the centre. The points go into the shared
// buffer punti_poligono, which the next polygon overwrites, so it must be drawn before another is
// built.
void poligono(const POINTAPI& c, const double (*forma)[2], int n, COLORREF bordo, COLORREF interno) {
  for (int k = 0; k < n; ++k) punti_poligono[static_cast<size_t>(k)] = e444r_punto_polare(c.x, c.y, forma[k][0], forma[k][1]);
  e444r_poligono(banco(), n, bordo, interno);
}

void lancetta_tachimetro(const POINTAPI& c, double a, COLORREF colore) {
  // A tapering needle: the tip at 39 px, two narrow shoulders at 34 and a wider base at 8 on the
  // same side of the pivot.
  const double forma[5][2] = {{39, a}, {34, a - 0.04}, {8, a - 0.17}, {8, a + 0.17}, {34, a + 0.04}};
  poligono(c, forma, 5, colore, colore);
}

void scrivi_lettura(const POINTAPI& p, int32_t larghezza, COLORREF colore, double valore) {
  Superficie& b = banco();
  b.FontName = "arial";
  b.FontSize = 8;
  b.FontBold = false;
  b.ForeColor = colore;
  // The box is 13 px high, the same as the patches cut for these read-outs, so pasting the patch
  // back removes the old number.
  rettangolo_testo = RECT{p.x, p.y, p.x + larghezza, p.y + 13};
  const std::string riga = taf_testo_lettura(valore);
  DrawTextA(&b, riga, -1, &rettangolo_testo, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// Compares with the copies that taf_disegna_orologio updates; background and digits both ask it
// and must get the same answer within a frame.
bool ora_cambiata() { return ore != ore_disegnate || minuti != minuti_disegnati || secondi != secondi_disegnati; }

}  // namespace

// --- pure rules the painters share (tested on their own) -------------------------------------

int32_t taf_y_manopola(double posizione, double corsa, int32_t y0) { return int32_t(CLng((1 - posizione) * corsa + y0)); }

// The boxes run from the highest current down: 600 is box 4, 1000 box 3, 1300 box 2, and any other
// value, 1500 included, is box 1.
int taf_casella_corrente(double corrente) {
  const int32_t c = int32_t(CLng(corrente));
  if (c == 600) return 4;
  if (c == 1000) return 3;
  if (c == 1300) return 2;
  return 1;
}

// Three steps advance the text by two pages: step 1 gives page 1, step 3 page 3 and step 13 page
// 9. From step 14 on it stays at page 10.
int32_t taf_pagina_schermo_dx(int32_t passo) { return minimo(int32_t(Int(passo / 1.5)) + 1, 10); }

// Non-negative numbers get a leading space where a minus sign would stand: 45.2 gives a space and
// 45, while -3 gives -3. This affects the centring of the read-out.
std::string taf_testo_lettura(double valore) {
  const int32_t n = int32_t(CLng(valore));
  return (n >= 0 ? " " : "") + std::to_string(n);
}

// --- loaders ---------------------------------------------------------------------------------

void taf_carica_bitmap() {
  // The result needs no handling here, since a failed load has already been reported inside.
  carica_tutto();
  Form1.Picture_comandi.Visible(false);
}

// Fills the positions used by the bitmap loading, so it has to come first. The tables are passed
// in the order their keys are tested, with the shared ones between this vehicle's own.
void taf_carica_cabina(const std::string& percorso) {
  if (!leggi_file_cabina(percorso, {cabina_taf_1, voci_cabina_freni_comandi, cabina_taf_2, voci_cabina_porte,
                                    voci_cabina_rs, cabina_taf_3}))
    segnala_errore_fatale("  20B\r\n" + testi(90));
}

// Returns the loader's outcome to the caller; a missing file is also reported here, with its path.
int32_t taf_carica_colori() {
  const std::string percorso = percorso_programma + "\\Taf\\colori_taf.txt";
  const int32_t esito = carica_colori_mezzo(percorso, {colori_taf, voci_colore_freni});
  if (esito == colori_mezzo_mancanti) {
    segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
    return esito;
  }
  return esito;
}

namespace {

// The TAF's channel-map tags in the order they are tested.
struct tabella_canali_taf {
  // The sum follows the groups filled below and comes to 97 entries. A new tag needs its place
  // added here, because voci[k++] writes by position.
  std::array<voce_canale_banco, 44 + 2 + 5 + 3 + 7 + 2 + 1 + 7 + 10 + 16> voci{};
  tabella_canali_taf() {
    size_t k = 0;
    auto canale = [&](const std::string& e, int32_t& c) {
      static std::vector<std::string> etichette;  // the tags live as long as the table
      // The table keeps pointers into these strings, so the vector must never reallocate. The
      // constructor adds 81 tags, well under the 200 reserved; beyond that number the earlier
      // pointers would dangle.
      etichette.reserve(200);
      etichette.push_back(e);
      voci[k++] = {etichette.back().c_str(), &c, nullptr, nullptr};
    };
    int32_t* ingressi[] = {&canale_i1,  &canale_i2,  &canale_i3,  &canale_i4,  &canale_i5,  &canale_i6,  &canale_i7,
                           &canale_i8,  &canale_i9,  &canale_i10, &canale_i11, &canale_i12, &canale_i13, &canale_i14,
                           &canale_i15, &canale_i16, &canale_i17, &canale_i18, &canale_i19, &canale_i20, &canale_i21,
                           &canale_i22, &canale_i23, &canale_i24, &canale_i25, &canale_i26, &canale_i27, &canale_i28,
                           &canale_i29, &canale_i30, &canale_i31, &canale_i32, &canale_i33, &canale_i34, &canale_i35,
                           &canale_i36, &canale_i37, &canale_i38, &canale_i39, &canale_i40, &canale_i41, &canale_i42,
                           &canale_i43, &canale_i44};
    // Tags count from 1 while the array counts from 0, so the first element answers to (i1).
    for (size_t n = 0; n < std::size(ingressi); ++n) canale("(i" + std::to_string(n + 1) + ")", *ingressi[n]);
    canale("(i50)", canale_taf_i50);
    canale("(i51)", canale_taf_i51);
    canale("(i60)", canale_taf_i60);
    canale("(i61)", canale_taf_i61);
    canale("(i62)", canale_taf_i62);
    canale("(i63)", canale_taf_i63);
    canale("(i64)", canale_taf_i64);
    canale("(i45)", canale_i45);
    canale("(i46)", canale_i46);
    canale("(i49)", canale_i49);
    int32_t* alti[] = {&canale_i100, &canale_i101, &canale_i102, &canale_i103, &canale_i104, &canale_i105, &canale_i106};
    // These tags count from 100, so the first element answers to (i100) and the last to (i106).
    for (size_t n = 0; n < std::size(alti); ++n) canale("(i" + std::to_string(100 + n) + ")", *alti[n]);
    canale("(i110)", canale_taf_i110);
    canale("(i111)", canale_taf_i111);
    // Here the tag's number and the variable's differ: (i112) fills canale_i47.
    canale("(i112)", canale_i47);
    canale("(p23)", canale_p23);
    canale("(p25)", canale_p25);
    canale("(p30)", canale_taf_p30);
    canale("(p21)", canale_p21);
    canale("(p28)", canale_taf_p28);
    canale("(p32)", canale_taf_p32);
    canale("(p46)", canale_p46);
    canale("(s3)", canale_s3);
    canale("(s4)", canale_s4);
    canale("(s5)", canale_s5);
    int32_t* spie[] = {&canale_s8, &canale_s9, &canale_s10, &canale_s11, &canale_s12, &canale_s13, &canale_s14};
    for (size_t n = 0; n < std::size(spie); ++n) canale("(s" + std::to_string(8 + n) + ")", *spie[n]);
    // String literals live for the whole program, so these tags are stored directly without the
    // vector.
    static const char* const media[] = {"(p1media)", "(p2media)", "(p3media)", "(p4media)",
                                        "(p5media)", "(p6media)", "(p7media)", "(p8media)"};
    static const char* const delta[] = {"(p1delta)", "(p2delta)", "(p3delta)", "(p4delta)",
                                        "(p5delta)", "(p6delta)", "(p7delta)", "(p8delta)"};
    for (size_t n = 1; n <= 8; ++n) {
      // An entry fills one of three pointers, and leggi_mappa_taf picks the target by the one that
      // is not null. The potentiometers are used from index 1.
      voci[k++] = {media[n - 1], nullptr, &potenziometri[n].campioni, nullptr};
      voci[k++] = {delta[n - 1], nullptr, nullptr, &potenziometri[n].banda_morta};
    }
  }
};

const tabella_canali_taf& canali_taf() {
  // Built on the first call and kept, so the addresses inside it stay valid for later readings.
  static const tabella_canali_taf tabella;
  return tabella;
}

// A channel value: a number, or nothing (the variable then keeps its value).
bool valore_numerico(const std::string& campo, double& valore) {
  // Accepts blanks, a sign and a decimal point before the first digit: -.5 and 12x pass, an empty
  // field or a word does not. Val would turn such a field into 0 and overwrite the variable's
  // value.
  size_t i = campo.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  if (campo[i] == '+' || campo[i] == '-') ++i;
  if (i < campo.size() && campo[i] == '.') ++i;
  if (i >= campo.size() || campo[i] < '0' || campo[i] > '9') return false;
  valore = Val(campo);
  return true;
}

int32_t intero_saturato(double v, double minimo_ammesso, double massimo_ammesso) {
  // Limits the value before converting it, so that a large number in the file cannot overflow the
  // integer: 40000 with the 16-bit limits becomes 32767.
  return int32_t(CLng(massimo(minimo(v, massimo_ammesso), minimo_ammesso)));
}

// The channel map by the shared format, each tag taking the field after it.
bool leggi_mappa_taf(const std::string& percorso) {
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) return false;
  auto lettore = LettoreCampi::da_file(nativo, size_t(1) << 20);
  if (!lettore) return false;
  LettoreCampi& l = *lettore;
  while (!l.fine()) {
    std::string campo;
    l.leggi(campo);
    std::string testo = campo;
    // Tags are stored in lower case, so folding the field's plain letters makes (I5) match (i5).
    for (char& c : testo)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const voce_canale_banco& v : canali_taf().voci) {
      // The tag may stand anywhere in the field, and its brackets keep (i1) from matching inside
      // (i10).
      if (testo.find(v.etichetta) == std::string::npos) continue;
      std::string valore;
      // The field after the tag is consumed even if it proves not to be a number. The search goes
      // on after a match, so a field with two tags takes the next two fields, in table order.
      l.leggi(valore);
      double n = 0;
      if (!valore_numerico(valore, n)) continue;
      if (v.canale != nullptr) *v.canale = intero_saturato(n, -2147483648.0, 2147483647.0);
      else if (v.campioni != nullptr) *v.campioni = static_cast<int16_t>(intero_saturato(n, -32768, 32767));
      else if (v.banda_morta != nullptr) *v.banda_morta = intero_saturato(n, -2147483648.0, 2147483647.0);
    }
  }
  return true;
}

}  // namespace

void taf_carica_scheda_banco() {
  const std::string mappa = percorso_programma + "\\taf\\banco_taf_scheda.txt";
  const std::string taratura = percorso_programma + "\\taf\\banco_taf_scheda_potenziometri.dat";
  // Stored before anything can fail, so the calibration's path is known even when loading stops
  // early.
  file_taratura_banco = taratura;
  if (!leggi_mappa_taf(mappa)) {
    segnala_errore_fatale("B6: non trovato il file " + mappa);
    return;
  }
  for (size_t n = 1; n <= 8; ++n) {
    int16_t& c = potenziometri[n].campioni;
    // Keeps the sample count between 1 and 20 whatever the map says: 0 becomes 1 and 50 becomes
    // 20.
    c = c < 1 ? int16_t{1} : (c > 20 ? int16_t{20} : c);
  }
  // A calibration cut short is no calibration: the levers would read through half a table.
  if (leggi_taratura_banco(taratura) != taratura_letta) {
    segnala_errore_fatale("B6: non trovato il file " + taratura);
    return;
  }
  // Multiplied in 64 bits so that a large delay cannot overflow; the text gets a leading space
  // unless it is negative, as taf_testo_lettura does.
  const int64_t ritardo = int64_t{ritardo_spegnimento_rs} * 10;
  Form1.Text4.Text((ritardo < 0 ? "" : " ") + std::to_string(ritardo));
}

// --- lamps, switches, monitors ---------------------------------------------------------------

void taf_disegna_spie() {
  due_stati(posizione_tromba, pulsante_tromba, pulsante_tromba_disegnato, pulsante_tromba != 0, 39, 40);
  due_stati(posizione_sabbiere, sabbiere, sabbiere_disegnato, sabbiere != 0, 41, 42);
  due_stati(posizione_fischio, pulsante_fischio, pulsante_fischio_disegnato, pulsante_fischio != 0, 37, 38);
  // The opening button can be pressed by mouse or by key, with a separate copy for each. Both
  // calls paint the same spot, so the one whose state changed last in this order decides the
  // picture.
  due_stati(posizione_pulsante_apertura_porte_sx, pulsante_apertura_porte_sx_mouse, pulsante_apertura_porte_sx_mouse_disegnato,
            pulsante_apertura_porte_sx_mouse != 0, 96, 97);
  due_stati(posizione_pulsante_apertura_porte_sx, pulsante_apertura_porte_sx_tasto, pulsante_apertura_porte_sx_tasto_disegnato,
            pulsante_apertura_porte_sx_tasto != 0, 96, 97);
  due_stati(posizione_pulsante_chiusura_porte_sx, pulsante_chiusura_porte_sx, pulsante_chiusura_porte_sx_disegnato,
            pulsante_chiusura_porte_sx != 0, 98, 99);
  due_stati(posizione_pulsante_apertura_porte_dx, pulsante_apertura_porte_dx_mouse, pulsante_apertura_porte_dx_mouse_disegnato,
            pulsante_apertura_porte_dx_mouse != 0, 100, 101);
  due_stati(posizione_pulsante_apertura_porte_dx, pulsante_apertura_porte_dx_tasto, pulsante_apertura_porte_dx_tasto_disegnato,
            pulsante_apertura_porte_dx_tasto != 0, 100, 101);
  due_stati(posizione_pulsante_chiusura_porte_dx, pulsante_chiusura_porte_dx, pulsante_chiusura_porte_dx_disegnato,
            pulsante_chiusura_porte_dx != 0, 102, 103);
  due_stati(posizione_chiave_banco, chiave_banco, chiave_banco_disegnata, chiave_banco != 0, 151, 152);
  due_stati(posizione_interruttore_cc, interruttore_cc, interruttore_cc_disegnato, interruttore_cc != 0, 149, 150);
  // The four desk switches share one lit picture and one patch, pasted at different positions.
  due_stati(posizione_interruttore_t1, interruttore_t1, interruttore_t1_disegnato, interruttore_t1 != 0, 11, 10);
  due_stati(posizione_interruttore_t2, interruttore_t2, interruttore_t2_disegnato, interruttore_t2 != 0, 11, 10);
  due_stati(posizione_interruttore_cd, interruttore_cd, interruttore_cd_disegnato, interruttore_cd != 0, 11, 10);
  due_stati(posizione_interruttore_gs, interruttore_gs, interruttore_gs_disegnato, interruttore_gs != 0, 11, 10);
  due_stati(posizione_ir_comando_apertura, ir_comando_apertura, ir_comando_apertura_disegnato, ir_comando_apertura != 0,
            19, 20);
  due_stati(posizione_ir_comando_chiusura, ir_comando_chiusura, ir_comando_chiusura_disegnato, ir_comando_chiusura != 0,
            17, 18);
  due_stati(posizione_interruttore_fari_bassi, interruttore_fari_bassi, interruttore_fari_bassi_disegnato,
            interruttore_fari_bassi == 1, 43, 44);
  due_stati(posizione_interruttore_fari_alti, interruttore_fari_alti, interruttore_fari_alti_disegnato,
            interruttore_fari_alti == 1, 43, 44);
  due_stati(posizione_interruttore_prova_lampade, interruttore_prova_lampade, interruttore_prova_lampade_disegnato,
            interruttore_prova_lampade == 1, 43, 44);
  due_stati(posizione_interruttore_freno_a_molla, interruttore_freno_a_molla, interruttore_freno_a_molla_disegnato,
            interruttore_freno_a_molla == 1, 43, 44);
  // The battery state has no picture among these elements; its copy is still brought up to date
  // with the others.
  batterie_inserite_disegnate = batterie_inserite;
  // The door sounds of the frame have compared the buttons with these copies already.
  pulsante_apertura_porte_sx_disegnato = pulsante_apertura_porte_sx;
  pulsante_apertura_porte_dx_disegnato = pulsante_apertura_porte_dx;

  const bool batteria = tensione_batterie >= soglia_tensione_batterie;
  // A lamp works once the battery is strong enough and the given seconds have passed since
  // power-on, so the lamps come alive in turn: 2 s for the wait lamp, 9 for the breaker, 18 for
  // the brakes.
  auto dopo = [batteria](double s) { return batteria && taf_spia_alimentata(tempo_da_accensione, s); };
  // The lamp signals an open breaker, so it is lit when the state is not 1, the reverse of most
  // lamps here.
  spia(posizione_spia_ir_aperto, ir_chiuso, ir_chiuso_disegnato, ir_chiuso != 1, 21, 22, dopo(9));
  // Timed by the monitor time, which taf_accensione_interruttore can start below zero, so this
  // lamp may wake much later than the others.
  spia(posizione_spia_porte_chiuse, porte_chiuse, porte_chiuse_disegnato, porte_chiuse != 0, 68, 69,
       batteria && taf_spia_alimentata(tempo_accensione_monitor, 20));
  spia(posizione_spia_freno_a_molla, spia_freno_a_molla, spia_freno_a_molla_disegnata, spia_freno_a_molla == 1, 45, 51, dopo(18));
  spia(posizione_spia_attesa, sequenza_accensione, sequenza_accensione_disegnata, sequenza_accensione == 1, 52, 53, dopo(2));
  spia(posizione_spia_sospensioni, sospensioni_alimentate, spia_sospensioni_disegnata, sospensioni_alimentate != 0, 49, 50, dopo(9));
  // The slip lamp needs the battery but no delay after power-on.
  spia(POINTAPI{posizioni_x_antislittante[0], posizioni_y_antislittante[0]}, assi_slittanti[0], spie_slittamento_disegnate[0],
       assi_slittanti[0] != 0, 35, 36, batteria);
  {
    // The braked-bogie lamp is on the desk by its x alone.
    POINTAPI p = posizione_spia_carrello_frenato;
    if (p.x == 0) p.y = 0;
    spia(p, spia_carrello_frenato, spia_carrello_frenato_disegnata, spia_carrello_frenato != 0, 72, 73, dopo(18));
  }
  // One lamp serves both beams, so switching from low to high leaves the combined state at 1 and
  // causes no repaint.
  const int32_t fari = interruttore_fari_bassi == 1 || interruttore_fari_alti == 1 ? 1 : 0;
  spia(posizione_spia_fari, fari, spia_faro_disegnata, fari != 0, 74, 75, dopo(11));

  monitor_sx();
  monitor_dx();
}

void taf_ridisegna_spia_slittamento() {
  ridisegna_spie_come_disegnate(
      {{&spie_slittamento_disegnate[0], posizioni_x_antislittante[0], posizioni_y_antislittante[0], 35, 36}});
}

// The threshold itself counts as powered: a lamp set for 9 s is on at exactly 9.
bool taf_spia_alimentata(double tempo, double soglia) { return tempo >= soglia; }

// --- further-controls panel ------------------------------------------------------------------

bool taf_pannello_visibile() { return Form1.Picture_comandi.Visible(); }
void taf_pannello_visibile_imposta(bool visibile) { Form1.Picture_comandi.Visible(visibile); }

// Acts as a toggle: a visible panel is hidden, a hidden one is loaded afresh, placed and painted.
void taf_mostra_altri_comandi() {
  Form1_t& f = Form1;
  if (taf_pannello_visibile()) {
    taf_pannello_visibile_imposta(false);
    return;
  }
  PictureBox& pannello = f.Picture_comandi;
  pannello.AutoSize = true;
  if (!leggi_bitmap("taf_altri_comandi.bmp", [&](const std::string& n) { return pannello.LoadPicture(n); })) return;
  pannello.Top(0);
  // Places the panel so that its right edge is at 797 px, whatever the bitmap's width.
  pannello.Left(797 - pannello.larghezza());
  struct voce {
    int sprite;
    const char* file;
    int toppa;
    const POINTAPI* p;
  };
  const voce voci[] = {{47, "taf_bipolare_on.bmp", 48, &posizione_bipolare},
                       {54, "taf_batterie_spegnimento_on.bmp", 55, &posizione_interruttore_spegnimento},
                       {56, "taf_batterie_accensione_on.bmp", 57, &posizione_interruttore_accensione},
                       {58, "taf_compressore_pa_on.bmp", 59, &posizione_interruttore_primo_alzamento}};
  for (const voce& v : voci) {
    // A missing bitmap ends the opening here, and the panel stays hidden.
    if (!sprite(v.sprite, v.file)) return;
    PictureBox& t = slot(v.toppa);
    const PictureBox& s = slot(v.sprite);
    t.Width(s.larghezza());
    t.Height(s.altezza());
    // The patches are cut from the freshly loaded panel, so this must come before any lit button
    // is painted on it. The positions are relative to the panel, not to the desk.
    risultato_api = BitBlt(&t, 0, 0, s.larghezza(), s.altezza(), &pannello, v.p->x, v.p->y, SRCCOPY);
  }
  taf_pannello_visibile_imposta(true);
  // The -1 makes these elements differ from their copies, so they are painted on the new panel.
  // The panel is made visible first because the painter returns early while it is hidden.
  interruttore_bipolare_disegnato = interruttore_spegnimento_disegnato = pulsante_primo_alzamento_disegnato = -1;
  taf_disegna_altri_comandi();
}

void taf_disegna_altri_comandi() {
  if (!taf_pannello_visibile()) {
    // With the panel hidden, the copy simply follows the switch, so a change made meanwhile is not
    // left pending.
    interruttore_bipolare_disegnato = interruttore_bipolare;
    return;
  }
  PictureBox& pannello = Form1.Picture_comandi;
  auto elemento = [&](int32_t stato, int32_t& disegnato, int sprite_on, int toppa, const POINTAPI& p) {
    // Here a state of exactly 1 shows the lit picture; other values show the patch.
    if (stato != disegnato) e444r_copia_sprite(pannello, stato == 1 ? sprite_on : toppa, p.x, p.y);
    disegnato = stato;
  };
  elemento(interruttore_bipolare, interruttore_bipolare_disegnato, 47, 48, posizione_bipolare);
  elemento(interruttore_spegnimento, interruttore_spegnimento_disegnato, 54, 55, posizione_interruttore_spegnimento);
  elemento(interruttore_accensione, interruttore_accensione_disegnato, 56, 57, posizione_interruttore_accensione);
  elemento(pulsante_primo_alzamento_premuto, pulsante_primo_alzamento_disegnato, 58, 59,
           posizione_interruttore_primo_alzamento);
}

void taf_clic_altri_comandi(float x, float y) {
  // Panel pixels; a push button answers within 2 px round its picture.
  auto su = [x, y](const POINTAPI& p, int sprite_slot) {
    // The hit area takes its size from the lit bitmap, so the panel's bitmaps must have been
    // loaded before clicks are tested.
    const int32_t w = e444r_larghezza_sprite(sprite_slot), h = e444r_altezza_sprite(sprite_slot);
    return p.x - 2 < x && x < p.x + w + 2 && p.y - 2 < y && y < p.y + h + 2;
  };
  // The bipolar switch flips on each press, while the buttons below are set to 1 and are not
  // released here.
  if (taf_bipolare_colpito(x, y, posizione_bipolare, e444r_larghezza_sprite(47), e444r_altezza_sprite(47)))
    interruttore_bipolare = interruttore_bipolare == 0 ? 1 : 0;
  if (su(posizione_interruttore_spegnimento, 54)) interruttore_spegnimento = 1;
  if (su(posizione_interruttore_accensione, 56)) interruttore_accensione = 1;
  // As its key does: the push button pressed, and the compressor switched on.
  if (su(posizione_interruttore_primo_alzamento, 58)) pulsante_primo_alzamento_premuto = interruttore_primo_alzamento = 1;
}

// The bipolar switch's lever swings about its plate: a press up to 20 px beside it or above it
// still takes it, one more than 2 px below it does not.
bool taf_bipolare_colpito(float x, float y, const POINTAPI& p, int32_t w, int32_t h) {
  // With a 30 px wide plate at x 100, presses between 80 and 150 count, both ends excluded.
  return p.x - 20 < x && x < p.x + w + 20 && p.y - 20 < y && y < p.y + h + 2;
}

// --- cab signalling --------------------------------------------------------------------------

namespace {

// The lamp of a code and its lit and dark sprites; nothing for a code without a lamp.
struct lampada_codice {
  const POINTAPI* p;
  int acceso, spento;
};
// On false the output is left untouched, so callers must test the result before using it. The code
// -2 of a switched-off system has no lamp.
bool lampada_del_codice(int32_t codice, lampada_codice& l) {
  switch (codice) {
    case 0: l = {&posizione_rs_spia_ac, 117, 118}; return true;
    case 75: l = {&posizione_rs_spia_75, 119, 120}; return true;
    case 120: l = {&posizione_rs_spia_120, 121, 122}; return true;
    case 180: l = {&posizione_rs_spia_180, 123, 124}; return true;
    case 270: l = {&posizione_rs_spia_270, 125, 126}; return true;
    default: return false;
  }
}

}  // namespace

// The cycle lasts 14 tenths of a second, lit for the tenths 0 to 7 and dark for 8 to 13. It
// depends on the time of day alone, so no blink state has to be kept.
bool taf_75_acceso(double ora_del_giorno) { return static_cast<int64_t>(std::floor(ora_del_giorno * 10)) % 14 <= 7; }

void taf_disegna_rs() {
  const int32_t modo = scenario.condizioni_iniziali.stato_rs;
  // The key's position tells whether this desk has cab signalling. Without it nothing is painted,
  // but the states and copies below are still maintained.
  const bool presente = sul_banco(posizione_rs_chiave);
  if (rs_attiva == 0) {
    // Going to -2 makes the code differ from the one shown, so the lamp still lit is put out by
    // the block below.
    codice_rs = -2;
    rs_spia_prericonoscimento = 0;
    rs_spia_riconoscimento = 0;
    rs_spia_riarmo_freno = 0;
  }
  if (codice_rs_visualizzato != codice_rs) {
    // Records where the code changed and what it was before; this must happen before
    // codice_rs_visualizzato is overwritten at the end.
    posizione_cambio_codice_rs = posizione_treno;
    codice_rs_limite = codice_rs_visualizzato;
    lampada_codice l{};
    // The old lamp goes dark before the new one is lit; a code without a lamp skips its half.
    if (presente && lampada_del_codice(codice_rs_visualizzato, l)) copia(l.spento, *l.p);
    if (presente && lampada_del_codice(codice_rs, l)) copia(l.acceso, *l.p);
  }
  if (presente && scenario.condizioni_iniziali.spia_75_lampeggiante != 0 && codice_rs == 75)
    copia(taf_75_acceso(Timer()) ? 119 : 120, posizione_rs_spia_75);
  if (modo != rs_modo_disegnato) {
    // Mode 0 shows the patch 105, mode 1 the turned key 104 and other modes 106, which has no
    // patch of its own because it covers the same spot.
    if (presente) copia(modo == 0 ? 105 : (modo == 1 ? 104 : 106), posizione_rs_chiave);
    // Turning the key from 0 to 1 with the system on starts the initial discharge. A drawn mode of
    // -1, as left at the start of a run, does not trigger it.
    if (rs_attiva == 1 && modo == 1 && rs_modo_disegnato == 0) {
      rs_scarica_iniziale = 1;
      evento_rs_registrazione = 1;
    }
    rs_modo_disegnato = modo;
  }
  rs_spia_ripetizione_accesa = rs_attiva == 1 && modo > 0 ? 1 : 0;
  // Builds on the line above: the lamp needs the system on and mode 2.
  rs_spia_supero_rosso = rs_spia_ripetizione_accesa == 1 && modo == 2 ? 1 : 0;
  // The copy is updated even on a desk without the lamps, so the later comparisons stay settled.
  auto lampada = [presente](const POINTAPI& p, int32_t stato, int32_t& disegnata, int on, int off) {
    if (stato != disegnata && presente) copia(stato != 0 ? on : off, p);
    disegnata = stato;
  };
  lampada(posizione_rs_spia_ripetizione_accesa, rs_spia_ripetizione_accesa, rs_spia_ripetizione_accesa_disegnata, 113, 114);
  lampada(posizione_rs_spia_supero_rosso, rs_spia_supero_rosso, rs_spia_supero_rosso_disegnata, 115, 116);
  lampada(posizione_rs_riconoscimento, rs_spia_riconoscimento, rs_spia_riconoscimento_disegnata, 107, 108);
  lampada(posizione_rs_prericonoscimento, rs_spia_prericonoscimento, rs_spia_prericonoscimento_disegnata, 109, 110);
  lampada(posizione_rs_riarmo_freno, rs_spia_riarmo_freno, rs_spia_riarmo_freno_disegnata, 111, 112);
  codice_rs_visualizzato = codice_rs;
}

void taf_azzera_rs(int32_t cancella) {
  // The shared reset takes the painting as a callback, because the positions and dark patches
  // belong to this desk. The patches have the even slot numbers from 108 to 126 that match the
  // lamps.
  azzera_ripetizione_cabina(cancella, [] {
    copia(118, posizione_rs_spia_ac);
    copia(120, posizione_rs_spia_75);
    copia(122, posizione_rs_spia_120);
    copia(124, posizione_rs_spia_180);
    copia(126, posizione_rs_spia_270);
    copia(114, posizione_rs_spia_ripetizione_accesa);
    copia(116, posizione_rs_spia_supero_rosso);
    copia(108, posizione_rs_riconoscimento);
    copia(110, posizione_rs_prericonoscimento);
    copia(112, posizione_rs_riarmo_freno);
    // Both lamps have just been painted dark, so their copies are set to 0 to agree with the
    // screen.
    rs_spia_ripetizione_accesa_disegnata = rs_spia_supero_rosso_disegnata = 0;
  });
}

// --- clock -----------------------------------------------------------------------------------

void taf_sfondo_orologio() {
  // Must run before taf_disegna_orologio in the same frame: once the digits are drawn the copies
  // match, and the old digits would no longer be wiped.
  if (ora_cambiata()) copia(148, posizione_orologio);
}

void taf_disegna_orologio() {
  if (!ora_cambiata()) return;
  Superficie& b = banco();
  b.FontName = "arial";
  b.FontSize = 12;
  b.FontBold = true;
  b.ForeColor = colore_orologio_cifre.rgb;
  const POINTAPI& o = posizione_orologio;
  // Writes one part of the time centred between two offsets from the clock's left edge, inside the
  // 90 by 20 px patch.
  auto scrivi = [&](const std::string& t, int32_t da, int32_t a) {
    testo_disegno = t;
    rettangolo_testo = RECT{o.x + da, o.y, o.x + a, o.y + 20};
    DrawTextA(&b, testo_disegno, -1, &rettangolo_testo, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  };
  scrivi(due_cifre(secondi), 70, 90);
  scrivi(due_cifre(minuti), 35, 55);
  scrivi(due_cifre(ore), 0, 20);
  // The colons are centred at 62 and 26 px, between the digit boxes that end at 55 and 20.
  scrivi(":", 52, 72);
  scrivi(":", 16, 36);
  // Updated last, since ora_cambiata reads these copies to decide whether there is anything to
  // draw.
  ore_disegnate = ore;
  minuti_disegnati = minuti;
  secondi_disegnati = secondi;
}

// --- needles, handles, read-outs ---------------------------------------------------------------

void taf_lancetta_tachimetro() {
  // The absolute value makes the needle read the same in both directions, while the copy keeps the
  // sign.
  lancetta_tachimetro(posizione_tachimetro, scale_taf_ale642::taf_tachimetro.angolo(std::abs(velocita_treno)),
                      colore_tachimetro_lancetta.rgb);
  velocita_disegnata = velocita_treno;
}

void taf_lancetta_chilonewton() {
  const POINTAPI& c = posizione_chilonewton;
  const auto& scala = scale_taf_ale642::taf_chilonewton;
  const double s = scala.angolo(forza_trazione_totale);
  // A small arrow at the rim, from 37 to 41 px, marks forza_trazione_totale; the needle drawn
  // after it shows the sum of the two units on the same scale.
  const double segno[4][2] = {{37, s}, {41, s + 0.08}, {41, s}, {41, s - 0.08}};
  const COLORREF impostata = colore_chilonewton_forza_impostata.rgb;
  poligono(c, segno, 4, impostata, impostata);
  forza_trazione_totale_disegnata = forza_trazione_totale;
  const double obiettivo = forza_trazione_unita_1 + forza_trazione_unita_2;
  // The needle trails the real force, moving at 60000 per second while it is more than 20000 away
  // and at 30000 when closer.
  const double rapidita = std::abs(forza_trazione_mostrata - obiettivo) <= 20000 ? 30000 : 60000;
  forza_trazione_mostrata = avvicina_valore(forza_trazione_mostrata, obiettivo, rapidita);
  lancetta_tachimetro(c, scala.angolo(forza_trazione_mostrata), colore_chilonewton_lancetta.rgb);
  // The copy holds the value shown and not the force itself, because the needle goes on moving
  // after the force has settled.
  forza_trazione_unita_disegnata = forza_trazione_mostrata;
}

namespace {

// The needle of the two monitor dials: an outlined kite through the centre, tip at 22 and
// tail at 7.
void lancetta_aquilone(const POINTAPI& c, double a, COLORREF colore) {
  // The first point is repeated at the end because Polyline does not close its outline. The angle
  // 3.1415 places the tail opposite the tip.
  const double forma[5][2] = {{22, a}, {2.5, a - 0.8}, {7, a + 3.1415}, {2.5, a + 0.8}, {22, a}};
  for (size_t k = 0; k < 5; ++k) punti_poligono[k] = e444r_punto_polare(c.x, c.y, forma[k][0], forma[k][1]);
  banco().ForeColor = colore;
  Polyline(&banco(), std::span<const POINTAPI>(punti_poligono), 5);
}

}  // namespace

void taf_lancetta_amperometro_linea() {
  // The current of the auxiliary services is taken off before reading the scale, but the copy
  // keeps the whole current.
  const double a = scale_taf_ale642::taf_amperometro_linea.angolo(corrente_amperometro - corrente_servizi_ausiliari);
  lancetta_aquilone(posizione_amperometro_principale, a, colore_amperometro_linea_lancetta.rgb);
  corrente_amperometro_precedente = corrente_amperometro;
}

void taf_lancetta_voltmetro_linea() {
  // The copy is set here, at the drawing, so monitor_sx can force a repaint by moving it away.
  tensione_voltmetro_disegnata = tensione_voltmetro;
  lancetta_aquilone(posizione_voltmetro_linea, scale_taf_ale642::taf_voltmetro_linea.angolo(tensione_voltmetro),
                    colore_voltmetro_linea_lancetta.rgb);
}

void taf_lancetta_cilindri() {
  const POINTAPI& c = posizione_manometro_cilindri;
  auto angolo = [](double p) { return scale_taf_ale642::manometro_cilindri.angolo(p); };
  pressione_manometro_cilindri_disegnata = pressione_manometro_cilindri;
  double t = angolo(pressione_manometro_cilindri);
  // The needle's tail is a wide body behind the pivot: angles near 3 radians lie almost opposite
  // the tip.
  const double prima[7][2] = {{23, t}, {14, t - 0.065}, {5, t - 2.8}, {8, t - 3.045}, {8, t + 3.045}, {5, t + 2.8}, {14, t + 0.065}};
  const COLORREF c1 = colore_manometro_lancetta_cilindri_freno_1.rgb, c2 = colore_manometro_lancetta_cilindri_freno_2.rgb;
  poligono(c, prima, 7, c1, c1);
  pressione_manometro_cilindri_2_disegnata = pressione_manometro_cilindri_2;
  t = angolo(pressione_manometro_cilindri_2);
  // The second needle is drawn last and slightly narrower, so with equal pressures the edge of the
  // first still shows round it.
  const double seconda[7][2] = {{23, t}, {14, t - 0.05}, {4, t - 2.8}, {6, t - 3.045}, {6, t + 3.045}, {4, t + 2.8}, {14, t + 0.05}};
  poligono(c, seconda, 7, c2, c2);
}

void taf_lancetta_voltmetro_batterie() {
  tensione_batterie_disegnata = tensione_batterie;
  // Limits the reading to 0 to 30 so that the bar stays on its scale; the copy above keeps the
  // real voltage.
  const double v = massimo(minimo(tensione_batterie, 30.0), 0.0);
  const POINTAPI& p = posizione_voltmetro_batterie;
  const int32_t x0 = p.x + 1, y0 = int32_t(CLng(p.y + scale_taf_ale642::taf_voltmetro_batterie.riga(v)));
  // Traces a closed bar 14 px wide and 2 px high, ending on its first point because Polyline does
  // not close the outline.
  punti_poligono[0] = POINTAPI{x0, y0};
  punti_poligono[1] = POINTAPI{x0 + 13, y0};
  punti_poligono[2] = POINTAPI{x0 + 13, y0 - 1};
  punti_poligono[3] = POINTAPI{x0, y0 - 1};
  punti_poligono[4] = POINTAPI{x0, y0};
  banco().ForeColor = colore_voltmetro_batterie_lancetta.rgb;
  Polyline(&banco(), std::span<const POINTAPI>(punti_poligono), 5);
}

namespace {

// A brake handle: the arm from radius `r0` by the pivot to the knob at radius `r`, the knob a
// 12-gon.
void maniglia(const POINTAPI& c, double a, double r0, double r, double r_manopola, COLORREF leva_bordo,
              COLORREF leva_interno, COLORREF manopola_bordo, COLORREF manopola_interno, int32_t& kx, int32_t& ky) {
  // The arm is wide at the pivot and narrow at the knob: 0.25 radians either side at the inner
  // radius, 0.03 at the outer one.
  const double leva[4][2] = {{r0, a + 0.25}, {r0, a - 0.25}, {r, a - 0.03}, {r, a + 0.03}};
  if (sul_banco(c)) poligono(c, leva, 4, leva_bordo, leva_interno);
  const POINTAPI k = e444r_punto_polare(c.x, c.y, r, a);
  // The knob's centre is handed back to the caller as the handle's position, also when the handle
  // is not on this desk and nothing is painted.
  kx = k.x;
  ky = k.y;
  double b = 0;
  // Twelve steps of 0.5236 radians make a full turn.
  for (size_t i = 0; i < 12; ++i, b += 0.5236) punti_poligono[i] = e444r_punto_polare(kx, ky, r_manopola, b);
  if (sul_banco(c)) e444r_poligono(banco(), 12, manopola_bordo, manopola_interno);
}

}  // namespace

void taf_disegna_freno_continuo() {
  // The handle follows the pressure set by the brake valve: 5 bar gives 0.99 radians, below the
  // horizontal, and 3.5 bar gives -0.435, above it.
  const double a = 0.95 * pressione_rubinetto_freno - 3.76;
  pressione_rubinetto_freno_disegnata = pressione_rubinetto_freno;
  maniglia(posizione_freno_continuo, a, 15, 60, 8, colore_freno_continuo_leva_bordo.rgb, colore_freno_continuo_leva_interno.rgb,
           colore_freno_continuo_manopola_bordo.rgb, colore_freno_continuo_manopola_interno.rgb, leva_freno_continuo_x,
           leva_freno_continuo_y);
}

// The stroke is symmetrical: at 0 the angle is 0.785 and at the full 1.08 it is -0.785. The patch
// height of 43 px either side relies on this.
void taf_disegna_freno_moderabile() {
  // Released 45° below the horizontal; applying swings it up, the way its drag and click go.
  const double a = 0.785 - 1.454 * leva_freno_moderabile;
  leva_freno_moderabile_disegnata = leva_freno_moderabile;
  maniglia(posizione_freno_moderabile, a, 12, 50, 7, colore_freno_moderabile_leva_bordo.rgb,
           colore_freno_moderabile_leva_interno.rgb, colore_freno_moderabile_manopola_bordo.rgb,
           colore_freno_moderabile_manopola_interno.rgb, leva_freno_moderabile_x, leva_freno_moderabile_y);
}

void taf_scrivi_corrente_impostata() {
  // The screen shows half of the set current: 600 reads 300. The copy keeps the full value for the
  // comparison.
  scrivi_lettura(posizione_corrente_impostata, 33, colore_corrente_impostata.rgb, corrente_impostata / 2);
  corrente_impostata_disegnata = corrente_impostata;
}
void taf_scrivi_velocita_impostata() {
  // The width matches the 31 px patch cut for this read-out.
  scrivi_lettura(posizione_velocita_impostata, 31, colore_velocita_impostata.rgb, velocita_impostata);
  velocita_impostata_disegnata = velocita_impostata;
}
void taf_scrivi_voltmetro_linea() {
  scrivi_lettura(posizione_voltmetro_linea_digitale, 37, colore_voltmetro_linea_digitale.rgb, tensione_voltmetro_digitale);
  tensione_voltmetro_digitale_disegnata = tensione_voltmetro_digitale;
}

void taf_disegna_leva_coppia_manuale() {
  // Slots 24 and 25 are the mask and knob loaded for this lever in leve_banco; the same pairing
  // applies to the other three levers below.
  disegna_knob(leva_coppia_manuale_x, leva_coppia_manuale_y, leva_coppia_manuale, corsa_leva_coppia_manuale, 24, 25,
               leva_coppia_manuale_disegnata, leva_coppia_manuale_y_min, leva_coppia_manuale_y_max);
}
void taf_disegna_leva_coppia_automatica() {
  disegna_knob(leva_coppia_automatica_x, leva_coppia_automatica_y, leva_coppia_automatica, corsa_leva_coppia_automatica,
               27, 28, leva_coppia_automatica_disegnata, leva_coppia_automatica_y_min, leva_coppia_automatica_y_max);
}
void taf_disegna_leva_velocita() {
  disegna_knob(leva_velocita_x, leva_velocita_y, leva_velocita, corsa_leva_velocita, 30, 31, leva_velocita_disegnata,
               leva_velocita_y_min, leva_velocita_y_max);
}
void taf_disegna_leva_invertitore() {
  // The reverser uses the same vertical travel as the other levers, with its three positions at 0,
  // 0.5 and 1.
  disegna_knob(leva_invertitore_x, leva_invertitore_y, leva_invertitore, corsa_leva_invertitore, 134, 135,
               leva_invertitore_disegnata, leva_invertitore_y_min, leva_invertitore_y_max);
}

// Lets other modules paste a patch to wipe a dial or handle before it is drawn again.
void taf_copia_sfondo(int n, int32_t x, int32_t y) { copia(n, x, y); }
void taf_copia_sfondo_centrata(int n, int32_t x, int32_t y) { e444r_copia_centrata(n, x, y); }

// Lays the cab's window frame over the finished scene, so it must run after the scene has been
// drawn on Picture2. It does nothing until slots 8 and 9 have been loaded.
void taf_sovrapponi_cabina() {
  PictureBox* maschera = e444r_sprite(8);
  PictureBox* finestra = e444r_sprite(9);
  if (maschera == nullptr || finestra == nullptr) return;
  Superficie& scena = Form1.Picture2;
  // The mask whitens the scene under the frame and SRCAND then fills in the frame, leaving the
  // scene visible elsewhere. Both copies use the same vertical offset, or the frame would show a
  // white edge.
  risultato_api = BitBlt(&scena, 0, scostamento_vista, maschera->larghezza(), maschera->altezza(), maschera, 0, 0, MERGEPAINT);
  risultato_api = BitBlt(&scena, 0, scostamento_vista, finestra->larghezza(), finestra->altezza(), finestra, 0, 0, SRCAND);
}

}  // namespace vardomix
