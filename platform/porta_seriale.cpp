/*
 * Wraps a QSerialPort in a control that reports failures as error numbers and announces received
 * bytes through a callback. Settings are parsed from text into Parametri and applied to the
 * device; while the port is closed, the number, settings and line states are only stored, and
 * PortOpen(true) puts them to use. Received bytes raise readyRead, which leads to dati_arrivati
 * and, once the threshold is reached, to OnComm, whose handler can fetch them with Input. The
 * operations that can fail pass their result through esito, so ultimo_errore always belongs to the
 * latest of them.
 */
#include "platform/porta_seriale.h"

#include <QObject>
#include <QSerialPort>
#include <QString>

#include <cctype>
#include <map>
#include <optional>

namespace vardomix {

namespace {

constexpr int porta_massima = 255;

// One table shared by all the controls, holding just the ports that were given a device of their
// own.
std::map<int, std::string>& percorsi_porte() {
  static std::map<int, std::string> percorsi;
  return percorsi;
}

struct Parametri {
  qint32 baud = 9600;
  QSerialPort::Parity parita = QSerialPort::NoParity;
  QSerialPort::DataBits bit_dati = QSerialPort::Data8;
  QSerialPort::StopBits bit_stop = QSerialPort::OneStop;
};

std::string senza_spazi(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// "57600, n ,8,1" splits into "57600", "n", "8" and "1" after trimming, and gives 57600 baud, no
// parity, 8 data bits and 1 stop bit. One bad field rejects the whole text, so callers never see
// half-read settings.
std::optional<Parametri> leggi_impostazioni(const std::string& testo) {
  std::string campi[4];
  int n = 0;
  size_t inizio = 0;
  for (;;) {
    const size_t virgola = testo.find(',', inizio);
    // Tested before storing, so a fifth field, even an empty one after a trailing comma, cannot
    // run past the array.
    if (n == 4) return std::nullopt;
    campi[n++] = senza_spazi(testo.substr(inizio, virgola == std::string::npos ? std::string::npos : virgola - inizio));
    if (virgola == std::string::npos) break;
    inizio = virgola + 1;
  }
  if (n != 4) return std::nullopt;

  Parametri p;
  const std::string& baud = campi[0];
  // Nine digits at most: 999999999 still fits the 32-bit baud rate, so the sum below cannot
  // overflow.
  if (baud.empty() || baud.size() > 9) return std::nullopt;
  long valore = 0;
  for (char c : baud) {
    if (c < '0' || c > '9') return std::nullopt;
    valore = valore * 10 + (c - '0');
  }
  if (valore <= 0) return std::nullopt;
  p.baud = static_cast<qint32>(valore);

  if (campi[1].size() != 1) return std::nullopt;
  switch (std::toupper(static_cast<unsigned char>(campi[1][0]))) {
    case 'N': p.parita = QSerialPort::NoParity; break;
    case 'E': p.parita = QSerialPort::EvenParity; break;
    case 'O': p.parita = QSerialPort::OddParity; break;
    case 'M': p.parita = QSerialPort::MarkParity; break;
    case 'S': p.parita = QSerialPort::SpaceParity; break;
    default: return std::nullopt;
  }

  if (campi[2] == "5") p.bit_dati = QSerialPort::Data5;
  else if (campi[2] == "6") p.bit_dati = QSerialPort::Data6;
  else if (campi[2] == "7") p.bit_dati = QSerialPort::Data7;
  else if (campi[2] == "8") p.bit_dati = QSerialPort::Data8;
  else return std::nullopt;

  if (campi[3] == "1") p.bit_stop = QSerialPort::OneStop;
  else if (campi[3] == "2") p.bit_stop = QSerialPort::TwoStop;
  else if (campi[3] == "1.5" && p.bit_dati == QSerialPort::Data5)
    // The UART sends 1.5 stop bits when asked for two with 5 data bits; the system's
    // serial interface has no separate setting for it.
    p.bit_stop = QSerialPort::TwoStop;
  else return std::nullopt;
  return p;
}

// Stops at the first setting refused, when earlier ones may already be in force. On an open port
// the caller must therefore restore the old settings or close it.
bool applica(QSerialPort& porta, const Parametri& p) {
  return porta.setBaudRate(p.baud) && porta.setParity(p.parita) && porta.setDataBits(p.bit_dati) &&
         porta.setStopBits(p.bit_stop) && porta.setFlowControl(QSerialPort::NoFlowControl);
}

}  // namespace

void imposta_percorso_porta(int n, std::string dispositivo) {
  if (dispositivo.empty()) percorsi_porte().erase(n);
  else percorsi_porte()[n] = std::move(dispositivo);
}

std::string percorso_porta(int n) {
  const auto trovato = percorsi_porte().find(n);
  if (trovato != percorsi_porte().end()) return trovato->second;
  // Ports count from 1 and the system's devices from 0: port 1 is /dev/ttyS0.
  return "/dev/ttyS" + std::to_string(n - 1);
}

struct PortaSeriale::Interno {
  QSerialPort porta;
};

PortaSeriale::PortaSeriale() : interno_(std::make_unique<Interno>()) {
  // readyRead comes from the port's socket notifier, which runs only inside the event
  // processing of the yield.
  QObject::connect(&interno_->porta, &QSerialPort::readyRead, [this] { dati_arrivati(); });
}

PortaSeriale::~PortaSeriale() {
  // The connected lambda holds this object's address, so it is cut off before closing can emit
  // anything more.
  QObject::disconnect(&interno_->porta, nullptr, nullptr, nullptr);
  if (interno_->porta.isOpen()) interno_->porta.close();
}

int PortaSeriale::CommPort(int n) {
  if (PortOpen()) return esito(comPortaAperta);
  if (n < 1 || n > porta_massima) return esito(comPortaNonValida);
  porta_ = n;
  return esito(0);
}

int PortaSeriale::Settings(const std::string& testo) {
  const auto parametri = leggi_impostazioni(testo);
  if (!parametri) return esito(comValoreNonValido);
  // On an open port the device must accept the values before the text is stored, so impostazioni_
  // keeps the last accepted settings. On a closed port only the syntax is checked, and a rate the
  // device refuses shows up in PortOpen(true).
  if (PortOpen() && !applica(interno_->porta, *parametri)) {
    interno_->porta.clearError();
    // Put back what the port had before.
    if (const auto prima = leggi_impostazioni(impostazioni_)) applica(interno_->porta, *prima);
    interno_->porta.clearError();
    return esito(comValoreNonValido);
  }
  impostazioni_ = testo;
  return esito(0);
}

void PortaSeriale::DTREnable(bool valore) {
  dtr_ = valore;
  if (PortOpen()) {
    interno_->porta.setDataTerminalReady(valore);
    interno_->porta.clearError();
  }
}

void PortaSeriale::RTSEnable(bool valore) {
  rts_ = valore;
  if (PortOpen()) {
    interno_->porta.setRequestToSend(valore);
    interno_->porta.clearError();
  }
}

int PortaSeriale::RThreshold(int n) {
  if (n < 0) return esito(comValoreNonValido);
  // Only stored: bytes already waiting raise no event until more arrive and dati_arrivati compares
  // again.
  soglia_ricezione_ = n;
  return esito(0);
}

int PortaSeriale::SThreshold(int n) {
  if (n < 0) return esito(comValoreNonValido);
  soglia_invio_ = n;
  return esito(0);
}

int PortaSeriale::OutBufferSize(int n) {
  if (n < 0) return esito(comValoreNonValido);
  dimensione_uscita_ = n;
  return esito(0);
}

int PortaSeriale::InputLen(int n) {
  if (n < 0) return esito(comValoreNonValido);
  lunghezza_input_ = n;
  return esito(0);
}

std::string PortaSeriale::Input() {
  if (!PortOpen()) {
    esito(comPortaChiusa);
    return {};
  }
  const QByteArray dati = lunghezza_input_ > 0 ? interno_->porta.read(lunghezza_input_) : interno_->porta.readAll();
  esito(0);
  return std::string(dati.constData(), size_t(dati.size()));
}

int PortaSeriale::Output(const std::string& byte) {
  if (!PortOpen()) return esito(comPortaChiusa);
  QSerialPort& porta = interno_->porta;
  if (porta.write(byte.data(), qint64(byte.size())) != qint64(byte.size())) {
    porta.clearError();
    return esito(comPortaChiusa);
  }
  // Hand the bytes to the system now rather than at the next yield.
  porta.flush();
  porta.clearError();
  return esito(0);
}

int PortaSeriale::InBufferCount() const {
  if (!PortOpen()) return 0;
  return int(interno_->porta.bytesAvailable());
}

int PortaSeriale::InBufferCount(int n) {
  if (n != 0) return esito(comValoreNonValido);
  if (PortOpen()) {
    // Empties the bytes already read in, then those still held by the driver.
    interno_->porta.readAll();
    interno_->porta.clear(QSerialPort::Input);
    interno_->porta.clearError();
  }
  return esito(0);
}

bool PortaSeriale::PortOpen() const { return interno_->porta.isOpen(); }

int PortaSeriale::PortOpen(bool aprire) {
  QSerialPort& porta = interno_->porta;
  if (!aprire) {
    if (porta.isOpen()) porta.close();
    porta.clearError();
    return esito(0);
  }
  if (porta.isOpen()) return esito(comPortaGiaAperta);
  const auto parametri = leggi_impostazioni(impostazioni_);
  if (!parametri) return esito(comValoreNonValido);

  porta.setPortName(QString::fromStdString(percorso_porta(porta_)));
  // The result is ignored here because the port is still closed and the values are merely
  // remembered for opening. The call after open() is the one that shows whether the device takes
  // them.
  applica(porta, *parametri);
  porta.clearError();
  if (!porta.open(QIODevice::ReadWrite)) {
    // Read before clearError, which would reset it and make each failure look like a missing
    // device.
    const auto motivo = porta.error();
    porta.clearError();
    return esito(motivo == QSerialPort::PermissionError ? comPortaGiaAperta : comPortaNonValida);
  }
  if (!applica(porta, *parametri)) {
    porta.close();
    porta.clearError();
    return esito(comValoreNonValido);
  }
  porta.setDataTerminalReady(dtr_);
  porta.setRequestToSend(rts_);
  // Bytes left from before the opening are dropped, so the first event counts only new data.
  porta.clear(QSerialPort::AllDirections);
  porta.clearError();
  evento_ = 0;
  return esito(0);
}

void PortaSeriale::dati_arrivati() {
  // A handler that yields lets readyRead in again; in_evento_ keeps it from being entered a second
  // time while it still runs.
  if (in_evento_ || soglia_ricezione_ <= 0 || !OnComm) return;
  // With a threshold of 3, two bytes pass silently and stay in the buffer; the third raises the
  // event with all three waiting.
  if (InBufferCount() < soglia_ricezione_) return;
  in_evento_ = true;
  evento_ = comEvReceive;
  // A copy, so that a handler that replaces OnComm does not destroy the running function.
  const auto gestore = OnComm;
  gestore();
  in_evento_ = false;
}

}  // namespace vardomix
