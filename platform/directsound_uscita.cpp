// The system's audio output. The sink lives on a thread of its own with its own event loop,
// so it keeps pulling the mix while the program thread is busy drawing a frame; the program
// thread never waits on it except to open and close it.
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>
#include <QThread>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/directsound_interno.h"

namespace vardomix {

namespace {

// The mix as a sequential, endless device the sink reads from.
class SorgenteMiscela final : public QIODevice {
 public:
  explicit SorgenteMiscela(Miscelatore& m) : miscelatore_(m) {}

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return (qint64(1) << 20) + QIODevice::bytesAvailable(); }

  int64_t frames_in_attesa = 0;  // the sink's buffer, in frames (set on the audio thread)

 protected:
  qint64 readData(char* dati, qint64 massimo) override {
    const qint64 frames = massimo / 4;
    int16_t blocco[2 * BLOCCO_MISCELA];
    qint64 fatti = 0;
    while (fatti < frames) {
      const int n = int(std::min<qint64>(frames - fatti, BLOCCO_MISCELA));
      miscelatore_.produci(blocco, n, ModoSuono::uscita);
      std::memcpy(dati + fatti * 4, blocco, size_t(n) * 4);
      fatti += n;
    }
    if (fatti > 0) miscelatore_.consegnato(frames_in_attesa);
    return fatti * 4;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  Miscelatore& miscelatore_;
};

class UscitaQt final : public UscitaAudio {
 public:
  explicit UscitaQt(Miscelatore& m) : miscelatore_(m) {}

  bool avvia(const QAudioDevice& dispositivo) {
    contesto_ = new QObject();
    contesto_->moveToThread(&filo_);
    filo_.start(QThread::HighPriority);
    bool riuscito = false;
    QMetaObject::invokeMethod(
        contesto_,
        [&] {
          QAudioFormat formato;
          formato.setSampleRate(FREQUENZA_MISCELATORE);
          formato.setChannelCount(2);
          formato.setSampleFormat(QAudioFormat::Int16);
          // The sink keeps its own buffer size (about 0.15 s): asked for a much smaller one,
          // some back ends stop pulling after the first period.
          sink_ = new QAudioSink(dispositivo, formato);
          sorgente_ = new SorgenteMiscela(miscelatore_);
          sorgente_->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
          sink_->start(sorgente_);
          sorgente_->frames_in_attesa = std::max<qsizetype>(sink_->bufferSize(), 0) / 4;
          riuscito = sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState;
        },
        Qt::BlockingQueuedConnection);
    return riuscito;
  }

  ~UscitaQt() override {
    if (filo_.isRunning()) {
      QMetaObject::invokeMethod(
          contesto_,
          [&] {
            if (sink_ != nullptr) sink_->stop();
            delete sink_;
            sink_ = nullptr;
            delete sorgente_;
            sorgente_ = nullptr;
          },
          Qt::BlockingQueuedConnection);
      filo_.quit();
      filo_.wait();
    }
    delete contesto_;
  }

 private:
  Miscelatore& miscelatore_;
  QThread filo_;
  QObject* contesto_ = nullptr;
  QAudioSink* sink_ = nullptr;
  SorgenteMiscela* sorgente_ = nullptr;
};

// When the application ends, the output closes with it (Qt's objects cannot outlive it);
// buffers still alive then go on with the silent device.
void alla_chiusura_applicazione() { Miscelatore::istanza().chiudi_uscita(); }

}  // namespace

std::unique_ptr<UscitaAudio> UscitaAudio::apri(Miscelatore& miscelatore) {
  const char* scelta = std::getenv("VARDOMIX_AUDIO");
  if (scelta != nullptr && std::strcmp(scelta, "null") == 0) return nullptr;
  if (QCoreApplication::instance() == nullptr) return nullptr;
  const QAudioDevice dispositivo = QMediaDevices::defaultAudioOutput();
  if (dispositivo.isNull()) return nullptr;

  static const bool registrata = [] {
    qAddPostRoutine(alla_chiusura_applicazione);
    return true;
  }();
  (void)registrata;

  auto uscita = std::make_unique<UscitaQt>(miscelatore);
  if (!uscita->avvia(dispositivo)) return nullptr;
  return uscita;
}

}  // namespace vardomix
