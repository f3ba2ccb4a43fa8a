#pragma once
// A full disk for the test process while the object lives: the file size limit, which stops
// every write past it as a full disk does (and binds root too), with SIGXFSZ ignored so that
// the write fails instead of ending the process. Files already longer than the limit can be
// read but not grown.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <csignal>

namespace vardomix {

class DiscoPieno {
 public:
  explicit DiscoPieno(rlim_t byte) {
    EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &prima_), 0);
    gestore_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit pieno = prima_;
    pieno.rlim_cur = byte;
    EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &pieno), 0);
  }
  ~DiscoPieno() {
    ::setrlimit(RLIMIT_FSIZE, &prima_);
    std::signal(SIGXFSZ, gestore_);
  }
  DiscoPieno(const DiscoPieno&) = delete;
  DiscoPieno& operator=(const DiscoPieno&) = delete;

 private:
  rlimit prima_{};
  void (*gestore_)(int) = SIG_DFL;
};

}  // namespace vardomix
