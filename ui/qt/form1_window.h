// form1_window.h - the calculator window for Linux desktops, in Qt Widgets.
//
// A thin shell around Form1: it lays out Text1 and Label1 at the positions
// the calculator has always had (kept in twips, converted with the screen's
// logical DPI), hands every change of Text1's text to Form1::Text1_Change
// and shows the caption it returns. All decisions about results stay in Form1.
#pragma once

#include <QWidget>

#include "form1.h"

class QLabel;
class QLineEdit;

class Form1Window : public QWidget {
 public:
  explicit Form1Window(QWidget* parent = nullptr);

  QLineEdit* Text1() const { return text1_; }
  QLabel* Label1() const { return label1_; }

  // How many times the Change handler has run, the one at start-up included;
  // lets the tests prove that every edit runs it exactly once.
  int text1ChangeCount() const { return text1ChangeCount_; }

  // Twips to device-independent pixels at `logicalDpi` (1440 twips per inch).
  static int TwipsToPixels(int twips, qreal logicalDpi);

 private:
  void Text1_Change(const QString& text);

  Form1 form1_;
  QLineEdit* text1_;
  QLabel* label1_;
  int text1ChangeCount_ = 0;
};
