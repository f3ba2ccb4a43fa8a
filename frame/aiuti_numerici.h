#pragma once
// Small numeric helpers used throughout the program. They keep no state; the approach
// functions read the frame's time step passo_tempo, the arc functions draw from the
// program's one random generator.
#include <cstdint>
#include <string>
#include <type_traits>

namespace vardomix {

// b when a > b, else a (a tie gives a). The result holds either argument exactly in the
// common type of the two, so minimo(3, 2.5) is the double 2.5.
template <typename A, typename B>
constexpr std::common_type_t<A, B> minimo(A a, B b) {
  using R = std::common_type_t<A, B>;
  return a > b ? static_cast<R>(b) : static_cast<R>(a);
}
// a when a > b, else b (a tie gives b).
template <typename A, typename B>
constexpr std::common_type_t<A, B> massimo(A a, B b) {
  using R = std::common_type_t<A, B>;
  return a > b ? static_cast<R>(a) : static_cast<R>(b);
}

// Friction factor of cast-iron brake blocks by the speed v (m/s, sign ignored): multiple
// units, and locomotive-hauled trains (higher at standstill).
double calcola_attrito_ceppi_automotrice(double v);
double calcola_attrito_ceppi_locomotiva(double v);

// Rising ramp: 0 below basso, 1 above alto, else (x − basso) / (alto − basso).
double calcola_frazione_crescente(double basso, double alto, double x);
// Falling ramp: 1 below basso, 0 above alto, else (alto − x) / (alto − basso).
double calcola_frazione_decrescente(double basso, double alto, double x);

// Seconds until the next pantograph arc for a catenary class and an arc intensity.
double calcola_intervallo_arco(double classe, double intensita);
// Intensity of a pantograph arc for a catenary class and the line current (A).
double calcola_intensita_arco(double classe, double corrente);

// The value moved toward the target by rate × passo_tempo without passing it, slowed to a
// third within 6 % and to a sixth within 3 % of a positive target.
double avvicina_valore(double valore, double obiettivo, double velocita);
// The value moved toward the target by min(rate, |gap|) × passo_tempo without passing it.
double avvicina_valore_proporzionale(double valore, double obiettivo, double velocita);

// Occurrences of cercato in testo, letters compared without case (code page 1252); hits may
// overlap; an empty cercato counts one hit per character of the text.
int32_t conta_occorrenze(const std::string& testo, const std::string& cercato);

}  // namespace vardomix
