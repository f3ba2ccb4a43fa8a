#include "scenery/stations/fili_stazioni.h"

#include <array>

namespace vardomix {

namespace {

using colonne_filo = std::array<double, 13>;

}  // namespace

size_t colonna_classe_curva(int32_t classe) {
  switch (classe) {
    case 16: return 1;
    case 8: return 2;
    case 3: return 3;
    case 2: return 4;
    case 1: return 5;
    case 0: return 6;
    case -1: return 7;
    case -2: return 8;
    case -3: return 9;
    case -8: return 10;
    case -16: return 11;
    default: return classe > 20 ? 0 : 12;
  }
}

double fn301(int32_t classe) {
  static constexpr colonne_filo t{5.03, 5.01, 4.94, 4.88, 4.87, 4.89, 4.72, 4.6, 4.67, 4.67, 4.58, 4.5, 4.63};
  return t[colonna_classe_curva(classe)];
}

double fn401(int32_t classe) {
  static constexpr colonne_filo t{0.92, 0.9, 0.84, 0.79, 0.81, 0.81, 0.81, 0.81, 0.81, 0.81, 0.78, 0.78, 0.73};
  return t[colonna_classe_curva(classe)];
}

double fn302(int32_t classe) {
  static constexpr colonne_filo t{0.2, 0, -0.1, -0.2, 0, 0, -0.1, 0, 0, 0, -0.3, -0.4, -0.55};
  return t[colonna_classe_curva(classe)];
}

double fn402(int32_t classe) {
  static constexpr colonne_filo t{0.25, 0.1, 0.12, -0.27, -0.27, -0.27, -0.27, -0.27, -0.27, 0.27, -0.33, -0.6, -0.55};
  return t[colonna_classe_curva(classe)];
}

void fnvdingressob1(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto) {
  static constexpr std::array<colonne_filo, 4> t{{
      {0.02, 0.01, 0.01, 0.01, 0, 0.01, 0.01, 0.01, 0.02, 0, 0.01, 0.01, 0.01},
      {3.77, 3.74, 3.73, 3.71, 3.71, 3.72, 3.37, 3.36, 3.35, 3.35, 3.33, 3.34, 3.33},
      {0.16, 0.17, 0.18, 0.18, 0.18, 0.19, -0.22, -0.21, -0.22, -0.22, -0.22, -0.22, -0.22},
      {3.8, 3.78, 3.76, 3.75, 3.75, 3.75, 3.4, 3.39, 3.39, 3.38, 3.38, 3.37, 3.36},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
  quarto = t[3][c];
}

void fnvdingressob2(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto) {
  static constexpr std::array<colonne_filo, 4> t{{
      {0.03, 0.02, 0.02, 0.01, 0.01, 0.02, 0.01, 0.02, 0.02, 0.01, 0.01, 0.02, 0.02},
      {3.75, 3.75, 3.72, 3.71, 3.71, 3.71, 3.37, 3.34, 3.34, 3.35, 3.35, 3.32, 3.3},
      {0.15, 0.17, 0.17, 0.17, 0.17, 0.16, -0.23, -0.22, -0.23, -0.23, -0.22, -0.23, -0.24},
      {3.77, 3.76, 3.75, 3.74, 3.74, 3.74, 3.38, 3.38, 3.38, 3.37, 3.38, 3.36, 3.32},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
  quarto = t[3][c];
}

void fnvdingresso2b1(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto) {
  static constexpr std::array<colonne_filo, 4> t{{
      {3.21, 3.21, 3.24, 3.24, 3.24, 3.24, 3.24, 3.14, 3.14, 3.14, 3.14, 3.16, 3.21},
      {4.35, 4.25, 3.94, 3.94, 3.94, 3.91, 3.42, 3.46, 3.46, 3.46, 3.46, 3.06, 2.85},
      {-6.57, -6.59, -6.56, -6.56, -6.56, -6.58, -6.58, -6.96, -6.96, -6.96, -6.96, -6.96, -6.97},
      {7.6, 7.4, 6.86, 6.86, 6.86, 6.81, 6.28, 6.28, 6.28, 6.28, 6.28, 6.28, 7.6},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
  quarto = t[3][c];
}

void fnvdingresso2b2(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto) {
  static constexpr std::array<colonne_filo, 4> t{{
      {2.46, 2.46, 2.46, 2.46, 2.47, 2.46, 2.47, 2.47, 2.45, 2.45, 2.46, 2.46, 2.48},
      {5.1, 5.08, 4.98, 4.91, 4.97, 5.1, 4.64, 4.58, 4.55, 4.55, 4.51, 4.43, 4.38},
      {-5.83, -5.9, -5.94, -5.97, -5.97, -5.98, -6.3, -6.3, -6.29, -6.32, -6.34, -6.39, -6.46},
      {8.6, 8.48, 8.22, 8.22, 8.32, 8.84, 8, 7.75, 7.72, 7.72, 7.63, 7.47, 7.25},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
  quarto = t[3][c];
}

void fnvdstb1(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto) {
  static constexpr std::array<colonne_filo, 4> t{{
      {3.16, 3.16, 3.17, 3.14, 3.15, 3.15, 3.11, 3.05, 3.05, 3.05, 3.05, 3.06, 3.08},
      {4.73, 4.63, 4.68, 4.48, 4.48, 4.48, 4.25, 4.16, 4.16, 4.03, 4.03, 3.93, 3.6},
      {-6.61, -6.61, -6.6, -6.58, -6.59, -6.59, -6.78, -6.97, -6.97, -6.97, -6.97, -6.97, -6.96},
      {8.21, 7.86, 8.26, 7.78, 7.66, 7.66, 7.19, 7.3, 7.3, 7, 6.9, 6.8, 6.58},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
  quarto = t[3][c];
}

void fnvdstb2(int32_t classe, double& primo, double& secondo, double& terzo, double& quarto) {
  static constexpr std::array<colonne_filo, 4> t{{
      {2.51, 2.51, 2.48, 2.48, 2.5, 2.48, 2.5, 2.5, 2.49, 2.52, 2.53, 2.5, 2.51},
      {5.29, 5.32, 5.32, 5.22, 5.15, 5.22, 4.97, 4.82, 4.82, 4.82, 4.65, 4.62, 4.63},
      {-5.99, -6.07, -6.11, -6.17, -6.17, -6.17, -6.33, -6.49, -6.52, -6.52, -6.58, -6.6, -6.7},
      {9.22, 9.36, 9.19, 9.19, 9, 9.19, 8.65, 8.66, 8.57, 8.57, 8.35, 8.11, 8.25},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
  quarto = t[3][c];
}

void fnvdingresso_23_b1(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {-0.19, -0.18, -0.16, -0.16, -0.13, -0.15, -0.14, -0.15, -0.15, -0.15, -0.14, -0.11, -0.1},
      {4.13, 4.11, 4.07, 4.05, 4.04, 4.05, 3.68, 3.65, 3.64, 3.63, 3.6, 3.59, 3.55},
      {0.12, 0.12, 0.15, 0.15, 0.15, 0.15, -0.24, -0.25, -0.24, -0.24, -0.24, -0.24, -0.24},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdingresso_23_b2(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {0.01, 0.01, 0, 0, 0, 0, -0.01, 0, 0, 0, 0, 0, 0},
      {3.72, 3.7, 3.69, 3.69, 3.68, 3.68, 3.33, 3.32, 3.33, 3.31, 3.31, 3.31, 3.31},
      {0.09, 0.1, 0.1, 0.11, 0.11, 0.12, -0.27, -0.28, -0.28, -0.28, -0.28, -0.28, -0.28},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdingresso_23_2b1(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {1.34, 1.6, 1.75, 1.8, 1.9, 1.87, 1.82, 1.82, 1.82, 1.88, 1.98, 2.18, 2.38},
      {0.04, -0.23, -0.34, -0.44, -0.55, -0.7, -0.86, -0.86, -0.86, -0.86, -0.96, -0.96, -0.96},
      {-9.41, -9.41, -9.44, -9.45, -9.46, -9.45, -9.88, -9.87, -9.88, -9.88, -9.89, -9.88, -9.91},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdst_23_b1(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {1.42, 1.45, 1.47, 1.57, 1.57, 1.58, 1.54, 1.43, 1.45, 1.55, 1.56, 1.65, 1.73},
      {2.37, 2.22, 2.11, 1.99, 1.92, 1.88, 1.71, 1.62, 1.62, 1.59, 1.44, 1.31, 1.19},
      {-9.39, -9.38, -9.37, -9.37, -9.37, -9.37, -9.55, -9.74, -9.73, -9.74, -9.75, -9.72, -9.73},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdst_23_b2(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {0.01, 0.01, 0.01, 0, 0, 0, 0.01, 0, 0, 0, 0, 0, 0},
      {3.83, 3.83, 3.81, 3.8, 3.8, 3.8, 3.59, 3.41, 3.41, 3.4, 3.4, 3.36, 3.37},
      {-7.24, -7.41, -7.59, -7.69, -7.74, -7.74, -7.97, -8.1, -8.1, -8.22, -8.22, -8.48, -8.67},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdingresso_2360_b1(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {-0.09, -0.09, -0.07, -0.07, -0.07, -0.07, -0.07, -0.09, -0.09, -0.09, -0.08, -0.08, -0.05},
      {3.14, 3.09, 3.04, 3.04, 3.04, 3.04, 2.64, 2.51, 2.5, 2.5, 2.48, 2.43, 2.38},
      {-3, -3.01, -3.01, -3.01, -3.01, -3.01, -3.4, -3.41, -3.42, -3.4, -3.41, -3.41, -3.42},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdingresso_2360_b2(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {-0.15, -0.16, -0.16, -0.16, -0.16, -0.16, -0.16, -0.15, -0.15, -0.15, -0.15, -0.15, -0.13},
      {3.72, 3.7, 3.7, 3.68, 3.68, 3.68, 3.34, 3.33, 3.33, 3.33, 3.3, 3.3, 3.3},
      {-2.83, -2.85, -2.85, -2.86, -2.86, -2.86, -3.24, -3.2, -3.2, -3.2, -3.2, -3.22, -3.23},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvdingresso_2360_2b1(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {0.43, 0.51, 0.59, 0.65, 0.68, 0.71, 0.6, 0.62, 0.6, 0.64, 0.73, 0.83, 0.95},
      {2.46, 2.23, 2, 1.8, 1.77, 1.73, 1.41, 1.44, 1.43, 1.35, 1.19, 0.99, 0.77},
      {-7.27, -7.26, -7.28, -7.26, -7.28, -7.28, -7.68, -7.69, -7.69, -7.68, -7.68, -7.68, -7.71},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

void fnvduscita_2360_b1(int32_t classe, double& primo, double& secondo, double& terzo) {
  static constexpr std::array<colonne_filo, 3> t{{
      {1.03, 1.02, 1.06, 1.03, 1.05, 1.03, 0.96, 0.95, 0.96, 0.94, 0.98, 0.97, 1.01},
      {4.24, 3.93, 3.65, 3.38, 3.43, 3.36, 2.96, 2.91, 2.9, 2.83, 2.65, 2.41, 2.15},
      {-7.25, -7.22, -7.22, -7.21, -7.21, -7.2, -7.56, -7.58, -7.58, -7.58, -7.58, -7.59, -7.57},
  }};
  const size_t c = colonna_classe_curva(classe);
  primo = t[0][c];
  secondo = t[1][c];
  terzo = t[2][c];
}

}  // namespace vardomix
