// The mixer: sums every playing voice into 44.1 kHz stereo, resampling each by linear
// interpolation, and keeps the cursors of the three modes (real output, silent device on
// the program clock, offline rendering for the tests).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/directsound_interno.h"
#include "platform/orologio.h"

namespace vardomix {

float guadagno_da_centesimi(int32_t centesimi_db) {
  if (centesimi_db <= DSBVOLUME_MIN) return 0.0f;
  if (centesimi_db >= 0) return 1.0f;
  return float(std::pow(10.0, double(centesimi_db) / 2000.0));
}

Miscelatore& Miscelatore::istanza() {
  static Miscelatore* const unico = [] {
    auto* m = new Miscelatore();
    m->voci_.reserve(512);
    return m;
  }();
  return *unico;
}

void Miscelatore::registra(VoceSuono* voce) {
  voci_.push_back(voce);
  azzera_storia(*voce);
}

std::vector<std::string> Miscelatore::nomi_in_riproduzione() const {
  std::vector<std::string> nomi;
  for (const VoceSuono* v : voci_)
    if (v->suona) nomi.push_back(v->dati->nome);
  return nomi;
}

void Miscelatore::cancella(VoceSuono* voce) {
  const auto it = std::find(voci_.begin(), voci_.end(), voce);
  if (it != voci_.end()) {
    *it = voci_.back();
    voci_.pop_back();
  }
}

void Miscelatore::azzera_storia(VoceSuono& voce) {
  voce.seq_valido = seq_;
  voce.seq_ultimo = seq_;
  voce.fine_in_ascolto = false;
}

// --- reading samples ------------------------------------------------------------------------

namespace {

template <int BIT>
inline float campione(const uint8_t* p) {
  if constexpr (BIT == 16) {
    int16_t s;
    std::memcpy(&s, p, 2);
    return float(s);
  } else {
    return float((int(p[0]) - 128) * 256);
  }
}

// One frame of the source as a left/right pair on the 16-bit scale. CANALI 1 and 2 are the
// fast cases; 0 takes any count, the even channels to the left and the odd ones to the right.
template <int BIT, int CANALI>
struct Lettore {
  const uint8_t* base;
  int allineamento;
  int canali;
  inline void leggi(uint32_t indice, float& sx, float& dx) const {
    const uint8_t* p = base + size_t(indice) * size_t(allineamento);
    if constexpr (CANALI == 1) {
      sx = dx = campione<BIT>(p);
    } else if constexpr (CANALI == 2) {
      sx = campione<BIT>(p);
      dx = campione<BIT>(p + BIT / 8);
    } else {
      float somma[2] = {0.0f, 0.0f};
      for (int c = 0; c < canali; ++c) somma[c & 1] += campione<BIT>(p + c * (BIT / 8));
      sx = somma[0] / float((canali + 1) / 2);
      dx = canali > 1 ? somma[1] / float(canali / 2) : sx;
    }
  }
};

constexpr float FRAZIONE = 1.0f / 4294967296.0f;

// Mixes up to n frames of the voice into accumulo. Returns n, or the frames mixed before a
// one-shot reached its end (the voice is then left at the end; the caller stops it).
template <class L>
int miscela_voce(VoceSuono& v, const L& lettore, float* accumulo, int n) {
  const uint32_t fotogrammi = v.dati->fotogrammi;
  const uint64_t lunghezza = uint64_t(fotogrammi) << 32;
  const uint64_t limite = uint64_t(fotogrammi - 1) << 32;  // beyond it the next frame wraps
  const uint64_t passo = v.passo;
  uint64_t pos = v.pos;
  float gs = v.guadagno_sx, gd = v.guadagno_dx;
  const float ds = (v.obiettivo_sx - gs) / float(n);
  const float dd = (v.obiettivo_dx - gd) / float(n);
  int i = 0;
  while (i < n) {
    if (pos < limite) {
      const uint64_t prima_del_limite = (limite - pos + passo - 1) / passo;
      const int corsa = int(std::min<uint64_t>(prima_del_limite, uint64_t(n - i)));
      for (int j = 0; j < corsa; ++j, ++i) {
        const uint32_t indice = uint32_t(pos >> 32);
        const float f = float(uint32_t(pos)) * FRAZIONE;
        float s0, d0, s1, d1;
        lettore.leggi(indice, s0, d0);
        lettore.leggi(indice + 1, s1, d1);
        accumulo[2 * i] += (s0 + (s1 - s0) * f) * gs;
        accumulo[2 * i + 1] += (d0 + (d1 - d0) * f) * gd;
        gs += ds;
        gd += dd;
        pos += passo;
      }
      continue;
    }
    if (pos >= lunghezza) {
      if (v.ciclo) {
        pos %= lunghezza;
        continue;
      }
      v.pos = pos;
      v.guadagno_sx = v.obiettivo_sx;
      v.guadagno_dx = v.obiettivo_dx;
      return i;
    }
    // The last frame: a loop goes on into the first one, a one-shot holds its last value.
    const uint32_t indice = fotogrammi - 1;
    const float f = float(uint32_t(pos)) * FRAZIONE;
    float s0, d0, s1, d1;
    lettore.leggi(indice, s0, d0);
    lettore.leggi(v.ciclo ? 0 : indice, s1, d1);
    accumulo[2 * i] += (s0 + (s1 - s0) * f) * gs;
    accumulo[2 * i + 1] += (d0 + (d1 - d0) * f) * gd;
    gs += ds;
    gd += dd;
    pos += passo;
    ++i;
  }
  v.pos = pos;
  v.guadagno_sx = v.obiettivo_sx;
  v.guadagno_dx = v.obiettivo_dx;
  return n;
}

int miscela_voce(VoceSuono& v, float* accumulo, int n) {
  const WAVEFORMATEX& f = v.dati->formato;
  const uint8_t* base = v.dati->byte.data();
  const int a = f.nBlockAlign, c = f.nChannels;
  if (f.wBitsPerSample == 16) {
    if (c == 1) return miscela_voce(v, Lettore<16, 1>{base, a, c}, accumulo, n);
    if (c == 2) return miscela_voce(v, Lettore<16, 2>{base, a, c}, accumulo, n);
    return miscela_voce(v, Lettore<16, 0>{base, a, c}, accumulo, n);
  }
  if (c == 1) return miscela_voce(v, Lettore<8, 1>{base, a, c}, accumulo, n);
  if (c == 2) return miscela_voce(v, Lettore<8, 2>{base, a, c}, accumulo, n);
  return miscela_voce(v, Lettore<8, 0>{base, a, c}, accumulo, n);
}

}  // namespace

// --- mixing -----------------------------------------------------------------------------------

void Miscelatore::miscela_blocco(float* accumulo, int frames) {
  const size_t cella = size_t(seq_ % STORIA_BLOCCHI);
  inizio_blocco_[cella] = prodotti_;
  for (VoceSuono* v : voci_) {
    if (!v->suona) continue;
    v->storia_pos[cella] = v->pos;
    v->storia_passo[cella] = v->passo;
    v->seq_ultimo = seq_ + 1;
    const int fatti = miscela_voce(*v, accumulo, frames);
    if (fatti < frames) {
      // A one-shot ends, rewound to its start; it is still heard until the output has
      // played what was mixed of it.
      v->suona = false;
      v->pos = 0;
      v->fine_in_ascolto = true;
      v->fine_ascolto = prodotti_ + uint64_t(fatti);
    }
  }
  prodotti_ += uint64_t(frames);
  ++seq_;
}

bool Miscelatore::produci(int16_t* destinazione, int frames, ModoSuono per) {
  bool miscelato = true;
  float accumulo[2 * BLOCCO_MISCELA];
  while (frames > 0) {
    const int n = std::min(frames, BLOCCO_MISCELA);
    std::fill(accumulo, accumulo + 2 * n, 0.0f);
    {
      std::lock_guard<std::mutex> guardia(mutex);
      if (modo_ == per)
        miscela_blocco(accumulo, n);
      else
        miscelato = false;
    }
    for (int i = 0; i < 2 * n; ++i) {
      const float s = std::clamp(accumulo[i], -32768.0f, 32767.0f);
      destinazione[i] = int16_t(std::lrint(s));
    }
    destinazione += 2 * n;
    frames -= n;
  }
  return miscelato;
}

// Silent device: the voices move as if mixed, in one step however long the interval.
void Miscelatore::avanza_analitico(uint64_t frames) {
  for (VoceSuono* v : voci_) {
    if (!v->suona) continue;
    const unsigned __int128 lunghezza = (unsigned __int128)v->dati->fotogrammi << 32;
    const unsigned __int128 arrivo = (unsigned __int128)v->pos + (unsigned __int128)frames * v->passo;
    if (v->ciclo) {
      v->pos = uint64_t(arrivo % lunghezza);
    } else if (arrivo >= lunghezza) {
      v->suona = false;
      v->pos = 0;
    } else {
      v->pos = uint64_t(arrivo);
    }
    v->guadagno_sx = v->obiettivo_sx;
    v->guadagno_dx = v->obiettivo_dx;
    azzera_storia(*v);
  }
  prodotti_ += frames;
}

void Miscelatore::allinea() {
  if (modo_ != ModoSuono::silenzioso) return;
  const double adesso = orologio_ms_assoluti();
  const double trascorsi = adesso - ms_base_;
  if (trascorsi < 0.0) {  // the clock was set back: start counting again from here
    ms_base_ = adesso;
    prodotti_base_ = prodotti_;
    return;
  }
  const uint64_t obiettivo =
      prodotti_base_ + uint64_t(std::floor(trascorsi * double(FREQUENZA_MISCELATORE) / 1000.0));
  if (obiettivo > prodotti_) avanza_analitico(obiettivo - prodotti_);
}

// --- cursors ----------------------------------------------------------------------------------

uint64_t Miscelatore::ascoltato() {
  switch (modo_) {
    case ModoSuono::offline:
      return prodotti_ > uint64_t(ritardo_prova_) ? prodotti_ - uint64_t(ritardo_prova_) : 0;
    case ModoSuono::uscita: {
      // Where the output should be: what it was handed, less what its buffer holds, plus the
      // time since. Outputs pull in uneven bursts, so the heard frame follows that target
      // as a clock that runs between half and one and a half times real speed: it never
      // jumps, never goes back and never passes what has been mixed.
      const auto adesso = std::chrono::steady_clock::now();
      const double frequenza = double(FREQUENZA_MISCELATORE);
      const double dalla_consegna = std::chrono::duration<double>(adesso - istante_consegna_).count();
      const double obiettivo =
          double(consegnati_) - double(in_attesa_) + std::max(0.0, dalla_consegna) * frequenza;
      const double passati = std::max(0.0, std::chrono::duration<double>(adesso - istante_ascolto_).count());
      istante_ascolto_ = adesso;
      double ascolto = std::clamp(obiettivo, ascolto_ + 0.5 * passati * frequenza,
                                  ascolto_ + 1.5 * passati * frequenza);
      ascolto = std::max(std::min(ascolto, double(prodotti_)), ascolto_);
      ascolto_ = ascolto;
      return uint64_t(ascolto);
    }
    default:
      return prodotti_;
  }
}

bool Miscelatore::in_ascolto(const VoceSuono& voce, uint64_t ascolto) const {
  return voce.suona || (voce.fine_in_ascolto && ascolto < voce.fine_ascolto);
}

uint64_t Miscelatore::posizione_ascoltata(const VoceSuono& voce, uint64_t ascolto) {
  if (ascolto >= prodotti_ || !in_ascolto(voce, ascolto)) return voce.pos;
  uint64_t primo = voce.seq_valido;
  if (voce.seq_ultimo > STORIA_BLOCCHI) primo = std::max(primo, voce.seq_ultimo - STORIA_BLOCCHI);
  if (seq_ > STORIA_BLOCCHI) primo = std::max(primo, seq_ - STORIA_BLOCCHI);
  if (voce.seq_ultimo <= primo) return voce.pos;  // not mixed since it was (re)started
  const uint64_t lunghezza = uint64_t(voce.dati->fotogrammi) << 32;
  for (uint64_t s = voce.seq_ultimo; s-- > primo;) {
    const size_t cella = size_t(s % STORIA_BLOCCHI);
    if (inizio_blocco_[cella] <= ascolto) {
      const uint64_t p = voce.storia_pos[cella] + (ascolto - inizio_blocco_[cella]) * voce.storia_passo[cella];
      return p % lunghezza;
    }
  }
  // Heard before its first mixed block: it is still at the position it started from.
  return voce.storia_pos[size_t(primo % STORIA_BLOCCHI)];
}

void Miscelatore::consegnato(int64_t frames_in_attesa) {
  std::lock_guard<std::mutex> guardia(mutex);
  consegnati_ = prodotti_;
  in_attesa_ = frames_in_attesa;
  istante_consegna_ = std::chrono::steady_clock::now();
}

// --- modes ------------------------------------------------------------------------------------

void Miscelatore::scegli_modo() {
  std::lock_guard<std::mutex> guardia_modo(mutex_modo_);
  const bool vuole_uscita = !offline_ && dispositivi_ > 0 && !uscita_vietata_;
  // Opening and closing the output waits for its thread, which may be waiting for the lock:
  // never with the lock held.
  if (!vuole_uscita && uscita_) uscita_.reset();
  if (vuole_uscita && !uscita_ && modo_ != ModoSuono::silenzioso) uscita_ = UscitaAudio::apri(*this);

  std::lock_guard<std::mutex> guardia(mutex);
  ModoSuono nuovo = ModoSuono::nessuno;
  if (offline_)
    nuovo = ModoSuono::offline;
  else if (dispositivi_ > 0)
    nuovo = uscita_ ? ModoSuono::uscita : ModoSuono::silenzioso;
  if (nuovo == modo_) return;
  if (modo_ == ModoSuono::uscita || modo_ == ModoSuono::offline) {
    // Leaving a mode where the mix runs ahead of what is heard: go on from what was heard.
    const uint64_t ascolto = ascoltato();
    for (VoceSuono* v : voci_) {
      const bool udibile = in_ascolto(*v, ascolto);
      const uint64_t p = posizione_ascoltata(*v, ascolto);
      if (!v->suona && udibile) v->suona = true;  // a one-shot whose tail was not heard yet
      v->pos = p;
      azzera_storia(*v);
    }
    prodotti_ = ascolto;
  }
  modo_ = nuovo;
  if (nuovo == ModoSuono::silenzioso) {
    ms_base_ = orologio_ms_assoluti();
    prodotti_base_ = prodotti_;
  } else if (nuovo == ModoSuono::uscita) {
    consegnati_ = prodotti_;
    in_attesa_ = 0;
    istante_consegna_ = istante_ascolto_ = std::chrono::steady_clock::now();
    ascolto_ = double(prodotti_);
  }
}

void Miscelatore::dispositivo_aperto() {
  {
    std::lock_guard<std::mutex> guardia(mutex);
    ++dispositivi_;
  }
  scegli_modo();
}

void Miscelatore::dispositivo_chiuso() {
  {
    std::lock_guard<std::mutex> guardia(mutex);
    if (dispositivi_ > 0) --dispositivi_;
  }
  scegli_modo();
}

void Miscelatore::imposta_offline(bool attiva) {
  {
    std::lock_guard<std::mutex> guardia(mutex);
    offline_ = attiva;
  }
  scegli_modo();
}

void Miscelatore::imposta_ritardo_prova(int frames) {
  std::lock_guard<std::mutex> guardia(mutex);
  ritardo_prova_ = std::max(0, frames);
}

void Miscelatore::chiudi_uscita() {
  {
    std::lock_guard<std::mutex> guardia(mutex);
    uscita_vietata_ = true;
  }
  scegli_modo();
}

// --- free functions of the header -------------------------------------------------------------

ModoSuono suono_modo() {
  Miscelatore& m = Miscelatore::istanza();
  std::lock_guard<std::mutex> guardia(m.mutex);
  return m.modo();
}

void suono_modalita_offline(bool attiva) { Miscelatore::istanza().imposta_offline(attiva); }

void suono_ritardo_ascolto_offline(int frames) { Miscelatore::istanza().imposta_ritardo_prova(frames); }

int suono_render_offline(int16_t* destinazione, int frames) {
  if (destinazione == nullptr || frames <= 0) return 0;
  if (!Miscelatore::istanza().produci(destinazione, frames, ModoSuono::offline)) return 0;
  return frames;
}

std::vector<int16_t> suono_render_offline(int frames) {
  if (frames <= 0 || suono_modo() != ModoSuono::offline) return {};
  std::vector<int16_t> uscita(size_t(frames) * 2);
  if (suono_render_offline(uscita.data(), frames) != frames) return {};
  return uscita;
}

}  // namespace vardomix
