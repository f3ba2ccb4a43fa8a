/*
 * Turns the notch, traction, compressor and fan states into the shared display values, then paints
 * those values from sprite slots. e444r_stato_spie settles the letter and the lamps and lays the
 * background; e444r_disegna_display must follow it in the frame, because it paints the letter,
 * digits and lamps over that background, each at its own x offset from the display's corner.
 */
#include "vehicles/e444r/tacche_e444r.h"

#include "platform/numeri.h"
#include "platform/orologio.h"
#include "supervision/stato_supervision.h"
#include "vehicles/e444r/spie_aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix {

namespace {

// The blinking letters: shown 1.0 s, hidden 0.8 s, on the wall clock.
bool lettera_nascosta(double t) { return Mod(Int(10 * t), 18) > 9; }

void a_offset(int slot, int32_t offset) { e444r_copia_sul_banco(slot, posizione_display.x + offset, posizione_display.y); }

}  // namespace

int32_t e444r_slot_lettera_display(int32_t modo) {
  switch (modo) {
    case 0: return -1;
    case 2: return 103;  // S
    case 3: return 101;  // P
    case 4: return 127;  // M
    default: return 85;  // bar
  }
}

int32_t e444r_slot_indebolimento_display(int32_t passo) {
  if (passo == 0) return 102;  // small p
  return passo >= 1 && passo <= 9 ? 90 + passo : -1;
}

void e444r_stato_spie() {
  const double t = Timer();
  display_modo = tacca >= 48 ? 3 : (trazione_inserita > 0 ? 2 : 1);
  if (display_modo > 1 && tacca != 45 && tacca != 70 && lettera_nascosta(t)) display_modo = 0;
  // M is chosen after the blanking above, so that test cannot hide it.
  if (tacca < 47 && combinazione == 1) display_modo = 4;
  if (interdizione_trazione_freno == -1 && pressione_rubinetto_freno < 5 && combinazione_richiesta != 0) {
    display_interdizione_trazione = 1;
    display_modo = lettera_nascosta(t) ? 0 : 1;  // the bar blinks, whatever the notch
  } else {
    display_interdizione_trazione = 0;
  }

  // The later test wins: a running compressor shows steady, low pressure with it stopped blinks,
  // and line voltage under 1200 with T1 and T2 both off puts the lamp out.
  display_spia_compressore = compressore_in_moto;
  if (pressione_serbatoi_principali < 8.4 && compressore_in_moto == 0) display_spia_compressore = lampeggio_spie;
  if (tensione_linea < 1200 && interruttore_t1 == 0 && interruttore_t2 == 0) display_spia_compressore = 0;

  display_spia_vr = stato_ventilatori_reostato != 0 ? 1 : 0;
  if (stato_ventilatori_reostato == 2) display_spia_vr = lampeggio_spie == 1 ? 1 : 0;

  if (e444r_sul_banco(posizione_display)) e444r_copia_sul_banco(50, posizione_display.x, posizione_display.y);
}

void e444r_disegna_display() {
  if (circuiti_comando_alimentati == 0) return;
  // With the control circuits off these copies keep their last values; with the display merely off
  // the desk they are still updated.
  display_modo_disegnato = display_modo;
  display_spia_vr_disegnata = display_spia_vr;
  display_spia_vm_disegnata = display_spia_vm;
  indebolimento_campo_disegnato = indebolimento_campo;
  if (!e444r_sul_banco(posizione_display)) return;

  const int32_t lettera = e444r_slot_lettera_display(display_modo);
  if (lettera >= 0) a_offset(lettera, 3);
  // Notch 7 draws slot 97 for the units and slot 90 for the tens, so it reads 07; notch 0 draws no
  // digits.
  if (tacca > 0 && tacca < 100) {
    a_offset(90 + tacca % 10, 27);
    a_offset(90 + tacca / 10, 16);
  }
  const int32_t campo = e444r_slot_indebolimento_display(indebolimento_campo);
  if (campo >= 0) {
    a_offset(campo, 39);
    a_offset(campo, 50);
  }
  if (display_spia_vm == 1) a_offset(52, 63);
  if (display_spia_compressore == 1) a_offset(86, 85);
  if (display_spia_vr == 1) a_offset(51, 98);
  if (motori_esclusi == 1) a_offset(87, 124);
}

}  // namespace vardomix
