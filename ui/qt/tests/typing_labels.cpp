// typing_labels.cpp - what the window shows after each keystroke: types each
// line of a file (lines starting with "#" and empty ones skipped) key by key
// into a fresh window and prints, per line, a JSON list of Label1's texts.
// The web page's browser test types the same lines and must see the same.
//
//   typing_labels FILE     (under QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cstdio>

#include "form1_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: typing_labels FILE\n");
    return 2;
  }
  QFile file(QString::fromLocal8Bit(argv[1]));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "typing_labels: cannot read %s\n", argv[1]);
    return 2;
  }
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  for (const QString& line : lines) {
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    Form1Window form1;
    form1.show();
    QJsonArray labels;
    for (const QChar key : line) {
      QTest::keyClicks(form1.Text1(), QString(key));
      labels.append(form1.Label1()->text());
    }
    std::printf("%s\n", QJsonDocument(labels).toJson(QJsonDocument::Compact).constData());
  }
  return 0;
}
