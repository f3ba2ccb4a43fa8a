#include "frame/aiuti_numerici.h"

#include <cmath>

#include "frame/stato_frame.h"
#include "platform/orologio.h"

namespace vardomix {

namespace {

double attrito_ceppi(double v, double da_fermo) {
  const double s = std::fabs(v);
  if (s < 0.0001) return da_fermo;
  if (s < 1) return 1.75;
  if (s < 10) return 1.75 - (s - 1) * 0.061111;
  return 1.2 - (s - 10) * 0.005;
}

// Moves valore toward obiettivo by passo, stopping on the target.
double avvicina(double valore, double obiettivo, double passo) {
  if (obiettivo >= valore) {
    const double r = valore + passo;
    return r > obiettivo ? obiettivo : r;
  }
  const double r = valore - passo;
  return r < obiettivo ? obiettivo : r;
}

// Upper case of a code page 1252 letter (the text comparison of the window system).
unsigned char maiuscola(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;  // š
    case 0x9C: return 0x8C;  // œ
    case 0x9E: return 0x8E;  // ž
    case 0xFF: return 0x9F;  // ÿ
    default: return c;
  }
}

bool uguale_da(const std::string& testo, size_t pos, const std::string& cercato) {
  for (size_t k = 0; k < cercato.size(); ++k)
    if (maiuscola(static_cast<unsigned char>(testo[pos + k])) != maiuscola(static_cast<unsigned char>(cercato[k])))
      return false;
  return true;
}

}  // namespace

double calcola_attrito_ceppi_automotrice(double v) { return attrito_ceppi(v, 2.9); }
double calcola_attrito_ceppi_locomotiva(double v) { return attrito_ceppi(v, 3.6); }

double calcola_frazione_crescente(double basso, double alto, double x) {
  if (x < basso) return 0;
  if (x > alto) return 1;
  return (x - basso) / (alto - basso);
}

double calcola_frazione_decrescente(double basso, double alto, double x) {
  if (x < basso) return 1;
  if (x > alto) return 0;
  return (alto - x) / (alto - basso);
}

double calcola_intervallo_arco(double classe, double intensita) {
  const double r = Rnd();
  double k = 0.4;
  if (classe == 1) k = 1.5;
  else if (classe == 2) k = 1.1;
  else if (classe == 3) k = 0.8;
  else if (classe == 4) k = 0.6;
  return r * k + intensita / 10;
}

double calcola_intensita_arco(double classe, double corrente) {
  const double r = Rnd();
  // The class comes from the line data; a non-positive class gives no arc rather than NaN.
  const double radice = classe > 0 ? std::sqrt(classe) : 0.0;
  return r * (radice * 0.05) * massimo(0.0, std::pow(std::fabs(corrente), 0.2) - 0.3);
}

double avvicina_valore(double valore, double obiettivo, double velocita) {
  double f = velocita;
  if (obiettivo > 0) {
    const double g = std::fabs(valore - obiettivo) / obiettivo;
    if (g < 0.03) f = velocita / 6;
    else if (g < 0.06) f = velocita / 3;
  }
  return avvicina(valore, obiettivo, f * passo_tempo);
}

double avvicina_valore_proporzionale(double valore, double obiettivo, double velocita) {
  const double f = minimo(velocita, std::fabs(valore - obiettivo)) * passo_tempo;
  return avvicina(valore, obiettivo, f);
}

int32_t conta_occorrenze(const std::string& testo, const std::string& cercato) {
  // Searching from position p + 1 each time, as the window system's search does: an empty
  // searched string is found at every position of the text.
  int32_t conteggio = 0;
  if (cercato.empty()) return static_cast<int32_t>(testo.size());
  if (cercato.size() > testo.size()) return 0;
  for (size_t pos = 0; pos + cercato.size() <= testo.size(); ++pos)
    if (uguale_da(testo, pos, cercato)) ++conteggio;
  return conteggio;
}

}  // namespace vardomix
