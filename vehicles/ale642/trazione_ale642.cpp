#include "vehicles/ale642/trazione_ale642.h"

#include <cmath>

#include "frame/aiuti_numerici.h"
#include "frame/stato_frame.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/stato_sound.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/taf/stato_taf.h"

namespace vardomix {

namespace {

// The drop time is renewed on every call, so while the cause lasts the relay stays out, and it can
// pull in again only more than 1.2 s after the last call.
void caduta_rele(double adesso) {
  trazione_esclusa = 1;
  rele_tensione_linea = 0;
  stato_ale642.ora_caduta_rele_tensione = adesso;
}

}  // namespace

double ale642_corrente_impostata(double x, int32_t selettore, double vk, int32_t contattori_chiusi) {
  // Traction starts at 0.16 but, once in, holds down to 0.07: at 0.10 the result is 0 with the
  // contactors open and about 52 A with them closed.
  if (x < 0.07 || (x < 0.16 && contattori_chiusi == 0)) return 0;
  double i = (x - 0.16) * 255 / 0.84 + 70;
  double i0 = (x - 0.16) * 80 / 0.84 + 200;
  if (selettore == 0) i = minimo(i, 220.0);
  if (selettore == 1) i = minimo(i, 250.0);
  if (selettore == 2) i = minimo(i, 280.0);
  if (selettore == 0 || selettore == 1) i0 = minimo(i0, 200.0);
  if (selettore == 2) i0 = minimo(i0, 250.0);
  // At standstill the result is i0 and at 4 km/h it is i, without a jump. Full lever with selector
  // 2 gives i = 280 and i0 = 250, hence 265 A at 2 km/h.
  if (vk < 4) i = i0 + (i - i0) * vk / 4;
  return i;
}

void ale642_trazione() {
  tipo_ale642& s = stato_ale642;
  const auto& par = scenario.condizioni_iniziali.parametri;
  const double dt = passo_tempo;
  const double V = tensione_linea;
  const double v = velocita_treno;
  const double av = std::fabs(v);
  const double vk = av * 3.6;
  const double adesso = Timer();

  // 1. Electric-brake switch, traction re-arm.
  frenatura_elettrica_esclusa = interruttore_frenatura_elettrica;
  // Re-arming comes before the cut-out tests, so a cause that still holds excludes traction again
  // in the same frame. Otherwise the exclusion lasts until the lever is brought below 0.07.
  if (trazione_esclusa == 1 && leva_coppia_manuale < 0.07) trazione_esclusa = 0;

  // 2. What cuts traction.
  if (blocco_trazione_condotta == 0 && pressione_condotta < 3.5) blocco_trazione_condotta = -1;
  if (pressione_condotta > 4.5) blocco_trazione_condotta = 0;
  if (senso_marcia == 0 || ir_chiuso == 0 || circuiti_comando_alimentati == 0 || stato_aggancio == 4 ||
      stato_banco < 1 || spia_intervento_protezione_at1 == 1 || spia_intervento_protezione_at2 == 1 ||
      pressione_serbatoi_principali < 6.0 || blocco_trazione_condotta == -1 || (v > 1.0 && senso_marcia != 1) ||
      (v < -1.0 && senso_marcia != -1) || pressione_rubinetto_freno < 4.885)
    trazione_esclusa = 1;

  // 3. Line-voltage relay.
  if (secondi_trascorsi_da(s.ora_caduta_rele_tensione) > 1.2) rele_tensione_linea = 1;
  const bool comandato = interruttore_t1 == 1 || interruttore_t2 == 1;
  if (V < 1600 && comandato) {
    // A fall to 50 V drops the relay at once, one to 1200 V only after more than 0.2 s. The time
    // is not reset by the drop, so the relay is held out until the voltage recovers.
    if (V < 100 || s.tempo_tensione_bassa > 0.2) {
      caduta_rele(adesso);
    } else {
      s.tempo_tensione_bassa += dt;
    }
  } else {
    s.tempo_tensione_bassa = 0;
  }
  // With T1 and T2 both off the relay is kept out under a live line, so switching one on is
  // followed by the 1.2 s wait.
  if (V > 1600 && !comandato) caduta_rele(adesso);

  // 4. Set current.
  double I = ale642_corrente_impostata(leva_coppia_manuale, selettore_corrente_avviamento, vk, trazione_inserita);

  // 5. Slip limit.
  if (assi_slittanti[0] == 1) {
    s.tempo_slittamento_continuo += dt;
  } else {
    s.tempo_slittamento_continuo = 0;
  }
  if (s.tempo_slittamento_continuo >= 0.99) {
    I = minimo(I, 50.0);
    assi_slittanti[3] = 1;
  }

  // 6. Electric-brake request.
  const double I_trazione = I;
  if (assi_slittanti[0] == 0) {
    // The order matters: below 2.5 in the pipe the second line replaces -190 with -150. During a
    // slip neither applies and the set current stands.
    if (pressione_rubinetto_freno < 4.885) I = -190;
    if (pressione_condotta < 2.5) I = -150;
  }

  double I_linea = 0;
  if (I > 0) {
    // 7. Traction.
    double limite = 0;
    if (V > 0 && av > 4) {
      // The factor dips between 50 and 110 km/h and is lowest in the middle: 0.925 at 65 and 0.85
      // at 80.
      const double f = (vk <= 50 || vk >= 110) ? 1 : 1 - (30 - std::fabs(vk - 80)) / 200;
      limite = f * 0.955 * V / std::pow(av, 0.85);
    } else if (V > 0) {
      limite = 1000;
    }
    I = minimo(I, limite);
    if (V <= 0 || trazione_esclusa != 0) I = 0;
    const double C = V > 0 ? av * 515 * I / V : 0;
    const double X = vk < 70 ? 750 : 750 - (vk - 70) * 4.9;
    // trazione_inserita is still the previous frame's value here. The time is renewed until
    // traction is in, so field weakening waits over a second after that.
    if (trazione_inserita == 0) s.ora_trazione_disinserita = adesso;
    if (indebolimento_campo == 0 && secondi_trascorsi_da(s.ora_trazione_disinserita) > 1) {
      // The threshold is 0.9 of X up to 25 m/s and then rises, reaching X itself at 37 m/s. Once
      // in, weakening stays until the speed falls below 40 km/h.
      if ((av <= 25 && C > 0.9 * X) || (av > 25 && C > ((av - 25) / 120 + 0.9) * X)) indebolimento_campo = 1;
    }
    if (vk < 40) indebolimento_campo = 0;
    double P = 450 * V / (av + 0.1);
    // Each threshold passed multiplies P by J once more. At 3500 V and just over 95 km/h four are
    // passed, leaving 0.92 to the fourth power, about 0.72.
    const double J = 0.92 - (3500 - V) / 50000;
    // The thresholds are km/h turned into m/s, so that a speed exactly at one is not counted
    // (|v| × 3.6 can land a hair above the round figure).
    for (double soglia : {88.0, 85.0, 90.0, 95.0, 100.0, 105.0, 110.0, 115.0, 120.0, 125.0, 130.0})
      if (av > soglia / 3.6) P *= J;
    const double B = minimo(1.1359 * std::pow(std::fabs(I_trazione), 1.98), P);
    // Effort builds up gradually, with a step value of 45,000 at 1 m/s and at most 70,000, but a
    // reduction takes effect at once.
    if (forza_trazione_motrice < B) {
      forza_trazione_motrice = avvicina_valore(forza_trazione_motrice, B, minimo(70000.0, 15000 + 30000 * av));
    } else {
      forza_trazione_motrice = B;
    }
    if (circuiti_comando_alimentati == 0) I = 0;
    const double e = av <= 27 ? 0.65 : 0.65 - (av - 27) * 0.007;
    // At 10 m/s, 40,000 of effort and 3000 V this gives 133.3 / 0.65 + 30, about 235 A.
    I_linea = V > 100 ? av * B / V / e + 30 : 0;
  } else if (I < 0) {
    // 8. Electric brake.
    if (frenatura_elettrica_attiva == 1) {
      // The brake comes in above par[19] and drops out below par[23] or par[18], depending on
      // whether the control reservoir exceeds the pipe by more than 0.1. The parameters are in
      // km/h, hence the division.
      const double taglio = (pressione_serbatoio_comando - pressione_condotta > 0.1) ? par[23] : par[18];
      if (av < taglio / 3.6) frenatura_elettrica_attiva = 0;
    } else if (av > par[19] / 3.6) {
      frenatura_elettrica_attiva = 1;
    }
    // Tested after the speed, so that these conditions also cancel a brake switched on a few lines
    // above.
    if (frenatura_elettrica_esclusa == 1 || spia_intervento_protezione_at1 == 1 || spia_intervento_protezione_at2 == 1 ||
        segno(v) != segno(senso_marcia) || ir_chiuso == 0 || circuiti_comando_alimentati == 0 || stato_banco < 1 ||
        pressione_serbatoi_principali < 5.5)
      frenatura_elettrica_attiva = 0;
    if (vk < 80) {
      I *= 0.8;
      indebolimento_campo = 0;
    } else {
      indebolimento_campo = 1;
    }
    if (frenatura_elettrica_attiva == 0) I = 0;
    forza_trazione_motrice = ir_chiuso == 0 ? 0 : (pressione_condotta < 2.5 ? -12600 : -31500);
    I_linea = (V > 100 && vk > 55) ? forza_trazione_motrice * 0.9 * v / V : 0;
  }

  // 9. Totals and readings.
  if (I == 0) {
    I_linea = 0;
    forza_trazione_motrice = 0;
  }
  trazione_inserita = I > 0 ? 1 : 0;
  if (I >= 0) frenatura_elettrica_attiva = 0;
  // Counted in halves of a motor coach: two coaches with motori_esclusi at 1 give n = 3, that is
  // 1.5 times the effort and current of one coach.
  int32_t n = 2 * numero_motrici;
  if (motori_esclusi == 1) n -= 1;
  if (motori_esclusi == 2) n -= 2;
  // A train without motor coaches has no effort; a cut-out never reverses it.
  if (numero_motrici <= 0) {
    n = 0;
  } else if (n <= 0) {
    n = 1;
  }
  forza_trazione = n * forza_trazione_motrice / 2;
  corrente_motori = n * I_linea / 2;

  if (commutatore_motori != commutatore_motori_disegnato) s.tempo_azzeramento_amperometro = 0.3;
  // Renewed in every frame while the condition lasts, so the motor ammeter is kept heading for 0
  // and is released only after the time has run out.
  if (motori_esclusi > 0 && commutatore_motori == 0) s.tempo_azzeramento_amperometro = 1.0;
  double obiettivo = I;
  if (s.tempo_azzeramento_amperometro > 0) {
    s.tempo_azzeramento_amperometro -= dt;
    obiettivo = 0;
  } else {
    s.tempo_azzeramento_amperometro = 0;
  }
  corrente_amperometro_motori = avvicina_valore(corrente_amperometro_motori, obiettivo, 800);
  corrente_amperometro = avvicina_valore(corrente_amperometro, I_linea, 1600);
  corrente_ramo = corrente_amperometro_motori;

  // 10. Traction sound stage.
  int32_t livello = 0;
  if (trazione_inserita == 1) {
    const double Q = av * 200 + I;
    const int32_t voluto = Q > 400 ? 3 : (Q > 230 ? 2 : 1);
    const int32_t p = s.livello_suono_precedente;
    const bool presto = secondi_trascorsi_da(s.ora_cambio_livello_suono) < 0.4;
    // A stage under 0.4 s old is held against changes into or out of stage 2, while a jump between
    // 1 and 3 passes at once. The hold is not prolonged by itself, since the time is stamped only
    // when the stage really changes.
    const bool trattenuto = presto && ((p == 2 && voluto != 2) || ((p == 1 || p == 3) && voluto == 2));
    livello = trattenuto ? p : voluto;
  }
  if (livello != s.livello_suono_precedente) s.ora_cambio_livello_suono = adesso;
  s.livello_suono_precedente = livello;
  livello_suono_trazione = frenatura_elettrica_attiva == 1 ? 3 : livello;
}

}  // namespace vardomix
