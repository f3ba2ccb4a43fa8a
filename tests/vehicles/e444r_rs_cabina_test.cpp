// The E.444R's cab-signal display: power on and off, mode changes, code lamps, flashing 75,
// PMF lamps and the PMF selector of the further-controls panel.
#include <gtest/gtest.h>

#include "documents/stato_documents.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "supervision/stato_supervision.h"
#include "tests/vehicles/e444r_banco_prova.h"
#include "vehicles/e444r/pannello_e444r.h"
#include "vehicles/e444r/ripetizione_cabina_e444r.h"
#include "vehicles/e444r/stato_e444r.h"

namespace vardomix::prova_e444r_rs_cabina {
namespace {

using namespace prova_banco;

// Returned by reference, so a test turns the key by assigning to it: 0 is off, 1 is on, 2 is the
// position to pass at danger. The display code sees a change as the pair of rs_modo_disegnato
// (last drawn) and this value (now wanted), so tests set both to stage a transition.
int32_t& modo() { return scenario.condizioni_iniziali.stato_rs; }

// Gives each test a display already settled in the off position. Sprites and lamp positions are
// laid out so that one sampled pixel tells which sprite slot was drawn where.
class Rs : public ::testing::Test {
protected:
  void SetUp() override {
    prepara();
    // The sprites are 6 pixels square and the lamps below stand 10 apart, so neighbours never
    // overlap and a sample 2 pixels in falls inside its own lamp.
    for (int slot = 104; slot <= 126; ++slot) sprite(slot, 6, 6);
    for (int slot : {82, 83, 153, 154, 155, 156}) sprite(slot, 6, 6);
    posizione_rs_chiave = {300, 100};
    POINTAPI* lampade[] = {&posizione_rs_spia_ac, &posizione_rs_spia_75, &posizione_rs_spia_120, &posizione_rs_spia_180,
                           &posizione_rs_spia_270, &posizione_rs_spia_vm, &posizione_rs_spia_sv,
                           &posizione_rs_spia_ripetizione_accesa, &posizione_rs_spia_supero_rosso,
                           &posizione_rs_riconoscimento, &posizione_rs_prericonoscimento, &posizione_rs_riarmo_freno};
    int i = 0;
    for (POINTAPI* p : lampade) *p = {100 + 10 * i++, 200};
    for (size_t k = 0; k < 4; ++k) {
      posizioni_x_spie_pmf[k] = 100 + 10 * int(k);
      posizioni_y_spie_pmf[k] = 250;
    }
    scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
    tensione_batterie = 24;
    modo() = 0;
    rs_modo_disegnato = 0;
    rs_attiva = 0;
    rs_frenatura = 0;
    rs_sovravelocita = 0;
    codice_rs_linea = 0;
    velocita_massima_treno = 135;
    // Reset and draw come last, after the state above is in place, so that a test starts from
    // drawn copies that match an unpowered display.
    e444r_azzera_rs(0);
    e444r_disegna_rs();
  }
  static COLORREF a(const POINTAPI& p) { return pixel(p.x + 2, p.y + 2); }
  static COLORREF pmf(size_t k) { return pixel(posizioni_x_spie_pmf[k] + 2, 252); }
};

// Both limits are strict. Turning the key on powers the display just above 16 V, and turning it
// off takes effect just above 14 V, so at exactly 14.0 V rs_attiva stays 1 although the key has
// moved to 0.
TEST_F(Rs, SoglieDiTensioneAllAccensioneESpegnimento) {
  struct caso {
    double volt;
    int32_t da, a, attiva_prima, attiva_dopo;
    const char* nome;
  };
  const caso casi[] = {
      {16.0, 0, 1, 0, 0, "on at exactly 16 V: unpowered"},
      {16.01, 0, 1, 0, 1, "on at 16.01 V: powered"},
      {14.0, 1, 0, 1, 1, "off at exactly 14 V: unchanged"},
      {14.01, 1, 0, 1, 0, "off above 14 V"},
  };
  for (const caso& c : casi) {
    tensione_batterie = c.volt;
    rs_modo_disegnato = c.da;
    modo() = c.a;
    rs_attiva = c.attiva_prima;
    e444r_azzera_rs(0);
    EXPECT_EQ(rs_attiva, c.attiva_dopo) << c.nome;
  }
}

// Switching on with a braking on record (2) must not lose it: it becomes 1, the acknowledgement
// request is stamped with the simulated time 500 and the alarm is raised to 2, while the overspeed
// flag is cleared.
TEST_F(Rs, AccensioneConFrenaturaRegistrata) {
  rs_frenatura = 2;
  ora_simulata = 500;
  velocita_treno = 10;
  tetto_velocita_180 = 50;
  rs_sovravelocita = 1;
  modo() = 1;
  e444r_azzera_rs(0);
  EXPECT_EQ(rs_attiva, 1);
  EXPECT_EQ(rs_frenatura, 1);
  EXPECT_EQ(ora_richiesta_riconoscimento, 500);
  EXPECT_EQ(allarme_rs, 2);
  EXPECT_EQ(rs_sovravelocita, 0);
  // The speed is a global shared with other tests, so it is put back to standstill.
  velocita_treno = 0;
}

// Steps through the key changes by calling only the reset, never the drawing. The drawn mode is
// therefore set by hand before a new starting position is needed.
TEST_F(Rs, CambiDiModoDellaChiave) {
  ora_simulata = 1234;
  rs_attiva = 1;
  codice_rs = 180;
  rs_modo_disegnato = 1;
  modo() = 2;  // to pass at danger: stamps the pre-acknowledgement
  codice_rs_linea = 75;
  e444r_azzera_rs(0);
  EXPECT_EQ(ora_prericonoscimento, 1234);
  EXPECT_EQ(codice_rs, 180) << "no reset";
  // The same 1 to 2 change with no code on the line: instead of the current time the stamp takes
  // 1000000.
  codice_rs_linea = 0;
  e444r_azzera_rs(0);
  EXPECT_EQ(ora_prericonoscimento, 1000000);

  rs_modo_disegnato = 2;
  modo() = 1;  // back: acknowledgement without reset
  allarme_rs = 2;
  e444r_azzera_rs(0);
  EXPECT_EQ(allarme_rs, 0);
  EXPECT_EQ(codice_rs, 180);

  modo() = 0;  // 2 → 0 resets
  e444r_azzera_rs(0);
  EXPECT_EQ(codice_rs, -2);
  EXPECT_EQ(codice_rs_visualizzato, 1);
}

TEST_F(Rs, ChiaveELampadeDiStato) {
  rs_attiva = 1;
  modo() = 1;
  // Cleared first, so that the ones expected below can only come from the draw call that notices
  // the key going from 0 to 1.
  rs_scarica_iniziale = evento_rs_registrazione = 0;
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_chiave), colore_slot(104));
  EXPECT_EQ(rs_modo_disegnato, 1);
  EXPECT_EQ(rs_scarica_iniziale, 1) << "switched on with power: the initial discharge";
  EXPECT_EQ(evento_rs_registrazione, 1);
  EXPECT_EQ(a(posizione_rs_spia_ripetizione_accesa), colore_slot(113));
  EXPECT_EQ(a(posizione_rs_spia_supero_rosso), colore_slot(116));
  modo() = 2;
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_chiave), colore_slot(106));
  EXPECT_EQ(a(posizione_rs_spia_supero_rosso), colore_slot(115));
  modo() = 0;
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_chiave), colore_slot(105));
  EXPECT_EQ(a(posizione_rs_spia_ripetizione_accesa), colore_slot(114));
}

