#include "vehicles/e444r/bitmap_e444r.h"

#include <string>

#include "frame/finestra_principale.h"
#include "frame/form1.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/gdi.h"
#include "platform/percorsi.h"
#include "scenario/stato_scenario.h"
#include "vehicles/e444r/stato_e444r.h"
#include "view/maschere.h"

namespace vardomix {

namespace {

// A desk bitmap of 800 × 600 at 32 bits is under 2 MB; a file 16 times that is no desk bitmap.
constexpr long long massimo_byte_bitmap = 32ll << 20;
// Height of the notch display strip (patch 50) that every display glyph must fit.
constexpr int altezza_display = 14;

PictureBox& slot(int n) {
  auto& sprite = Form2.Picture13;
  if (!sprite.esiste(n)) sprite.Load(n);
  return sprite(n);
}

std::string percorso_bitmap(const std::string& nome) { return percorso_programma + "\\444r\\bmp\\" + nome; }

void immagine_non_valida(const std::string& percorso, const std::string& motivo) {
  segnala_errore_fatale("  481\r\n" + motivo + ": " + percorso);
}

// Reads one bitmap of the set into `destinazione` (a slot, or the desk picture through the
// loader given); false after the fatal message when it is missing or not a readable bitmap.
template <class Carica>
bool leggi_bitmap(const std::string& nome, Carica carica) {
  const std::string percorso = percorso_bitmap(nome);
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) {
    segnala_errore_fatale("  53\r\nnon trovato il file " + percorso);
    return false;
  }
  if (dimensione_file(nativo) > massimo_byte_bitmap || !carica(nativo)) {
    immagine_non_valida(percorso, "immagine non valida");
    return false;
  }
  return true;
}

// The loader's state during one call: the desk's size, for the size checks.
struct caricamento {
  int larghezza_banco = 0;
  int altezza_banco = 0;

  // Loads a sprite into slot n; a sprite larger than the desk fits no place on it.
  bool sprite(int n, const std::string& nome) {
    PictureBox& s = slot(n);
    s.AutoSize = true;
    if (!leggi_bitmap(nome, [&s](const std::string& nativo) { return s.LoadPicture(nativo); })) return false;
    if (s.larghezza() > larghezza_banco || s.altezza() > altezza_banco) {
      immagine_non_valida(percorso_bitmap(nome), "immagine pi\xF9 grande del banco");
      return false;
    }
    return true;
  }

