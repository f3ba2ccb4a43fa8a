#include "desk_link/filtro_banco.h"

#include <array>
#include <cmath>

#include "desk_link/stato_desk_link.h"
#include "frame/messaggi.h"
#include "frame/pausa.h"

namespace vardomix {

namespace {

constexpr int campioni_massimi = 20;
constexpr double salto = 0.015;  // a larger move of the sample is followed at once

// The last samples of each lever, and where the next one goes. A place per lever: with one
// place shared by all and wrapped at lever 1's count, a lever with another count would
// average stale slots or skip its new samples.
std::array<std::array<double, campioni_massimi>, 9> anello{};
std::array<int32_t, 9> posizione{};

// Verification window and the sums of the frame in hand.
int32_t trame_verifica = 0;
int32_t errori_verifica = 0;
uint8_t somma_leve = 0;
uint8_t somma_interruttori = 0;

uint8_t byte_di(const std::string& s, size_t i) { return i < s.size() ? static_cast<uint8_t>(s[i]) : 0; }

// The rule the desk's firmware shares: a CRC-8 (polynomial x^8 + x^2 + x + 1) of the lever
// bytes' sum, the switch bytes' sum and the two low-bit bytes, so that a byte lost or changed
// on the way upsets it where the plain checksum may balance out.
uint8_t atteso(uint8_t leve, uint8_t interruttori_somma, uint8_t bassi_1, uint8_t bassi_2) {
  uint8_t c = 0;
  for (uint8_t b : {leve, interruttori_somma, bassi_1, bassi_2}) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = static_cast<uint8_t>((c & 0x80) ? (c << 1) ^ 0x07 : c << 1);
  }
  return c;
}

void somme(const std::string& t, uint8_t& leve, uint8_t& interr) {
  uint32_t a = 0, b = 0;
  for (size_t i = 1; i <= 8; ++i) a += byte_di(t, i);
  for (size_t i = 9; i <= 13; ++i) b += byte_di(t, i);
  leve = static_cast<uint8_t>(a);
  interr = static_cast<uint8_t>(b);
}

}  // namespace

double banco_potenziometro_filtro(int32_t& leva, double& campione) {
  if (leva < 1 || leva > 8) return 0;
  tipo_potenziometro& p = potenziometri[size_t(leva)];
  const int n = p.campioni < 1 ? 1 : (p.campioni > campioni_massimi ? campioni_massimi : p.campioni);
  int32_t& i = posizione[size_t(leva)];
  if (++i >= n) i = 0;
  auto& a = anello[size_t(leva)];
  a[size_t(i)] = campione;
  double m = 0;
  for (int k = 0; k < n; ++k) m += a[size_t(k)];
  m /= n;
  if (std::abs(m - campione) > salto) {
    m = campione;
    for (int k = 0; k < n; ++k) a[size_t(k)] = campione;
  }
  const double b = p.banda_morta / 1000000.0;
  double risposta = p.valore;
  if (m > p.valore + b || m < p.valore - b) risposta = m;
  if (1 - m < b) risposta = 1;
  if (m < b) risposta = 0;
  return risposta;
}

void banco_interruttore_filtro() { somme(trama_banco_corrente, somma_leve, somma_interruttori); }

void banco_spia_filtro() {
  ++trame_verifica;
  if (trame_verifica > 399) {
    if (errori_verifica > 2) {
      ferma_simulazione(1);
      segnala_errore_fatale(" 99833. Problema di trasmissione fra computer e banco");
    }
    trame_verifica = 0;
    errori_verifica = 0;
  }
  const std::string& t = trama_banco_corrente;
  if (atteso(somma_leve, somma_interruttori, byte_di(t, 14), byte_di(t, 15)) != byte_di(t, 16)) ++errori_verifica;
}

uint8_t banco_byte_verifica(const std::string& trama) {
  uint8_t a = 0, b = 0;
  somme(trama, a, b);
  return atteso(a, b, byte_di(trama, 14), byte_di(trama, 15));
}

void banco_azzera_filtri() {
  for (auto& a : anello) a.fill(0);
  posizione.fill(0);
  trame_verifica = errori_verifica = 0;
}

}  // namespace vardomix
