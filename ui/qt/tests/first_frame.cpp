// first_frame.cpp - how long the window takes to come up. Starts like pelmor
// does and prints, in milliseconds from the launcher's clock reading (argv[1],
// nanoseconds since the epoch, taken just before the program was started),
// when main began, when Qt and the window were ready, and when the first frame
// had been painted and reached the X server; then the peak memory so far.
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "form1_window.h"

namespace {

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

long PeakKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Reports once the first paint of the window has been handled.
class FirstPaint : public QObject {
 public:
  FirstPaint(Form1Window& form1, long long start) : form1_(form1), start_(start) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Queued: runs after this paint, the children's and the flush to the server.
      QTimer::singleShot(0, this, [this] {
        // A one-pixel grab is a round trip: the server has the frame when it returns.
        form1_.screen()->grabWindow(form1_.winId(), 0, 0, 1, 1);
        std::printf("first frame %.1f ms, peak memory %ld KiB\n", (NowNs() - start_) / 1e6, PeakKiB());
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Form1Window& form1_;
  long long start_;
  bool seen_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  const long long entered = NowNs();
  if (argc != 2) {
    std::fprintf(stderr, "usage: first_frame LAUNCH_TIME_NS\n");
    return 2;
  }
  const long long start = std::atoll(argv[1]);
  QApplication app(argc, argv);
  const long long appReady = NowNs();
  Form1Window form1;
  const long long windowReady = NowNs();
  FirstPaint firstPaint(form1, start);
  form1.installEventFilter(&firstPaint);
  form1.show();
  std::printf("main %.1f ms, QApplication %.1f ms, window built %.1f ms; ", (entered - start) / 1e6,
              (appReady - start) / 1e6, (windowReady - start) / 1e6);
  return app.exec();
}