  // A glyph of the notch display: it must fit the display strip's height.
  bool glifo(int n, const std::string& nome) {
    if (!sprite(n, nome)) return false;
    if (slot(n).altezza() > altezza_display) {
      immagine_non_valida(percorso_bitmap(nome), "carattere pi\xF9 alto del display");
      return false;
    }
    return true;
  }
};

// Cuts the rectangle (x1, y1)–(x2, y2) of the freshly loaded desk into slot n.
void ritaglia(int n, int32_t x1, int32_t y1, int32_t x2, int32_t y2) { ritaglia_da_form(slot(n), x1, y1, x2, y2); }
void ritaglia_centrato(int n, const POINTAPI& p, int32_t r) { ritaglia(n, p.x - r, p.y - r, p.x + r, p.y + r); }

// A two-state element: its on-sprite, and the off look cut at (x, y) with the sprite's size.
struct elemento_due_stati {
  int sprite;
  const char* file;
  int patch;
  const int32_t* x;
  const int32_t* y;
};

#define E(s, f, p, punto) elemento_due_stati{s, f, p, &(punto).x, &(punto).y}
#define EA(s, f, p, ax, ay, i) elemento_due_stati{s, f, p, &(ax)[i], &(ay)[i]}

const elemento_due_stati elementi_banco[] = {
    E(11, "444r_interruttori_banco_on.bmp", 10, posizione_interruttore_t1),
    E(13, "444r_recc.bmp", 14, posizione_rec_comando),
    E(15, "444r_rec.bmp", 16, posizione_rec_spia),
    E(17, "444r_pulsante_chiusura_ir_on.bmp", 18, posizione_ir_comando_chiusura),
    E(19, "444r_pulsante_apertura_ir_on.bmp", 20, posizione_ir_comando_apertura),
    E(21, "444r_spia_ir_aperto.bmp", 22, posizione_spia_ir_aperto),
    E(37, "444r_fischio_on.bmp", 38, posizione_fischio),
    E(39, "444r_pulsante_tromba_on.bmp", 40, posizione_tromba),
    E(41, "444r_sabbiere_on.bmp", 42, posizione_sabbiere),
    E(43, "444r_pulsante_faro_on.bmp", 44, posizione_interruttore_fari_alti),
    E(45, "444r_interruttori_on.bmp", 46, posizione_interruttore_fari_bassi),
    E(149, "444r_interruttore_cc_on.bmp", 150, posizione_interruttore_cc),
    E(151, "444r_chiave_banco_on.bmp", 152, posizione_chiave_banco),
};

const elemento_due_stati elementi_rs[] = {
    EA(83, "444r_rs_spia_pmf_on.bmp", 82, posizioni_x_spie_pmf, posizioni_y_spie_pmf, 3),
    E(104, "444r_rs_chiave_on.bmp", 105, posizione_rs_chiave),
    E(107, "444r_rs_spia_riconoscimento_on.bmp", 108, posizione_rs_riconoscimento),
    E(109, "444r_rs_spia_prericonoscimento_on.bmp", 110, posizione_rs_prericonoscimento),
    E(111, "444r_rs_spia_riarmo_freno_on.bmp", 112, posizione_rs_riarmo_freno),
    E(113, "444r_rs_spia_ripetizione_accesa_on.bmp", 114, posizione_rs_spia_ripetizione_accesa),
    E(115, "444r_rs_spia_supero_rosso_on.bmp", 116, posizione_rs_spia_supero_rosso),
    E(117, "444r_rs_spia_ac_on.bmp", 118, posizione_rs_spia_ac),
};

const elemento_due_stati elementi_rs_codici[] = {
    E(121, "444r_rs_spia_120.bmp", 122, posizione_rs_spia_120),
    E(123, "444r_rs_spia_180.bmp", 124, posizione_rs_spia_180),
    E(125, "444r_rs_spia_270.bmp", 126, posizione_rs_spia_270),
    E(153, "444r_rs_spia_vm.bmp", 154, posizione_rs_spia_vm),
    E(155, "444r_rs_spia_sv.bmp", 156, posizione_rs_spia_sv),
};

const elemento_due_stati elementi_antislittante[] = {
    EA(60, "444r_as_spia_antislittante_attivo.bmp", 70, posizioni_x_antislittante_intervento,
       posizioni_y_antislittante_intervento, 0),
    EA(61, "444r_as_spia_asse_slittante_1_on.bmp", 71, posizioni_x_antislittante, posizioni_y_antislittante, 1),
    EA(62, "444r_as_spia_asse_slittante_2_on.bmp", 72, posizioni_x_antislittante, posizioni_y_antislittante, 2),
    EA(63, "444r_as_spia_asse_slittante_3_on.bmp", 73, posizioni_x_antislittante, posizioni_y_antislittante, 3),
    EA(64, "444r_as_spia_asse_slittante_4_on.bmp", 74, posizioni_x_antislittante, posizioni_y_antislittante, 4),
    EA(65, "444r_as_spia_intervento_asse_1_on.bmp", 75, posizioni_x_antislittante_intervento,
       posizioni_y_antislittante_intervento, 1),
    EA(66, "444r_as_spia_intervento_asse_2_on.bmp", 76, posizioni_x_antislittante_intervento,
       posizioni_y_antislittante_intervento, 2),
    EA(67, "444r_as_spia_intervento_asse_3_on.bmp", 77, posizioni_x_antislittante_intervento,
       posizioni_y_antislittante_intervento, 3),
    EA(68, "444r_as_spia_intervento_asse_4_on.bmp", 78, posizioni_x_antislittante_intervento,
       posizioni_y_antislittante_intervento, 4),
};

#undef E
#undef EA

bool carica_elemento(caricamento& c, const elemento_due_stati& e) {
  if (!c.sprite(e.sprite, e.file)) return false;
  const PictureBox& s = slot(e.sprite);
  ritaglia(e.patch, *e.x, *e.y, *e.x + s.larghezza(), *e.y + s.altezza());
  return true;
}

struct leva {
  int guida;
  const char* file_guida;
  int manopola;
  const char* file_manopola;
  int maschera;
  double* corsa;
};

const leva leve[] = {
    {23, "444r_lcman.bmp", 25, "444r_lcman_manopola.bmp", 24, &corsa_leva_comando_manuale},
    {26, "444r_lcomb.bmp", 28, "444r_lcomb_manopola.bmp", 27, &corsa_leva_combinazione},
    {29, "444r_lpot.bmp", 31, "444r_lpot_manopola.bmp", 30, &corsa_leva_regolazione},
    {79, "444r_lic.bmp", 81, "444r_lic_manopola.bmp", 80, &corsa_leva_indebolimento_campi},
    {133, "444r_lin.bmp", 135, "444r_lin_manopola.bmp", 134, &corsa_leva_invertitore},
};

// Track, knob, the knob's mask and the travel. A knob taller or wider than its track would
// leave marks the track cannot erase; one exactly as tall has travel 0 (a lever that does
// not move, which the mouse handlers allow for).
bool carica_leva(caricamento& c, const leva& l) {
  if (!c.sprite(l.guida, l.file_guida) || !c.sprite(l.manopola, l.file_manopola)) return false;
  PictureBox& guida = slot(l.guida);
  PictureBox& manopola = slot(l.manopola);
  if (manopola.altezza() > guida.altezza() || manopola.larghezza() > guida.larghezza()) {
    immagine_non_valida(percorso_bitmap(l.file_manopola), "manopola pi\xF9 grande della sua guida");
    return false;
  }
  crea_maschera(manopola, slot(l.maschera));
  *l.corsa = guida.altezza() - manopola.altezza();
  return true;
}

struct glifo {
  int slot;
  const char* file;
};

const glifo glifi[] = {
    {51, "444r_lettera_vr.bmp"},  {52, "444r_lettera_vm.bmp"},       {85, "444r_lettera_barra.bmp"},
    {86, "444r_lettera_c.bmp"},   {87, "444r_lettera_mte.bmp"},      {101, "444r_lettera_p.bmp"},
    {102, "444r_lettera_ppiccola.bmp"}, {103, "444r_lettera_s.bmp"}, {127, "444r_lettera_m.bmp"},
};

bool carica_tutto() {
  Form1_t& f = Form1;
  posiziona_finestra_scena(posizione_finestra_esterna, 0);

  // The desk picture: the main window's image is now the clean desk.
  const char* file_banco = layout_banco_completo != 0 ? "444r_cabina.bmp" : "444r_banco_cabina.bmp";
  if (!leggi_bitmap(file_banco, [&](const std::string& nativo) { return f.LoadPicture(nativo); })) return false;
  caricamento c{f.Picture().larghezza(), f.Picture().altezza()};
  const int larghezza_vista = f.Picture2.Width();
  if (c.larghezza_banco < posizione_finestra_esterna + larghezza_vista || c.altezza_banco < altezza_scena) {
    immagine_non_valida(percorso_bitmap(file_banco), "banco pi\xF9 piccolo dell'apertura della vista");
    return false;
  }

  // The desk over the view, and its mask.
  PictureBox& finestra = slot(slot_finestra);
  finestra.Width(larghezza_vista);
  finestra.Height(altezza_scena);
  risultato_api = BitBlt(&finestra, 0, 0, larghezza_vista, altezza_scena, &f, posizione_finestra_esterna, 0, SRCCOPY);
  crea_maschera(finestra, slot(slot_maschera_finestra));

  // The dials and handles.
  ritaglia_centrato(0, posizione_tachimetro, 51);
  {
    const POINTAPI& p = posizione_freno_continuo;
    ritaglia(2, p.x, p.y - 68, p.x + 70, p.y + 68);
  }
  {
    const POINTAPI& p = posizione_freno_moderabile;
    ritaglia(4, p.x, p.y - 43, p.x + 60, p.y + 43);
  }
  ritaglia_centrato(7, posizione_voltmetro_linea, 26);
  ritaglia_centrato(3, posizione_amperometro_principale, 26);
  ritaglia_centrato(53, posizione_amperometro_secondario, 26);
  ritaglia_centrato(6, posizione_manometro_serbatoi, 26);
  ritaglia_centrato(1, posizione_doppio_manometro, 33);
  ritaglia_centrato(33, posizione_manometro_cilindri, 26);
  ritaglia_centrato(34, posizione_manometro_cilindri_2, 26);
  ritaglia_centrato(5, posizione_voltmetro_batterie, 26);
  ritaglia_centrato(12, posizione_amperometro_batterie, 26);
  ritaglia_centrato(158, posizione_voltmetro_gs_1, 26);
  ritaglia_centrato(159, posizione_voltmetro_gs_2, 26);

  // Two-state elements and the cab-signal lamps. With the steady code-75 lamp its off look is
  // the 180 lamp's.
  for (const auto& e : elementi_banco)
    if (!carica_elemento(c, e)) return false;
  for (const auto& e : elementi_rs)
    if (!carica_elemento(c, e)) return false;
  const bool lampeggiante = scenario.condizioni_iniziali.spia_75_lampeggiante != 0;
  if (!carica_elemento(c, lampeggiante ? elemento_due_stati{119, "444r_rs_spia_75_lampeggiante.bmp", 120,
                                                            &posizione_rs_spia_75.x, &posizione_rs_spia_75.y}
                                       : elemento_due_stati{119, "444r_rs_spia_75.bmp", 120,
                                                            &posizione_rs_spia_180.x, &posizione_rs_spia_180.y}))
    return false;
  for (const auto& e : elementi_rs_codici)
    if (!carica_elemento(c, e)) return false;
  if (!c.sprite(106, "444r_rs_chiave_sr.bmp")) return false;

  for (const auto& l : leve)
    if (!carica_leva(c, l)) return false;

  {
    const POINTAPI& p = posizione_orologio;
    ritaglia(148, p.x, p.y, p.x + 90, p.y + 20);
  }
  ritaglia_centrato(157, posizione_orologio_lancette, 26);

  for (const auto& e : elementi_antislittante)
    if (!carica_elemento(c, e)) return false;

  {
    const POINTAPI& p = posizione_display;
    ritaglia(50, p.x, p.y, p.x + 187, p.y + altezza_display);
  }
  for (const auto& g : glifi)
    if (!c.glifo(g.slot, g.file)) return false;
  for (int d = 0; d <= 9; ++d)
    if (!c.glifo(90 + d, "444r_cifra_" + std::to_string(d) + ".bmp")) return false;
  return true;
}

}  // namespace

void e444r_carica_bitmap() {
  carica_tutto();
  Form1.Picture_comandi.Visible(false);
}

}  // namespace vardomix
