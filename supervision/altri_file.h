#pragma once
// Extra files of a scenario (messages, sounds, documents to hand over, pictures), named in the
// scenario folder route + "_" + train + "_" + a kind word and a number N; its external
// programs; and the change to the next scenario of a chain.
#include <cstdint>
#include <string>

namespace vardomix {

// Indexes the scenario's extra files by their numbers (file_messaggi_scenario,
// file_suoni_scenario, file_consegne_scenario, file_immagini_scenario). A file whose kind word
// has no number, or a number outside the list, names nothing the scenario can use: it is left
// out, and the driver is told once which files were left out. More documents to hand over than
// the train-document list can hold ends the program (" 606 ").
void memorizza_altri_file();

// Every frame: the external-program object (code 105) arms a start point; once the train has
// passed it (and stands, when the object asks so) the scenario's program N is started. On this
// system a scenario program is an executable file of the scenario folder named route + "_" +
// train + "_eseguibile" + N (also with one or two blanks before N), without extension; the
// driver is asked once per scenario whether its programs may run.
void ogg_ep();
// Every frame: the change-scenario object (code 106) asks, at the next registered stop, for
// the next scenario of the chain.
void ogg_cambia_scenario();

// The number after a kind word in a file name: the characters after the word are skipped up to
// the first digit, and the number read from there is rounded to an integer; 0 when no digit
// follows or the word is not in the name.
int32_t numero_dopo_parola(const std::string& nome, const std::string& parola);

}  // namespace vardomix
