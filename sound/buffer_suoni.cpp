#include "sound/buffer_suoni.h"

#include "frame/form2.h"
#include "frame/messaggi.h"
#include "frame/stato_frame.h"
#include "platform/file_vb.h"
#include "platform/finestre_messaggio.h"
#include "platform/percorsi.h"
#include "sound/suoni_precaricati.h"

namespace vardomix {

namespace {

// Flags of every buffer the program makes: software mixing, frequency, pan and volume
// control, sticky focus and the precise play cursor; position notification on request.
constexpr int32_t flag_buffer = DSBCAPS_LOCSOFTWARE | DSBCAPS_CTRLFREQUENCY | DSBCAPS_CTRLPAN |
                                DSBCAPS_CTRLVOLUME | DSBCAPS_STICKYFOCUS | DSBCAPS_GETCURRENTPOSITION2;
static_assert(flag_buffer == 0x140E8);

// Opens the device; false when not even the silent one can be made.
bool apri_dispositivo() {
  if (prova_apertura_dispositivo && !prova_apertura_dispositivo()) return false;
  if (!oggetto_directx) oggetto_directx = std::make_unique<tipo_oggetto_directx>();
  dispositivo_suono = DirectSoundCreate();
  if (!dispositivo_suono) return false;
  return dispositivo_suono->SetCooperativeLevel(0, DSSCL_PRIORITY) == DS_OK;
}

}  // namespace

const std::vector<voce_slot_suono>& slot_suoni() {
  static const std::vector<voce_slot_suono> elenco = {
#define VARDOMIX_VOCE_SLOT(nome) {#nome, &nome},
      VARDOMIX_BUFFER_SUONO(VARDOMIX_VOCE_SLOT)
#undef VARDOMIX_VOCE_SLOT
  };
  return elenco;
}

void ferma_se_suona(const buffer_suono& b) {
  if (suona(b)) b->Stop();
}

void suona_una_volta(const buffer_suono& b, int32_t volume) {
  if (!b) return;
  b->SetVolume(volume);
  b->SetCurrentPosition(0);
  b->Play(0);
}

std::vector<uint8_t> leggi_tutto(const buffer_suono& b) {
  std::vector<uint8_t> byte;
  if (!b) return byte;
  byte.resize(static_cast<size_t>(b->byte_dati()));
  if (!byte.empty()) b->ReadBuffer(0, static_cast<int32_t>(byte.size()), byte.data(), 0);
  return byte;
}

void crea_directsound() {
  if (apri_dispositivo()) return;
  dispositivo_suono.reset();
  MsgBox(testi(200), vbOKOnly);
  // The same end as a fatal error: ending the process from inside the application's life
  // (std::exit) would run the window objects' destructors under a live application.
  chiusura_per_errore();
}

void carica_suono(buffer_suono& buffer, const std::string& percorso, int32_t flag) {
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo)) {
    segnala_errore_fatale("  6A\r\n" + testi(169) + "\r\n" + percorso);
    return;
  }
  if (dimensione_file(nativo) < 100) {
    segnala_errore_fatale("  6B\r\n" + testi(169) + "\r\n" + percorso);
    return;
  }
  descrizione_buffer = DSBUFFERDESC{};
  descrizione_buffer.lFlags = flag > 0 ? (flag_buffer | DSBCAPS_CTRLPOSITIONNOTIFY) : flag_buffer;
  // A load before the start-up opened the device opens it here rather than failing.
  if (!dispositivo_suono) apri_dispositivo();
  buffer_suono nuovo;
  if (dispositivo_suono) nuovo = dispositivo_suono->CreateSoundBufferFromFile(nativo, descrizione_buffer);
  if (!nuovo) {
    segnala_errore_fatale(" 8002 DirectX ");
    return;
  }
  buffer = std::move(nuovo);
}

buffer_suono crea_buffer_se_presente(const std::string& percorso) {
  const std::string nativo = percorso_nativo(percorso);
  if (!esiste_file(nativo) || dimensione_file(nativo) < 100) return nullptr;
  DSBUFFERDESC descrizione{};
  descrizione.lFlags = flag_buffer;
  if (!dispositivo_suono) apri_dispositivo();
  if (!dispositivo_suono) return nullptr;
  return dispositivo_suono->CreateSoundBufferFromFile(nativo, descrizione);
}

void ferma_timer_suoni() {
  Form2.Timer_tromba1.Enabled(false);
  Form2.Timer_tromba2.Enabled(false);
  Form2.Timer_tromba3.Enabled(false);
  Form2.Timer_fischio1.Enabled(false);
  Form2.Timer_fischio2.Enabled(false);
  Form2.Timer_fischio3.Enabled(false);
  Form2.Timer_gall_1.Enabled(false);
  Form2.Timer_gall_2.Enabled(false);
  Form2.Timer_vm2.Enabled(false);
  Form2.Timer_vm1.Enabled(false);
  Form2.Timer_compressori12.Enabled(false);
  Form2.Timer_compressori11.Enabled(false);
  Form2.Timer_compressori22.Enabled(false);
  Form2.Timer_compressori21.Enabled(false);
  // The first-raising compressor's timers go too: left running they would refill or stop a
  // buffer that the pause has stopped, or one that rilascia_suoni has emptied.
  Form2.Timer_cpa1.Enabled(false);
  Form2.Timer_cpa2.Enabled(false);
  Form2.Timer_cpa3.Enabled(false);
}

void ferma_tutti_i_suoni() {
  ferma_timer_suoni();
  suono_galleria_attivo = 0;
  if (suona(buffer_fondo)) buffer_fondo->SetVolume(-9500);
  for (const voce_slot_suono& v : slot_suoni()) {
    buffer_suono& b = *v.slot;
    // The gear-change one-shot plays out (the grouping waits for its end); the scenario
    // buffers follow below. The low-pressure hiss is a loop whose only stop is a timer that
    // the pause has just disarmed, so it stops here with the whistle.
    if (&b == &buffer_fondo || &b == &buffer_transizione || &b == &buffer_scenario_1 ||
        &b == &buffer_scenario_2 || &b == &buffer_scenario_3)
      continue;
    ferma_se_suona(b);
  }
  for (size_t i = 1; i < Form2.Timer_suono_scenario_start.size(); ++i)
    if (Form2.Timer_suono_scenario_start[i].Enabled()) Form2.Timer_suono_scenario_start[i].Enabled(false);
  for (size_t k = 1; k < Form2.Timer_suono_scenario_stop.size(); ++k)
    Form2.Timer_suono_scenario_stop[k].Enabled(false);
  ferma_se_suona(buffer_scenario_1);
  ferma_se_suona(buffer_scenario_2);
  ferma_se_suona(buffer_scenario_3);
}

void rilascia_suoni() {
  if (buffer_fondo) {
    const int32_t stato = buffer_fondo->GetStatus();
    if (stato != 0 && stato != DSBSTATUS_BUFFERLOST) buffer_fondo->Stop();
  }
  // The streaming timers work on the slots emptied below: none may outlive them.
  ferma_timer_suoni();
  for (const voce_slot_suono& v : slot_suoni()) {
    if (v.slot == &buffer_fis_bp) {
      ferma_se_suona(buffer_fis_bp);  // kept, but silent: nothing else would ever stop it
      continue;
    }
    v.slot->reset();
  }
  rilascia_suoni_precaricati();
}

void rilascia_directx() {
  dispositivo_suono.reset();
  oggetto_directx.reset();
}

}  // namespace vardomix
