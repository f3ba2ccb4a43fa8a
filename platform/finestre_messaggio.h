#pragma once
// Message boxes and the input box: modal, in a nested event loop in which the program's
// timers keep firing. Texts are code page 1252; CR LF in a prompt starts a new line.
#include <functional>
#include <string>
#include <vector>

namespace vardomix {

// Styles: buttons (+0 … +5), icon (+16, +32, +48, +64), default button (+0, +256, +512).
constexpr int vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4,
              vbRetryCancel = 5;
constexpr int vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64;
constexpr int vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512;
// Answers.
constexpr int vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7;

// Shows the message and returns the button chosen. An empty title shows the program's name.
// Closing the box without a button gives Cancel when it has one, else its default button.
int MsgBox(const std::string& prompt, int stile = vbOKOnly, const std::string& titolo = {});
// Asks for a text; "" when the user cancels.
std::string InputBox(const std::string& prompt, const std::string& titolo = {}, const std::string& predefinito = {});

// The title of boxes without one (default "Vardomix").
void imposta_titolo_applicazione(const std::string& titolo);

// --- tests --------------------------------------------------------------------------------
// While set, no box is shown: the function answers. Every box asked for is recorded.
void imposta_risposta_finestre(std::function<int(const std::string& prompt, int stile, const std::string& titolo)> risposta);
void imposta_risposta_input(
    std::function<std::string(const std::string& prompt, const std::string& titolo, const std::string& predefinito)>
        risposta);
// On a display nobody sees (the offscreen platform) a box without an answering function is
// not shown: it answers with its default button (InputBox with its default text). This
// switch shows it all the same (a test then closes it itself).
void mostra_finestre_senza_schermo(bool mostra);

struct FinestraRichiesta {
  bool input = false;        // InputBox
  std::string prompt;
  int stile = 0;             // MsgBox only
  std::string titolo;
  std::string predefinito;   // InputBox only
};
const std::vector<FinestraRichiesta>& finestre_richieste();
void azzera_finestre_richieste();

// The button a style makes the default, as an answer (vbOK, vbYes, …).
int risposta_predefinita(int stile);

}  // namespace vardomix
