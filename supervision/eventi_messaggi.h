#pragma once
// The scenario events that speak to the driver: the message window over the scene (object 45),
// the documents handed over after a delay counted at standstill (44), the scenario sounds with
// their trigger kinds (48), and the release of a scenario picture once the train has passed
// it (71). The message window and the three delivery slots are shared with the sudden closing
// of a signal and with the stop step.
namespace vardomix {

// Every frame (and on every pass of the pause loop): fires a message object once per passage,
// waits for the standstill when asked, opens RichTextBox2 for the message's time (or until
// its close button is pressed) and closes it again. A message whose object asks so ends the
// run with its text instead.
void ogg_messaggio();
// Every frame: takes a document object into a free delivery slot (the object is consumed) and
// hands the due documents over once their delay has run out at standstill.
void ogg_nuovo_modulo();
// Every frame beyond 0 m: queues the sound objects of a section when the train enters it, keeps
// the departure state the trigger kinds read, starts the sounds whose condition holds and
// frees the entries whose moment has passed.
void ogg_suono();
// Every frame: the pictures whose release object lies in the section behind the train give
// their slot back.
void ogg_immagine_reset();

// Hides the message window and its close button.
void nascondi_finestra_messaggio();

}  // namespace vardomix
