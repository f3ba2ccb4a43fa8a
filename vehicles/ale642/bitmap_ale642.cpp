// The ALe 642's desk picture and sprite slots.
#include <string>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/gdi.h"
#include "platform/numeri.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "vehicles/ale642/banco_ale642.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/stato_banco_ale642.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/stato_mezzi.h"
#include "view/maschere.h"

namespace vardomix {

namespace {

// An 800 × 600 desk at 32 bits is under 2 MB; a file 16 times that is no desk bitmap.
constexpr long long massimo_byte_bitmap = 32ll << 20;

// Makes the box the first time a number is asked for and hands back the same box after that, so
// loading order between slots is free, but a number used for two pictures would keep the later
// one. Callers hold one reference while another slot is being made, as carica_tutto does with slot
// 9 while it fills slot 8, so making a slot must not move the existing ones.
PictureBox& slot(int n) {
  auto& sprite = Form2.Picture13;
  if (!sprite.esiste(n)) sprite.Load(n);
  return sprite(n);
}

// Builds the path with backslashes, which is also the form the messages show; leggi_bitmap
// converts it before touching the disk.
std::string percorso_bitmap(const std::string& nome) { return percorso_programma + "\\642\\bmp\\" + nome; }

// Reads one bitmap; false after the fatal message when it is missing or unreadable.
template <class Carica>
bool leggi_bitmap(const std::string& nome, Carica carica) {
  // Two forms are kept: this one for the messages, the native one for the existence check, the
  // size check and the load.
  const std::string percorso = percorso_bitmap(nome);
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) {
    segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
    return false;
  }
  // The size is tested first and || stops there, so an oversized file never reaches the loader.
  // The test is strict: a file of exactly 33,554,432 bytes is still read.
  if (dimensione_file(nativo) > massimo_byte_bitmap || !carica(nativo)) {
    segnala_errore_fatale("  481\r\nimmagine non valida: " + percorso);
    return false;
  }
  return true;
}

// Carries the desk's size to each sprite load. It has to be filled after the desk picture is
// loaded: with the default 0 × 0 every sprite with a visible pixel would be refused as too large.
struct caricamento {
  int larghezza_banco = 0;
  int altezza_banco = 0;

