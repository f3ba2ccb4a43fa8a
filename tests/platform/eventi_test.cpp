/*
 * Checks that a folder locked by another holder is reported as in use while a free one is not,
 * that DoEvents fires a timer once the test clock has moved far enough, and that the screen
 * figures are plausible.
 */
#include <gtest/gtest.h>

#include <QLockFile>
#include <filesystem>
#include <unistd.h>

#include "platform/eventi.h"
#include "platform/orologio.h"
#include "platform/timer.h"

namespace prova_eventi {

using namespace vardomix;

TEST(Eventi, UnaSolaIstanzaPerCartella) {
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time out of each other's folders.
  const fs::path base = fs::temp_directory_path() / ("vardomix_istanza_" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base / "libera");
  fs::create_directories(base / "occupata");
  // Another instance holds the second folder.
  QLockFile altra(QString::fromStdString((base / "occupata" / ".vardomix.lock").string()));
  ASSERT_TRUE(altra.tryLock(0));
  EXPECT_FALSE(altra_istanza_attiva((base / "libera").string()));
  EXPECT_FALSE(altra_istanza_attiva((base / "libera").string()));  // asking again: still us
  EXPECT_TRUE(altra_istanza_attiva((base / "occupata").string()));
  altra.unlock();
  fs::remove_all(base / "occupata");
}

TEST(Eventi, DoEventsFaScattareITimer) {
  orologio_prova_attiva(true);
  orologio_prova_imposta(5000, 100);
  ControlloTimer timer("Timer1");
  int scatti = 0;
  timer.evento = [&] { ++scatti; };
  timer.Interval(3000);
  timer.Enabled(true);
  DoEvents();
  EXPECT_EQ(scatti, 0);
  // The clock moves by exactly the Interval, so an elapsed time equal to it must already count as
  // due.
  orologio_prova_avanza(3000);
  DoEvents();
  EXPECT_EQ(scatti, 1);
  orologio_prova_attiva(false);
}

TEST(Eventi, Schermo) {
  EXPECT_TRUE(applicazione_esistente());
  EXPECT_GT(larghezza_schermo(), 0);
  EXPECT_GT(altezza_schermo(), 0);
  EXPECT_GE(bit_per_pixel_schermo(), 24);
  EXPECT_EQ(TwipsPerPixelX, 15);
}

}  // namespace prova_eventi
