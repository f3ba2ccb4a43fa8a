#pragma once
// The serial-port control as the program uses it: port number, settings string, modem
// lines, receive threshold and event, byte-string input and output, open state.
//
// Properties follow the toolkit's control: a getter and a setter of the same name. A setter
// that can fail answers the toolkit's error number (0 = done) and keeps it in
// ultimo_errore(); nothing here throws. The receive event is raised only while the program
// yields (DoEvents or a modal dialog's loop), on the one thread, never from inside a call
// of this class.
#include <functional>
#include <memory>
#include <string>

namespace vardomix {

// CommEvent values of the OnComm event.
constexpr int comEvSend = 1;
constexpr int comEvReceive = 2;

// The toolkit's error numbers for the serial control.
constexpr int comValoreNonValido = 380;   // "Invalid property value"
constexpr int comPortaAperta = 8000;      // operation not valid while the port is open
constexpr int comPortaNonValida = 8002;   // "Invalid port number" (also: device missing)
constexpr int comPortaGiaAperta = 8005;   // "Port already open" (here or by someone else)
constexpr int comPortaChiusa = 8018;      // operation valid only when the port is open

// Port n (from 1) is the device given here; by default /dev/ttyS<n-1>. An empty device
// restores the default. Ports opened afterwards use the new device.
void imposta_percorso_porta(int n, std::string dispositivo);
std::string percorso_porta(int n);

class PortaSeriale {
public:
  PortaSeriale();
  ~PortaSeriale();  // closes the port
  PortaSeriale(const PortaSeriale&) = delete;
  PortaSeriale& operator=(const PortaSeriale&) = delete;

  // Port number from 1; cannot change while the port is open (comPortaAperta); < 1 or
  // > 255 is comPortaNonValida.
  int CommPort() const { return porta_; }
  int CommPort(int n);

  // "baud,parity,data bits,stop bits", e.g. "57600,N,8,1": baud a positive integer, parity
  // N/E/O/M/S (either case), data bits 5 to 8, stop bits 1, 1.5 (only with 5 data bits, as
  // the UART defines it) or 2. Anything else is comValoreNonValido and keeps the old
  // settings. Applied at once when the port is open.
  const std::string& Settings() const { return impostazioni_; }
  int Settings(const std::string& testo);

  // Modem lines raised while the port is open (a line the device lacks, as on a
  // pseudo-terminal, is left alone without an error).
  bool DTREnable() const { return dtr_; }
  void DTREnable(bool valore);
  bool RTSEnable() const { return rts_; }
  void RTSEnable(bool valore);

  // The receive event fires when at least this many bytes are waiting; 0 = never.
  int RThreshold() const { return soglia_ricezione_; }
  int RThreshold(int n);
  // Kept for the program's settings; no send events are raised (writes go straight to the
  // system, so a transmit buffer of 0 bytes is accepted).
  int SThreshold() const { return soglia_invio_; }
  int SThreshold(int n);
  int OutBufferSize() const { return dimensione_uscita_; }
  int OutBufferSize(int n);

  // Bytes one Input() takes at most; 0 = all that are waiting.
  int InputLen() const { return lunghezza_input_; }
  int InputLen(int n);

  // Takes the waiting bytes (InputLen at most) out of the receive buffer. Empty when the
  // port is closed (error comPortaChiusa).
  std::string Input();
  // Sends the bytes as they are. comPortaChiusa when the port is closed.
  int Output(const std::string& byte);
  // Bytes received and not yet taken (as of the last yield). Setting 0 empties the buffer.
  int InBufferCount() const;
  int InBufferCount(int n);

  // True opens the port on the device of CommPort with the settings; false closes it
  // (closing a closed port is no error). Opening an open port gives comPortaGiaAperta, a
  // missing or unusable device comPortaNonValida, a device in use comPortaGiaAperta.
  bool PortOpen() const;
  int PortOpen(bool aprire);

  // The OnComm event and the CommEvent that raised it (comEvReceive).
  std::function<void()> OnComm;
  int CommEvent() const { return evento_; }

  // Error number of the last operation that failed (0 after one that succeeded).
  int ultimo_errore() const { return errore_; }

  // Internal: the receive side tells the control that bytes have arrived.
  void dati_arrivati();

private:
  int esito(int errore) { errore_ = errore; return errore; }

  struct Interno;
  std::unique_ptr<Interno> interno_;
  int porta_ = 1;
  std::string impostazioni_ = "9600,N,8,1";
  bool dtr_ = false;
  bool rts_ = false;
  int soglia_ricezione_ = 0;
  int soglia_invio_ = 0;
  int dimensione_uscita_ = 512;
  int lunghezza_input_ = 0;
  int evento_ = 0;
  int errore_ = 0;
  bool in_evento_ = false;
};

}  // namespace vardomix
