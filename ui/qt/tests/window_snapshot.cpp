// window_snapshot.cpp - takes pictures of the window on a real X server, as a
// person would see it: at start-up and with an expression typed. Writes
// form1-start.png and form1-typed.png into the directory given.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <cstdio>

#include "form1_window.h"
#include "product_info.h"

namespace {

// Grabs the window from the X server's screen (not from Qt's own buffer) and
// checks that Label1 shows `caption` and that its area has text drawn in it.
bool Snapshot(Form1Window& form1, const QString& caption, const QString& path) {
  if (form1.Label1()->text() != caption) {
    std::fprintf(stderr, "window_snapshot: Label1 shows \"%s\", expected \"%s\"\n",
                 qPrintable(form1.Label1()->text()), qPrintable(caption));
    return false;
  }
  form1.repaint();  // paints and flushes now, ahead of the grab on the same connection
  const QPixmap shot = form1.screen()->grabWindow(form1.winId());
  const QImage image = shot.toImage();
  const QRect label = form1.Label1()->geometry().intersected(form1.rect());
  const QColor background = image.pixelColor(label.topLeft());
  int inked = 0;
  for (int y = label.top(); y <= label.bottom(); ++y)
    for (int x = label.left(); x <= label.right(); ++x)
      if (image.pixelColor(x, y) != background) ++inked;
  if (inked < 20) {
    std::fprintf(stderr, "window_snapshot: no text drawn in Label1 on the X screen (%d pixels)\n", inked);
    return false;
  }
  if (!shot.save(path)) {
    std::fprintf(stderr, "window_snapshot: cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("window_snapshot: %s (%dx%d)\n", qPrintable(path), shot.width(), shot.height());
  return true;
}

// Grabs the whole screen around the window, tooltips and all, for a person
// to look at; checks nothing.
bool Picture(Form1Window& form1, const QString& path) {
  QApplication::processEvents();
  QTest::qWait(300);
  const QRect around = form1.frameGeometry().adjusted(-20, -20, 260, 80);
  const QPixmap shot = form1.screen()->grabWindow(0, around.x(), around.y(), around.width(), around.height());
  if (!shot.save(path)) return false;
  std::printf("window_snapshot: %s (%dx%d)\n", qPrintable(path), shot.width(), shot.height());
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_snapshot DIRECTORY\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (QGuiApplication::platformName() != QLatin1String("xcb")) {
    std::fprintf(stderr, "window_snapshot: needs an X server, got the %s platform\n",
                 qPrintable(QGuiApplication::platformName()));
    return 1;
  }

  Form1Window form1;
  form1.show();
  if (!QTest::qWaitForWindowExposed(&form1)) {
    std::fprintf(stderr, "window_snapshot: the window was never exposed\n");
    return 1;
  }
  if (!Snapshot(form1, QString::fromUtf16(Pelmor::kBanner), dir.filePath(QStringLiteral("form1-start.png"))))
    return 1;
  QTest::keyClicks(form1.Text1(), QStringLiteral("2*(3+4)^2"));
  if (!Snapshot(form1, QStringLiteral("98"), dir.filePath(QStringLiteral("form1-typed.png")))) return 1;

  // What a user tries next: making the window larger and smaller.
  const QSize normal = form1.size();
  form1.resize(normal.width() * 2, normal.height() * 3);
  if (!Picture(form1, dir.filePath(QStringLiteral("form1-enlarged.png")))) return 1;
  form1.resize(normal.width() / 2, normal.height() / 2);
  if (!Picture(form1, dir.filePath(QStringLiteral("form1-shrunk.png")))) return 1;
  form1.resize(normal);
  // A text without a result, and F1 for the reason.
  form1.Text1()->setText(QStringLiteral("1.50+2"));
  form1.activateWindow();  // the key is the window's while it is active
  (void)QTest::qWaitForWindowActive(&form1);  // without a window manager it may stay inactive
  QTest::keyClick(form1.Text1(), Qt::Key_F1);
  if (!Picture(form1, dir.filePath(QStringLiteral("form1-reason.png")))) return 1;

  // The same at a 20 pt font: the window grows to hold it.
  QFont large = QApplication::font();
  large.setPointSize(20);
  QApplication::setFont(large);
  Form1Window big;
  big.show();
  if (!QTest::qWaitForWindowExposed(&big)) return 1;
  big.Text1()->setText(QStringLiteral("1.50+2"));
  QTest::keyClick(big.Text1(), Qt::Key_F1);
  if (!Picture(big, dir.filePath(QStringLiteral("form1-20pt-reason.png")))) return 1;
  big.Text1()->setText(QStringLiteral("-1/3*1e-300"));
  if (!Picture(big, dir.filePath(QStringLiteral("form1-20pt-result.png")))) return 1;
  return 0;
}
