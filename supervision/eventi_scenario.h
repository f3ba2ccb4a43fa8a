#pragma once
// The scenario events met along the line. A scenario places them as objects of the object
// table (a message, a sound, a picture, the weather, an obstacle, a brake test, a document, a
// sudden closing of a signal …); the coupling, uncoupling, stabling and change-of-cab tasks
// run from here too, driven by their state. Each handler finds its own objects in the section
// under the train, decides whether it fires and keeps its own state; the dispatcher only
// fixes their order. The handlers are declared in the headers included below.
#include "supervision/aggancio.h"
#include "supervision/altri_file.h"
#include "supervision/eventi_messaggi.h"
#include "supervision/eventi_meteo.h"
#include "supervision/stabilizzazione.h"

namespace vardomix {

// The per-frame dispatcher, called by every run procedure right after mt_treno and before the
// motion step. Order: sudden closing of a signal, new document, message, consent to pass a
// closed signal, scenario sounds (only beyond 0 m), brake test, unguarded level crossing,
// picture release, weather, uncoupling, external program, change of scenario, then the
// stabling task (while requested) and the change-of-cab task (when the scenario asks for it).
// Where two handlers set the same variables in one frame the later one's values stand.
void oggetti_vari();
// The brake-test object (code 46) under the train: a brake test is requested, with word 1 as
// the seconds it waits before its pressure checks. Repeated every frame in that section.
void ogg_prova_freno();

}  // namespace vardomix
