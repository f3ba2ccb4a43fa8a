#include "documents/documenti.h"

// The procedures of the documents live in their own units: elenchi_documenti (lists and
// menus), visore_documenti (viewer), testi_guida (help texts, notes, key map),
// stampa_documenti (printing); the information rows, the run recording and its chart in
// informazioni, registrazione_zona and grafico_zona.