// Going from 120 to 280 must darken the old lamp, light the new one, and record the train's
// position together with the code just left, 120, as codice_rs_limite.
TEST_F(Rs, LampadeDelCodice) {
  rs_attiva = 1;
  modo() = 1;
  codice_rs = 120;
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_spia_120), colore_slot(121));
  posizione_treno = 4321;
  codice_rs = 280;
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_spia_120), colore_slot(122));
  EXPECT_EQ(a(posizione_rs_spia_vm), colore_slot(153));
  EXPECT_EQ(posizione_cambio_codice_rs, 4321);
  EXPECT_EQ(codice_rs_limite, 120);

  // Without power every code lamp goes dark (code −2) and so do the three button lamps.
  rs_spia_riconoscimento = 1;
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_riconoscimento), colore_slot(107));
  rs_attiva = 0;
  e444r_disegna_rs();
  EXPECT_EQ(codice_rs, -2);
  EXPECT_EQ(a(posizione_rs_spia_vm), colore_slot(154));
  EXPECT_EQ(a(posizione_rs_riconoscimento), colore_slot(108));
  EXPECT_EQ(rs_spia_riconoscimento, 0);
}

TEST_F(Rs, SettantacinqueLampeggiante) {
  rs_attiva = 1;
  modo() = 1;
  codice_rs = 75;
  scenario.condizioni_iniziali.spia_75_lampeggiante = 1;
  // The phase counts tenths of a second and repeats every 1.4 s: 360000 mod 14 is 4, 360005 mod 14
  // is 9. The times end in a half tenth so that rounding cannot push the truncated value to the
  // next integer.
  orologio_prova_imposta(0, 36000.05);  // Int(10 t) mod 14 = 4: lit
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_spia_75), colore_slot(119));
  orologio_prova_imposta(0, 36000.55);  // 9: dark
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_spia_75), colore_slot(120));
  // Wiping the form proves the redraw: the lamp's colour can be there afterwards only if this call
  // painted it, even though code 75 has not changed.
  Form1.riempi(sfondo);
  orologio_prova_imposta(0, 36001.45);  // 0: lit again, redrawn on every call
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_spia_75), colore_slot(119));

  scenario.condizioni_iniziali.spia_75_lampeggiante = 0;
  Form1.riempi(sfondo);
  orologio_prova_imposta(0, 36000.55);
  e444r_disegna_rs();
  EXPECT_EQ(a(posizione_rs_spia_75), sfondo) << "steady 75: drawn once, when the code came";
}

