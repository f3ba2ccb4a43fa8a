// The ALe 642's per-frame sound update: the running noise, the clicks of switches, handles,
// breaker and contactors when their state changed, the static converter's sequence (which
// holds the desk off while it runs down) and the drives.
#include <algorithm>
#include <cmath>
#include <string>

#include "frame/aiuti_numerici.h"
#include "frame/form1.h"
#include "frame/stato_frame.h"
#include "platform/numeri.h"
#include "platform/orologio.h"
#include "scenario/stato_scenario.h"
#include "sound/buffer_suoni.h"
#include "sound/stato_sound.h"
#include "sound/suoni_vari.h"
#include "supervision/stato_supervision.h"
#include "vehicles/ale642/stato_ale642.h"
#include "vehicles/ale642/suoni_ale642.h"
#include "vehicles/e444r/aiuti_e444r.h"
#include "vehicles/e444r/stato_e444r.h"
#include "vehicles/e646/stato_e646.h"
#include "vehicles/taf/stato_taf.h"
#include "view/stato_view.h"

namespace vardomix {

namespace {

// Full volume, from the start, once.
void spara(const buffer_suono& b) {
  // Safe to call with an empty buffer: nothing happens. DirectSound volumes are attenuations in
  // hundredths of a decibel, so 0 is the loudest. Play does not rewind a buffer that is already
  // sounding, hence the explicit return to the start.
  if (!b) return;
  b->SetVolume(0);
  b->SetCurrentPosition(0);
  b->Play(0);
}

// Keeps whatever volume the buffer already has; only the position is reset, so a second call
// restarts the sound.
void da_capo(const buffer_suono& b) {
  if (!b) return;
  b->SetCurrentPosition(0);
  b->Play(0);
}

// Without the rewind, a sound still in progress carries on instead of starting again, and one
// stopped halfway resumes from there.
void senza_riavvolgere(const buffer_suono& b) {
  if (!b) return;
  b->SetVolume(0);
  b->Play(0);
}

// May be called every frame: a buffer already playing has a nonzero status and is left alone, so
// the loop does not stutter.
void in_ciclo_se_muto(const buffer_suono& b) {
  if (b && b->GetStatus() == 0) b->Play(DSBPLAY_LOOPING);
}

// Replaces the content of a buffer shared by several sounds, cutting off the one in progress.
// Nothing plays until the caller starts it, and the file name needs neither prefix nor extension.
void ricarica(buffer_suono& b, const std::string& nome) {
  ferma_se_suona(b);
  carica_suono(b, percorso_programma + "\\642\\suoni\\642_" + nome + ".wav", 0);
}

// A copy of -1 means no earlier value is known yet, so the first comparison after a start reports
// no change and no click is heard.
bool cambiato(double valore, double copia) { return copia != -1 && valore != copia; }

// The desk-switch noise gate: always without a physical desk, else as the menu says.
bool rumori_banco() { return banco_presente == 0 || Form1.riproduci_rumori_interruttori_banco_.Checked(); }

// Two scaled speeds drive the running noise: s1 its volume, s2 its pitch. Level 5 is neutral and
// each step is worth 20%: at level 6 a speed of 20 counts as 24, at level 0 as nothing.
void fondo() {
  const double v = velocita_treno;
  const double s1 = std::fabs(v * (1 + 0.2 * (livello_suono_fondo_1 - 5)));
  const double s2 = std::fabs(v * (1 + 0.2 * (livello_suono_fondo_2 - 5)));
  double volume = -9900;
  // The two ramps meet at s1 = 15, both giving -2000. Between 10 and 15 the volume climbs steeply
  // from -9000; above 15 it gains only 30 per unit, so 45 gives -1100. At 10 or below it stays at
  // -9900.
  if (s1 > 15)
    volume = CLng((s1 - 15) * 1500 / 50 - 2000);
  else if (s1 > 10)
    volume = CLng((s1 - 10) * 7000 / 5 - 9000);
  // The cap is reached at s1 = 75, where the upper ramp gives (75 - 15) * 30 - 2000 = -200.
  if (volume > -200) volume = -200;
  double p = passaggio_livello_attraversato;
  // The level-crossing effect fades with speed: at s1 = 55 half of p is left, and from 80 upwards
  // the clamp holds it at zero instead of letting it change sign.
  if (s1 > 31) p = massimo(0.0, p - p * (s1 - 30) * 0.02);
  if (!buffer_fondo) return;
  // The volume is negative, so subtracting a share of it makes the noise louder: with p = 1, -2000
  // becomes -1800. The clamp at 0 is needed because a p above 10 would give a positive volume.
  buffer_fondo->SetVolume(CLng(minimo(0.0, volume - volume * p * 0.1)));
  // Pitch starts at 30% of the recorded frequency and reaches 100% at s2 = 70, where it is capped.
  // The crossing's factor is applied after the cap, so it can still raise the pitch above the
  // recorded one.
  const int32_t f = std::min(CLng((s2 * 0.01 + 0.3) * frequenza_fondo), frequenza_fondo);
  buffer_fondo->SetFrequency(CLng((p * 0.1 + 1) * f));
  in_ciclo_se_muto(buffer_fondo);
}

// Consumes a one-shot request: 1 plays the raising sound, 2 the lowering one, each stopping the
// other. The request is cleared at the end in every case, also when variante_682 is 1 and nothing
// sounds, so it cannot play late.
void pantografo(int32_t& manovra, buffer_suono& su, buffer_suono& giu, double aria, double volume_cilindro) {
  if (manovra == 1 && variante_682 != 1) {
    ferma_se_suona(giu);
    da_capo(su);
  } else if (manovra == 2 && variante_682 != 1) {
    ferma_se_suona(su);
    // The lowering sound is as loud as the cylinder is full. An air to volume ratio of 4 gives p =
    // 3 and an attenuation of 1000; a ratio of 6 or more gives full volume. A zero volume counts
    // as p = 0, which avoids the division.
    const double p = minimo(volume_cilindro > 0 ? aria / volume_cilindro - 1 : 0.0, 5.0);
    const int32_t d = CLng(2500 - 500 * p);
    // Attenuations of 2200 or more, that is p up to 0.6, are not played at all: a nearly empty
    // cylinder comes down silently.
    if (d < 2200 && giu) {
      giu->SetVolume(-d);
      giu->SetCurrentPosition(0);
      giu->Play(0);
    }
  }
  manovra = 0;
}

// Compares the breaker with its drawn copy, which is only read here; while that copy is -1 no
// sound starts, and an armed closing stays armed.
void interruttore_principale() {
  const bool non_682 = variante_682 != 1;
  if (ir_chiuso_disegnato != -1) {
    // The opening sound is held back while the closing sound plays or a delayed closing is
    // pending, so that it does not overlap the sequence started by the desk key.
    if (ir_chiuso == 0 && ir_chiuso_disegnato == 1 && non_682 && !suona(buffer_chiudi_apri) &&
        stato_ale642.ritardo_chiusura_ir == 0)
      spara(buffer_apri_a);
    // Moving from 1 to 2 makes the first closing sound play once per arming; the second sound
    // follows when the breaker is really closed, and the arming returns to 0.
    if (ir_chiusura_armata == 1) {
      ir_chiusura_armata = 2;
      if (non_682) spara(buffer_chiudi_apri);
    }
    if (ir_chiuso == 1 && ir_chiuso_disegnato == 0) {
      ir_chiusura_armata = 0;
      if (non_682) spara(buffer_chiudi_apri_2);
    }
  }
  // An opening command or dead control circuits cancel a pending delayed closing sound. The
  // countdown has already run in this frame, so a delay that has just expired has sounded by now.
  if (ir_comando_apertura == 1 || circuiti_comando_alimentati == 0) stato_ale642.ritardo_chiusura_ir = 0;
}

// Detent of a straight-air handle position: release, neutral and braking bands; between them
// the detent stays.
int32_t tacca_di(double x, int32_t tacca) {
  if (x < 0.1) return -1;
  if (x > 0.9) return 1;
  // Neutral covers 0.4 to 0.6. A handle at 0.3 keeps its previous detent, so small movements
  // around a band's edge do not click repeatedly.
  if (std::fabs(x - 0.5) < 0.1) return 0;
  return tacca;
}

// The straight-air handle's detent clicks. A swing from end to end within one frame clicks
// the neutral detent first and the end one 40 ms later.
void tacche_moderabile() {
  tipo_ale642& s = stato_ale642;
  // Both detents are worked out afresh from the handle and its drawn copy, each falling back on
  // its own last value between the bands.
  s.tacca_moderabile = tacca_di(leva_freno_moderabile, s.tacca_moderabile);
  s.tacca_moderabile_disegnata = tacca_di(leva_freno_moderabile_disegnata, s.tacca_moderabile_disegnata);
  const bool disegnata = leva_freno_moderabile_disegnata != -1;
  // Release and braking, either way round: the handle went end to end within one frame. Before
  // the handle is first drawn its copy says nothing: no swing, no click.
  if (s.scatto_moderabile_attivo == 0 && disegnata && s.tacca_moderabile * s.tacca_moderabile_disegnata == -1) {
    // Example: from 0 to 1 the detents are 1 and -1, whose product is -1. Forcing the current
    // detent to neutral makes the comparison below play the neutral click now, and the active flag
    // stops the swing from being armed again while the 40 ms run.
    s.ora_scatto_moderabile = GetTickCount();
    s.scatto_moderabile_attivo = 1;
    s.tacca_moderabile = 0;
  }
  // Once the time is up the drawn detent is set to neutral, so a handle resting at the end differs
  // from it again and the end click follows.
  if (s.scatto_moderabile_attivo == 1 && std::abs(GetTickCount() - s.ora_scatto_moderabile) > 40) {
    s.scatto_moderabile_attivo = 0;
    s.tacca_moderabile_disegnata = 0;
  }
  if (s.tacca_moderabile != s.tacca_moderabile_disegnata && disegnata) {
    buffer_suono& b = s.tacca_moderabile == -1 ? buffer_comando_7 : s.tacca_moderabile == 1 ? buffer_comando_6
                                                                                            : buffer_comando_5;
    ferma_se_suona(b);
    da_capo(b);
    // The handle is redrawn only once it has moved a hundredth: until then its drawn detent
    // would lag and the click restart every frame.
    s.tacca_moderabile_disegnata = s.tacca_moderabile;
  }
}

// The panel's selectors and automatic switches, and the desk's control-circuit switch; each
// group clicks once a frame at most, the last control that changed deciding.
void commutatori_pannello() {
  // Position A: motor groups cut out, CE set, KC in.
  int32_t posizione = -1;
  // Later tests override earlier ones, so KC wins over CE and CE over the motor cut-out. The
  // copies are renewed only after all three tests, otherwise the changes would be lost.
  if (cambiato(selettore_esclusione_motori, selettore_esclusione_motori_disegnato))
    posizione = selettore_esclusione_motori == 1 || selettore_esclusione_motori == 2 ? 1 : 0;
  if (cambiato(commutatore_ce, commutatore_ce_disegnato)) posizione = commutatore_ce == 1 ? 1 : 0;
  if (cambiato(commutatore_kc, commutatore_kc_disegnato)) posizione = commutatore_kc == 1 ? 1 : 0;
  selettore_esclusione_motori_disegnato = selettore_esclusione_motori;
  commutatore_ce_disegnato = commutatore_ce;
  commutatore_kc_disegnato = commutatore_kc;
  if (posizione != -1) {
    ricarica(buffer_bipolare, posizione == 1 ? "commutatore_posizione_a" : "commutatore_posizione_b");
    spara(buffer_bipolare);
  }

  // Uses the same buffer as the selectors above: if both groups change in one frame, this click
  // replaces theirs. A value of 1 loads the "on" sound, any other value the "off" one.
  int32_t automatico = -1;
  if (cambiato(interruttore_frenatura_elettrica, interruttore_frenatura_elettrica_disegnato))
    automatico = interruttore_frenatura_elettrica;
  if (cambiato(interruttore_primo_alzamento, interruttore_primo_alzamento_disegnato))
    automatico = interruttore_primo_alzamento;
  // The control-circuit switch is on the desk, whose painter keeps its copy.
  if (cambiato(interruttore_cc, interruttore_cc_disegnato)) automatico = interruttore_cc;
  interruttore_frenatura_elettrica_disegnato = interruttore_frenatura_elettrica;
  interruttore_primo_alzamento_disegnato = interruttore_primo_alzamento;
  if (automatico != -1) {
    ricarica(buffer_bipolare, automatico == 1 ? "int_automatico_on" : "int_automatico_off");
    spara(buffer_bipolare);
  }
}

double ora_del_giorno() { return Timer(); }

// The static converter: start piece, loops with load changes, run-down, and the hold that
// keeps the desk off until the run-down has had time to finish.
void convertitore() {
  // Separate copies are needed because commutatori_pannello has already renewed the drawn CE copy
  // in this frame. A change of CE alone also switches the converter off, so that it runs down with
  // the old sounds before the new set is loaded.
  if ((variante_682 != variante_682_suoni_gs || commutatore_ce != commutatore_ce_suoni_gs) &&
      ripristino_salvataggio_freni == 0) {
    if (variante_682 == variante_682_suoni_gs) stato_banco = 0;
    variante_682_suoni_gs = variante_682;
    commutatore_ce_suoni_gs = commutatore_ce;
    stato_ale642.ricarica_suoni_gs = 1;
  }
  if (stato_ale642.ricarica_suoni_gs == 1 || ripristino_salvataggio_freni == 1) {
    // After a restore the copies simply take the restored values; seen as a change of CE, they
    // would switch the converter off.
    if (ripristino_salvataggio_freni == 1) {
      variante_682_suoni_gs = variante_682;
      commutatore_ce_suoni_gs = commutatore_ce;
    }
    ripristino_salvataggio_freni = 0;
    // Reloading would cut off a sound in progress, so the request waits, frame after frame, until
    // all seven converter buffers are silent. After a switch-off this means the old run-down is
    // heard to its end.
    if (!suona(buffer_gs_inizio) && !suona(buffer_gs) && !suona(buffer_gs_fine) && !suona(buffer_gs_carico) &&
        !suona(buffer_gse_compressore) && !suona(buffer_gs_carico_vuoto) && !suona(buffer_gs_vuoto_carico)) {
      if (variante_682 == 1) {
        ricarica(buffer_gs, "gs_pilota_centro");
        ricarica(buffer_gs_fine, "gs_pilota_fine");
      } else if (commutatore_ce != 0) {
        ricarica(buffer_gs, "gse_centro");
        ricarica(buffer_gs_fine, "gse_fine");
      } else {
        ricarica(buffer_gs, "gs_centro_a_vuoto");
        ricarica(buffer_gs_fine, "gs_fine");
      }
      stato_ale642.ricarica_suoni_gs = 0;
    }
  }

  // Must come before the start below: a desk switched on too early is put back to 0 here and no
  // start piece plays. With a run-down of 6 s the hold lasts 7 s from the switch-off.
  if (secondi_trascorsi_da(stato_ale642.ora_spegnimento_gs) < durata_gs_fine + 1) stato_banco = 0;

  const bool altri_carichi = spia_mancanza_ventilazione == 0 || spia_inserita_trazione == 1 ||
                             spia_inserita_frenatura == 1 || tempo_ripristino_ventilazione > 0;
  gs_carico = (spia_compressore == 1 || altri_carichi) ? 1 : 0;
  // These two cases have no loaded and unloaded sounds to move between; with CE at 1 the
  // compressor has its own loop instead.
  if (variante_682 == 1 || commutatore_ce == 1) gs_carico = 0;
  // With no load known yet, the present one is adopted, so no transition piece plays for a change
  // that never took place.
  if (gs_carico_suonato == -1) gs_carico_suonato = gs_carico;

  // The test on the start piece keeps it from being reloaded in every frame spent in state 1. The
  // two ordinary pieces also record the load they were started with, so that state 4 goes on with
  // the matching loop or transition.
  if (stato_banco == 1 && !suona(buffer_gs_inizio)) {
    if (variante_682 == 1) {
      ricarica(buffer_gs_inizio, "gs_pilota_inizio");
    } else if (commutatore_ce != 0) {
      ricarica(buffer_gs_inizio, "gse_inizio");
    } else if (gs_carico == 1) {
      ricarica(buffer_gs_inizio, "gs_inizio_sotto_carico");
      gs_carico_suonato = 1;
    } else {
      ricarica(buffer_gs_inizio, "gs_inizio_a_vuoto");
      gs_carico_suonato = 0;
    }
    if (buffer_gs_inizio) {
      // The start pieces differ in length, so the size in bytes is read after each load; state 4
      // uses it to recognise the piece's end.
      buffer_gs_inizio->GetCaps(caratteristiche_buffer);
      stato_ale642.byte_gs_inizio = caratteristiche_buffer.byte_buffer;
    }
    spara(buffer_gs_inizio);
  }

  if (stato_banco == 4) {
    // Stops a one-off piece in its last 3%: one of 200000 bytes ends once the cursor passes
    // 194000. The loop below can then start in the same frame, without a silent gap.
    const auto ferma_oltre = [](const buffer_suono& b, int32_t byte) {
      if (!suona(b)) return;
      b->GetCurrentPosition(cursore_suono);
      if (cursore_suono.cursore_lettura > 0.97 * byte) b->Stop();
    };
    ferma_oltre(buffer_gs_inizio, stato_ale642.byte_gs_inizio);
    ferma_oltre(buffer_gs_carico_vuoto, byte_gs_carico_vuoto);
    ferma_oltre(buffer_gs_vuoto_carico, byte_gs_vuoto_carico);

    const bool ce_normale = variante_682 != 1 && commutatore_ce == 1;
    // A load change waits for the start piece to end, then silences the loops and plays the
    // transition. gs_carico_suonato still holds the old load when the piece is chosen, so 1 means
    // going from loaded to unloaded; only afterwards is it updated.
    if (gs_carico_suonato != gs_carico && !ce_normale && !suona(buffer_gs_inizio)) {
      for (const buffer_suono* b : {&buffer_gs, &buffer_gs_carico, &buffer_gse_compressore, &buffer_gs_carico_vuoto,
                                    &buffer_gs_vuoto_carico})
        ferma_se_suona(*b);
      if (gs_carico_suonato == 1)
        spara(buffer_gs_carico_vuoto);
      else
        spara(buffer_gs_vuoto_carico);
      gs_carico_suonato = gs_carico;
    }

    // The steady loop waits for every one-off piece to finish. The chosen loop is started before
    // the other two are stopped, so the sound has no hole when the compressor changes state under
    // CE.
    if (!suona(buffer_gs_carico_vuoto) && !suona(buffer_gs_vuoto_carico) && !suona(buffer_gs_inizio)) {
      buffer_suono* ciclo = &buffer_gs;
      if (gs_carico_suonato == 1 && commutatore_ce == 0)
        ciclo = &buffer_gs_carico;
      else if (ce_normale && spia_compressore == 1)
        ciclo = &buffer_gse_compressore;
      if (*ciclo && !suona(*ciclo)) {
        (*ciclo)->SetVolume(0);
        (*ciclo)->SetCurrentPosition(0);
        (*ciclo)->Play(DSBPLAY_LOOPING);
        for (buffer_suono* b : {&buffer_gs, &buffer_gs_carico, &buffer_gse_compressore})
          if (b != ciclo) ferma_se_suona(*b);
      }
    }

    // The loaded loop is pitched up by 3% when the compressor runs on top of another load: 20000
    // becomes 20600. One load alone leaves the normal frequency.
    stato_ale642.frequenza_gs_carico =
        CLng(spia_compressore == 1 && altri_carichi ? frequenza_gs * 1.03 : frequenza_gs);
    if (stato_ale642.frequenza_gs_carico != stato_ale642.frequenza_gs_carico_impostata && suona(buffer_gs_carico))
      buffer_gs_carico->SetFrequency(stato_ale642.frequenza_gs_carico);
    stato_ale642.frequenza_gs_carico_impostata = stato_ale642.frequenza_gs_carico;
  }

  // Catches the switch-off, including one forced earlier in this function. The run-down plays only
  // if state 4 or above had been reached; a start broken off earlier is just silenced, yet the
  // time is stamped and the hold applies too.
  if (stato_banco == 0 && stato_ale642.stato_banco_suonato > 0) {
    stato_ale642.ora_spegnimento_gs = ora_del_giorno();
    if (stato_ale642.stato_banco_suonato >= 4) spara(buffer_gs_fine);
    for (const buffer_suono* b : {&buffer_gs_inizio, &buffer_gs, &buffer_gs_carico, &buffer_gse_compressore,
                                  &buffer_gs_carico_vuoto, &buffer_gs_vuoto_carico})
      ferma_se_suona(*b);
  }
  // Recorded last, so the switch-off is seen in one frame only; otherwise the stamp would be
  // renewed continuously and the hold would never end.
  stato_ale642.stato_banco_suonato = stato_banco;
}

void contattori_e_azionamenti() {
  const bool non_682 = variante_682 != 1;
  // Speed is in metres per second, hence 30 / 3.6: below 30 km/h the first cut-in sound plays,
  // from there on the second. The copy is renewed even when variante_682 mutes the sound.
  if (trazione_inserita != trazione_inserita_precedente && trazione_inserita_precedente != -1 && non_682) {
    if (trazione_inserita != 0) {
      spara(std::fabs(velocita_treno) < 30 / 3.6 ? buffer_inserzione_trazione_1 : buffer_inserzione_trazione_2);
    } else {
      ferma_se_suona(buffer_inserzione_trazione_1);
      spara(buffer_comando_1);
    }
  }
  trazione_inserita_precedente = trazione_inserita;

  if (cambiato(frenatura_elettrica_attiva, frenatura_elettrica_attiva_precedente) && non_682)
    senza_riavvolgere(frenatura_elettrica_attiva != 0 ? buffer_inserzione_fe : buffer_apri_a);
  frenatura_elettrica_attiva_precedente = frenatura_elettrica_attiva;

  if (cambiato(indebolimento_campo, indebolimento_campo_disegnato))
    da_capo(indebolimento_campo == 1 ? buffer_comando_2 : buffer_intermedio_fe);
  indebolimento_campo_disegnato = indebolimento_campo;

  // Level 0 stops all three drive loops. Levels 1 to 3 keep just the matching one running, and a
  // level outside 0 to 3 leaves them as they are.
  if (variante_682 == 1) livello_suono_trazione = 0;
  buffer_suono* azionamenti[] = {&buffer_azionamenti_f1, &buffer_azionamenti_f2, &buffer_azionamenti_f3};
  if (livello_suono_trazione >= 0 && livello_suono_trazione <= 3) {
    for (int32_t i = 0; i < 3; ++i) {
      if (i + 1 == livello_suono_trazione)
        in_ciclo_se_muto(*azionamenti[i]);
      else
        ferma_se_suona(*azionamenti[i]);
    }
  }
  const double v = std::fabs(velocita_treno);
  // The drives are at full volume up to 3 m/s, then lose 120 per m/s: 13 m/s gives -1200, or -1800
  // in electric braking. The floor is -9900.
  double d = v <= 3 ? 0 : CLng(massimo(-9900.0, (v - 3) * -120));
  if (frenatura_elettrica_attiva == 1) d = CLng(massimo(-9900.0, d * 1.5));
  for (buffer_suono* b : azionamenti)
    if (*b) (*b)->SetVolume(CLng(d));
}

}  // namespace

// Changes are found against stored copies. Some are renewed here after their test, others, like
// those of the desk switches, are only read, so this must run before they are renewed or the click
// is lost.
void ale642_aggiorna_suoni() {
  fondo();
  const bool non_682 = variante_682 != 1;
  const bool porta = rumori_banco();

  if (cambiato(spia_compressore, spia_compressore_suonata) && circuiti_comando_alimentati == 1 && non_682)
    spara(spia_compressore == 1 ? buffer_compressore_1 : buffer_compressore_2);
  // Renewed outside the condition: a change that came while the control circuits were dead is
  // forgotten, not played when they return.
  spia_compressore_suonata = spia_compressore;

  if (interruttore_prova_lampade == 1) {
    if (suono_sl_nota_attivo == 0 && circuiti_comando_alimentati == 1 && buffer_sl_nota)
      buffer_sl_nota->Play(DSBPLAY_LOOPING);
  } else {
    ferma_se_suona(buffer_sl_nota);
  }

  if (cambiato(batterie_inserite, batterie_inserite_disegnate) && porta) {
    ricarica(buffer_bipolare, batterie_inserite == 1 ? "bipolare_on" : "bipolare_off");
    spara(buffer_bipolare);
  }
  batterie_inserite_disegnate = batterie_inserite;

  pantografo(manovra_pantografo_1, buffer_pantografo1_su, buffer_pantografo1_giu, aria_cilindro_pantografo_1,
             volume_cilindro_pantografo_1);
  pantografo(manovra_pantografo_2, buffer_pantografo2_su, buffer_pantografo2_giu, aria_cilindro_pantografo_2,
             volume_cilindro_pantografo_2);

  // Desk switches: one click per frame, the last that changed decides.
  int32_t scatto = -1;
  for (const auto& [valore, copia] : {std::pair{interruttore_t1, interruttore_t1_disegnato},
                                      std::pair{interruttore_t2, interruttore_t2_disegnato},
                                      std::pair{interruttore_gs, interruttore_gs_disegnato},
                                      std::pair{interruttore_compressori, interruttore_compressori_disegnato},
                                      std::pair{interruttore_fari_alti, interruttore_fari_alti_disegnato}})
    if (cambiato(valore, copia)) scatto = valore;
  if (scatto != -1 && porta) spara(scatto == 1 ? buffer_interruttore_su : buffer_interruttore_giu);

  if (cambiato(chiave_banco, chiave_banco_disegnata)) {
    if (porta) spara(chiave_banco == 1 ? buffer_chiudi : buffer_apri);
    // Turning the key on with the breaker closed sounds an opening at once and a closing after a
    // delay of 3. The tests on the delay and on the closing sound keep the sequence from
    // restarting while it runs.
    if (chiave_banco == 1 && non_682 && ir_chiuso == 1 && !suona(buffer_chiudi_apri) &&
        stato_ale642.ritardo_chiusura_ir == 0) {
      if (porta) spara(buffer_apri_a);
      stato_ale642.ritardo_chiusura_ir = 3.0;
    }
  }
  if (stato_ale642.ritardo_chiusura_ir > 0) {
    stato_ale642.ritardo_chiusura_ir -= passo_tempo;
    if (stato_ale642.ritardo_chiusura_ir < 0) {
      // An overshoot is brought back to exactly 0, because the other tests take 0 to mean that no
      // closing is pending.
      stato_ale642.ritardo_chiusura_ir = 0;
      if (non_682) spara(buffer_chiudi_apri);
    }
  }

  interruttore_principale();

  if (cambiato(scenario.condizioni_iniziali.stato_rs, rs_modo_disegnato) && porta)
    spara(scenario.condizioni_iniziali.stato_rs == 1 ? buffer_rs_chiave_su : buffer_rs_chiave_giu);

  if (intensita_arco_precedente == 0 && intensita_arco > 0) suoni_arco(intensita_arco);

  if (valvola_sicurezza_aperta == 1)
    in_ciclo_se_muto(buffer_valvola_sp);
  else
    ferma_se_suona(buffer_valvola_sp);

  // Here the mark for an unknown copy is -2, not the -1 that cambiato uses, so the test is written
  // out.
  if (senso_marcia != senso_marcia_suonato && senso_marcia_suonato != -2 && porta)
    senza_riavvolgere(senso_marcia == 0 ? buffer_invertitore_zero : buffer_invertitore_marcia);
  senso_marcia_suonato = senso_marcia;

  if (CLng(scenario.condizioni_iniziali.parametri[3]) == 1 && buffer_tachigrafo) in_ciclo_se_muto(buffer_tachigrafo);

  if (stato_compressore_primo_alzamento > 0)
    in_ciclo_se_muto(buffer_comando_4);
  else
    ferma_se_suona(buffer_comando_4);

  // Hand brake: the crank's ratchet loops while the wheel turns, louder mid-travel.
  if (cambiato(freno_a_mano, freno_a_mano_disegnato)) {
    // Loudest at 0.5 with volume 0; a quarter of the way gives -500 and either end -1000.
    const int32_t volume = CLng(minimo(-std::fabs(freno_a_mano - 0.5) * 2000, 0.0));
    if (stato_ale642.suono_freno_a_mano_attivo == 0) {
      stato_ale642.suono_freno_a_mano_attivo = 1;
      ricarica(buffer_freno_a_mano, "freno_a_mano");
      if (buffer_freno_a_mano) {
        buffer_freno_a_mano->SetVolume(volume);
        buffer_freno_a_mano->SetCurrentPosition(0);
        buffer_freno_a_mano->Play(DSBPLAY_LOOPING);
      }
    }
    if (buffer_freno_a_mano) buffer_freno_a_mano->SetVolume(volume);
  }
  // The flag stays set from the first movement until the travel reaches 0 or 1, so the file is
  // loaded once per run of the wheel and not in every frame.
  if ((freno_a_mano == 0 || freno_a_mano == 1) && stato_ale642.suono_freno_a_mano_attivo > 0) {
    stato_ale642.suono_freno_a_mano_attivo = 0;
    ferma_se_suona(buffer_freno_a_mano);
  }

  tacche_moderabile();
  commutatori_pannello();

  if (cambiato(interruttore_fari_bassi, interruttore_fari_bassi_disegnato)) {
    ricarica(buffer_bipolare, interruttore_fari_bassi == 1 ? "int_fanali_on" : "int_fanali_off");
    spara(buffer_bipolare);
  }

  // Cab selectors into one buffer: later lines override earlier ones.
  int32_t codice = 0;
  if (cambiato(sblocco_porte, sblocco_porte_disegnato)) codice = sblocco_porte == 1 ? 1 : 2;
  if (cambiato(commutatore_motori, commutatore_motori_disegnato)) codice = commutatore_motori == 1 ? 3 : 4;
  if (cambiato(selettore_corrente_avviamento, selettore_corrente_avviamento_disegnato)) codice = 5;
  // The reset request is cleared as it is taken and wins over the selectors: if the doors are
  // unlocked in the same frame, only the reset is heard.
  if (suono_riarmo_protezioni == 1) {
    suono_riarmo_protezioni = 0;
    codice = 6;
  }
  if (codice > 0) {
    static const char* const nomi[] = {"", "int_porte_on", "int_porte_off", "selettore_motori_12",
                                       "selettore_motori_34", "selettore_corrente", "reset_protezione_at"};
    // The code is the index into the names, so the order of the list must follow the numbers
    // assigned above; entry 0 is not reached, since 0 means no sound.
    ricarica(buffer_comando_8, nomi[codice]);
    spara(buffer_comando_8);
  }

  convertitore();
  contattori_e_azionamenti();
}

}  // namespace vardomix