  // A sprite larger than the desk fits no place on it.
  bool sprite(int n, const std::string& nome) {
    PictureBox& s = slot(n);
    // Set before the load so that the box follows the picture's size; carica_elemento later
    // measures this slot to know how much desk to cut.
    s.AutoSize = true;
    if (!leggi_bitmap(nome, [&s](const std::string& nativo) { return s.LoadPicture(nativo); })) return false;
    // Either side alone is enough to refuse. On an 800 × 600 desk an 800 × 600 sprite passes,
    // while one of 801 × 10 does not.
    if (s.larghezza() > larghezza_banco || s.altezza() > altezza_banco) {
      // The space after \xF9 (ù) ends the hex escape; a letter from a to f or a digit placed
      // directly there would be read as part of the character code.
      segnala_errore_fatale("  481\r\nimmagine pi\xF9 grande del banco: " + percorso_bitmap(nome));
      return false;
    }
    return true;
  }
};

// Takes two opposite corners in desk pixels, not a corner and a size, so callers add the width and
// height themselves.
void ritaglia(int n, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { ritaglia_da_form(slot(n), x1, y1, x2, y2); }
// Cuts a square of side 2r. With r = 43 around (200, 150) the corners are (157, 107) and (243,
// 193), 86 pixels each way.
void ritaglia_centrato(int n, const POINTAPI& p, int32_t r) { ritaglia(n, p.x - r, p.y - r, p.x + r, p.y + r); }

// One control with two looks: the file gives the switched-on picture, and the patch slot receives
// the piece of bare desk at the same place, which is the other look. The position is held by
// pointer and read in carica_elemento, so the cab layout must already be loaded. As 0 stands for
// no patch, slot 0 cannot be a patch here.
struct elemento_due_stati {
  int sprite;
  const char* file;
  int patch;  // 0: none
  const int32_t* x;
  const int32_t* y;
};

#define E(s, f, p, punto) elemento_due_stati{s, f, p, &(punto).x, &(punto).y}
// For positions kept in parallel x and y arrays instead of points; index 0 is the slip lamp and
// index 1 the anti-slip fault lamp, as in the layout keys.
#define EA(s, f, p, ax, ay, i) elemento_due_stati{s, f, p, &(ax)[i], &(ay)[i]}

// The sprite has to be loaded before the cut because its size sets the size of the patch. A 20 ×
// 12 sprite placed at (300, 400) gives a patch from (300, 400) to (320, 412).
bool carica_elemento(caricamento& c, const elemento_due_stati& e) {
  if (!c.sprite(e.sprite, e.file)) return false;
  const PictureBox& s = slot(e.sprite);
  if (e.patch != 0) ritaglia(e.patch, *e.x, *e.y, *e.x + s.larghezza(), *e.y + s.altezza());
  return true;
}

// Stops at the first element that fails, so a run of bad files raises one message and not one for
// each.
bool carica_tutti(caricamento& c, std::initializer_list<elemento_due_stati> elementi) {
  for (const auto& e : elementi)
    if (!carica_elemento(c, e)) return false;
  return true;
}

// Track, knob, the knob's mask and the travel. A knob not shorter than its track would give
// the mouse handlers a travel they divide by: the travel is kept at 1 pixel at least.
bool carica_leva(caricamento& c, int guida, const char* file_guida, int manopola, const char* file_manopola,
                 int maschera, double& corsa) {
  if (!c.sprite(guida, file_guida) || !c.sprite(manopola, file_manopola)) return false;
  crea_maschera(slot(manopola), slot(maschera));
  // A track of 120 pixels and a knob of 20 give a travel of 100; a knob of 130 would give -10 and
  // is raised to 1.
  corsa = std::max<double>(1, slot(guida).altezza() - slot(manopola).altezza());
  return true;
}

// The desk picture comes first because the view copy, the dials and all the patches are cut from
// it, and they must be cut while no needle, digit or lit lamp has been painted over it. Returns
// false at the first failure, leaving the later slots as they were.
bool carica_tutto() {
  Form1_t& f = Form1;
  posiziona_finestra_scena(posizione_finestra_esterna, 0);
  if (!leggi_bitmap("642_cabina.bmp", [&](const std::string& nativo) { return f.LoadPicture(nativo); }))
    return false;
  caricamento c{f.Picture().larghezza(), f.Picture().altezza()};
  const int larghezza_vista = f.Picture2.Width();

  // The desk over the view, and its mask.
  PictureBox& finestra = slot(9);
  // The box gets its size before the copy so that its surface can hold the whole view area; the
  // mask is made afterwards, from the copied pixels.
  finestra.Width(larghezza_vista);
  finestra.Height(altezza_scena);
  risultato_api = BitBlt(&finestra, 0, 0, larghezza_vista, altezza_scena, &f, posizione_finestra_esterna, 0, SRCCOPY);
  crea_maschera(finestra, slot(8));

  // The dials and handles.
  ritaglia_centrato(0, posizione_tachimetro, 43);
  {
    const POINTAPI& p = posizione_freno_continuo;
    // Not centred: the area starts at the handle's own x and runs 70 pixels to the right, with 68
    // above and below, so 70 × 136.
    ritaglia(2, p.x, p.y - 68, p.x + 70, p.y + 68);
  }
  {
    const POINTAPI& p = posizione_freno_moderabile;
    // Uneven as well: 30 pixels above the point and 38 below it, 60 wide, which makes 60 × 68.
    ritaglia(4, p.x, p.y - 30, p.x + 60, p.y + 38);
  }
  ritaglia_centrato(6, posizione_manometro_serbatoi, 26);
  ritaglia_centrato(1, posizione_doppio_manometro, 33);
  ritaglia_centrato(33, posizione_manometro_cilindri, 26);

  if (!carica_tutti(c, {E(37, "642_fischio_on.bmp", 38, posizione_fischio),
                        E(39, "642_tromba_on.bmp", 40, posizione_tromba)}))
    return false;
  // The meter faces and the selector pictures are shown whole.
  for (const auto& [n, nome] : {std::pair{7, "642_voltmetro_linea.bmp"}, std::pair{3, "642_amperometro_totale.bmp"},
                                std::pair{32, "642_amperometro_ramo.bmp"},
                                std::pair{5, "642_voltmetro_amperometro_batterie.bmp"},
                                std::pair{60, "642_corrente_impostata_min.bmp"},
                                std::pair{61, "642_corrente_impostata_mb.bmp"},
                                std::pair{62, "642_corrente_impostata_ma.bmp"},
                                std::pair{63, "642_corrente_impostata_max.bmp"}})
    if (!c.sprite(n, nome)) return false;
  // Slot 106 has no patch because it shares its position with slot 104, whose patch 105 already
  // holds the bare desk there. The slot pairs follow no fixed step (127 goes with 48), so the
  // patch number cannot be worked out from the sprite number.
  if (!carica_tutti(
          c,
          {E(132, "642_selettore_indicazione_motori_posizione_1.bmp", 153, posizione_commutatore_motori),
           EA(64, "642_spia_antislittante_guasto_on.bmp", 65, posizioni_x_antislittante, posizioni_y_antislittante, 1),
           E(66, "642_spia_armoniche_50hz_on.bmp", 67, posizione_spia_armoniche_50hz),
           E(128, "642_spia_avaria_gruppo_statico_on.bmp", 129, posizione_spia_avaria_gruppo_statico),
           E(130, "642_spia_carica_batterie_on.bmp", 131, posizione_spia_carica_batterie),
           E(72, "642_spia_carrello_frenato_on.bmp", 73, posizione_spia_carrello_frenato),
           E(136, "642_spia_coasting_on.bmp", 137, posizione_spia_coasting),
           E(138, "642_spia_compressore_on.bmp", 139, posizione_spia_compressori),
           E(140, "642_spia_incendio_on.bmp", 141, posizione_spia_incendio),
           E(142, "642_spia_inserita_frenatura_on.bmp", 143, posizione_spia_inserita_frenatura),
           E(144, "642_spia_inserita_trazione_on.bmp", 145, posizione_spia_inserita_trazione),
           E(146, "642_spia_intervento_protezione_at1_on.bmp", 147, posizione_spia_intervento_protezione_at1),
           E(154, "642_spia_intervento_protezione_at2_on.bmp", 155, posizione_spia_intervento_protezione_at2),
           E(156, "642_spia_intervento_protezione_at3_on.bmp", 157, posizione_spia_intervento_protezione_at3),
           E(158, "642_spia_intervento_protezione_at4_on.bmp", 159, posizione_spia_intervento_protezione_at4),
           E(160, "642_spia_mancanza_ventilazione_on.bmp", 161, posizione_spia_mancanza_ventilazione),
           E(162, "642_spia_massima_corrente_motori12_on.bmp", 163, posizione_spia_max_corrente_motori_12),
           E(164, "642_spia_massima_corrente_motori34_on.bmp", 165, posizione_spia_max_corrente_motori_34),
           E(166, "642_spia_rele_differenziale_on.bmp", 167, posizione_spia_rele_differenziale),
           E(168, "642_spia_rele_massima_rec_on.bmp", 169, posizione_spia_rele_max_rec),
           EA(35, "642_spia_slittamento_on.bmp", 36, posizioni_x_antislittante, posizioni_y_antislittante, 0),
           E(49, "642_spia_sospensioni_pneumatiche_on.bmp", 50, posizione_spia_sospensioni),
           E(68, "642_spia_porte_chiuse_on.bmp", 69, posizione_spia_porte_chiuse),
           E(74, "642_spia_faro_on.bmp", 75, posizione_spia_faro),
           E(21, "642_spia_ir_aperto_on.bmp", 22, posizione_spia_ir_aperto),
           E(127, "642_spia_ir_chiuso_on.bmp", 48, posizione_spia_ir_chiuso),
           E(96, "642_pulsante_apertura_porte_sx_on.bmp", 97, posizione_pulsante_apertura_porte_sx),
           E(98, "642_pulsante_chiusura_porte_sx_on.bmp", 99, posizione_pulsante_chiusura_porte_sx),
           E(100, "642_pulsante_apertura_porte_dx_on.bmp", 101, posizione_pulsante_apertura_porte_dx),
           E(102, "642_pulsante_chiusura_porte_dx_on.bmp", 103, posizione_pulsante_chiusura_porte_dx),
           E(26, "642_pulsante_sx_prova_blocco_porte_on.bmp", 27, posizione_pulsante_prova_blocco_porte),
           E(28, "642_pulsante_dx_prova_blocco_porte_on.bmp", 29, posizione_pulsante_dx_prova_blocco_porte),
           E(104, "642_rs_chiave_on.bmp", 105, posizione_rs_chiave),
           E(106, "642_rs_chiave_supero_rosso.bmp", 0, posizione_rs_chiave),
           E(107, "642_rs_riconoscimento_on.bmp", 108, posizione_rs_riconoscimento),
           E(109, "642_rs_prericonoscimento_on.bmp", 110, posizione_rs_prericonoscimento),
           E(111, "642_rs_riarmo_freno_on.bmp", 112, posizione_rs_riarmo_freno),
           E(113, "642_rs_spia_ripetizione_accesa_on.bmp", 114, posizione_rs_spia_ripetizione_accesa),
           E(115, "642_rs_spia_supero_rosso_on.bmp", 116, posizione_rs_spia_supero_rosso),
           E(117, "642_rs_spia_ac.bmp", 118, posizione_rs_spia_ac)}))
    return false;
  // With the steady 75 lamp its dark look is the desk at the 180 lamp.
  const bool lampeggiante = scenario.condizioni_iniziali.spia_75_lampeggiante != 0;
  // Both cases fill slots 119 and 120, so the code that paints the lamp needs no second pair. The
  // scenario's initial conditions must be read before this point, since they choose the picture
  // and the place of the cut.
  if (!carica_elemento(c, lampeggiante ? E(119, "642_rs_spia_75_lampeggiante.bmp", 120, posizione_rs_spia_75)
                                       : E(119, "642_rs_spia_75.bmp", 120, posizione_rs_spia_180)))
    return false;
  // Slots 30 and 31 take their place from posizione_interruttore_freno_a_molla although the
  // picture is the battery volt/ampere button; the layout key for that button writes the same
  // variable.
  if (!carica_tutti(c, {E(121, "642_rs_spia_120.bmp", 122, posizione_rs_spia_120),
                        E(123, "642_rs_spia_180.bmp", 124, posizione_rs_spia_180),
                        E(125, "642_rs_spia_270.bmp", 126, posizione_rs_spia_270),
                        E(149, "642_interruttore_cc_on.bmp", 150, posizione_interruttore_cc),
                        E(11, "642_interruttori_banco_on.bmp", 10, posizione_interruttore_t1),
                        E(17, "642_pulsante_chiusura_ir_on.bmp", 18, posizione_ir_comando_chiusura),
                        E(19, "642_pulsante_apertura_ir_on.bmp", 20, posizione_ir_comando_apertura),
                        E(151, "642_chiave_banco_on.bmp", 152, posizione_chiave_banco),
                        E(52, "642_interruttore_fari_on.bmp", 53, posizione_interruttore_fari_bassi),
                        E(30, "642_pulsante_volt_amper_batterie.bmp", 31, posizione_interruttore_freno_a_molla),
                        E(54, "642_interruttore_porte_on.bmp", 55, posizione_interruttore_porte),
                        E(43, "642_pulsante_prova_spie_on.bmp", 44, posizione_interruttore_prova_lampade)}))
    return false;

  // The arguments go track, knob, mask, while the slot numbers run track, mask, knob: 23, 25, 24
  // here and 133, 135, 134 below. Putting them in numeric order would load the knob into the
  // mask's slot.
  if (!carica_leva(c, 23, "642_lc.bmp", 25, "642_lc_manopola.bmp", 24, corsa_leva_coppia_manuale)) return false;
  if (!carica_leva(c, 133, "642_lin.bmp", 135, "642_lin_manopola.bmp", 134, corsa_leva_invertitore)) return false;
  {
    const POINTAPI& p = posizione_orologio;
    // Keeps the 90 × 20 pixels of desk under the clock, taken before any digit is drawn on them.
    ritaglia(148, p.x, p.y, p.x + 90, p.y + 20);
  }
  return carica_elemento(c, E(41, "642_sabbiere_on.bmp", 42, posizione_sabbiere));
}

#undef E
#undef EA

}  // namespace

void ale642_carica_bitmap() {
  // The result can be dropped because each path that returns false has already raised the fatal
  // message. The panel is hidden in either case.
  carica_tutto();
  Form1.Picture_comandi.Visible(false);
}

}  // namespace vardomix