// The speeds include 127, which is none of the selector's settings, to show that lamps are chosen
// by range and not by equality. Without power all four lamps must be dark, even at 135.
TEST_F(Rs, LampadePmf) {
  struct caso {
    int32_t velocita;
    int32_t attiva;
    int lampada;  // −1 none
  };
  for (const caso& c : {caso{140, 1, 0}, caso{130, 1, 1}, caso{127, 1, 2}, caso{110, 1, 3}, caso{135, 0, -1}}) {
    rs_attiva = c.attiva;
    modo() = 1;
    velocita_massima_treno = c.velocita;
    // No real speed equals -1, so the drawn copy differs and the lamps are painted again in every
    // case.
    velocita_massima_treno_disegnata = -1;
    e444r_disegna_rs();
    for (size_t k = 0; k < 4; ++k)
      EXPECT_EQ(pmf(k), colore_slot(int(k) == c.lampada ? 83 : 82)) << c.velocita << " lamp " << k;
  }
}

// A key position of 0,0 stands for a desk without this display. Nothing may be painted, so all 803
// × 602 pixels keep the background, yet the drawn copies still advance as if it had been.
TEST_F(Rs, SenzaChiaveNessunaSpriteMaIlCodiceAvanza) {
  posizione_rs_chiave = {0, 0};
  Form1.riempi(sfondo);
  rs_attiva = 1;
  modo() = 1;
  codice_rs = 270;
  velocita_massima_treno_disegnata = -1;
  e444r_disegna_rs();
  EXPECT_EQ(codice_rs_visualizzato, 270);
  EXPECT_EQ(rs_modo_disegnato, 1);
  EXPECT_EQ(rs_spia_ripetizione_accesa, 1);
  EXPECT_EQ(conta(Form1, sfondo, 0, 0, 803, 602), 803 * 602);
}

// Drawing the selector also normalises the stored speed: 140 becomes 135 and 120 becomes 105,
// while 130, 125 and 105 stay as they are. Code that reads the speed after a draw sees the
// normalised value.
TEST_F(Rs, SelettorePmfDelPannello) {
  posizione_selettore_pmf = {20, 20};
  for (int slot = 54; slot <= 57; ++slot) sprite(slot, 8, 8);
  struct caso {
    int32_t valore, memorizzato, slot;
  };
  for (const caso& c : {caso{140, 135, 54}, caso{130, 130, 55}, caso{125, 125, 56}, caso{120, 105, 57}, caso{105, 105, 57}}) {
    velocita_massima_treno = c.valore;
    e444r_disegna_altri_comandi();
    EXPECT_EQ(velocita_massima_treno, c.memorizzato) << c.valore;
    EXPECT_EQ(velocita_massima_treno_disegnata, c.memorizzato) << c.valore;
    EXPECT_EQ(pixel_pannello(22, 22), colore_slot(c.slot)) << c.valore;
  }
}

// Start of a run with the key off. Drawn copies go to -1, which matches neither lit nor dark, and
// the previous notch starts one below the current one, 11 for 12.
TEST_F(Rs, InizioCorsaSpenta) {
  modo() = 0;
  tacca = 12;
  codice_rs_limite = 180;
  // Marks the run as restored from a save: the code limit of 180 must survive the start, and the
  // flag is used up by it.
  ripristino_salvataggio_avvio = 1;
  rs_spia_supero_rosso_disegnata = 0;
  e444r_inizio_rs();
  EXPECT_EQ(rs_attiva, 0);
  EXPECT_EQ(tacca_precedente, 11);
  EXPECT_EQ(rs_spia_ripetizione_accesa, -1) << "forces the repetition lamp on the next call";
  EXPECT_EQ(rs_spia_supero_rosso_disegnata, -1);
  EXPECT_EQ(display_modo_disegnato, -1);
  EXPECT_EQ(stato_suono_freno, 2);
  EXPECT_EQ(codice_rs_limite, 180) << "kept after a restored run";
  EXPECT_EQ(ripristino_salvataggio_avvio, 0);
  tacca = 0;
}

}  // namespace
}  // namespace vardomix::prova_e444r_rs_cabina
