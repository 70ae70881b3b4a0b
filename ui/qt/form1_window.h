// form1_window.h - the calculator window for Linux desktops, in Qt Widgets.
//
// A thin shell around the session core's Controller: it lays out Text1 and
// Label1 (positions kept in twips, converted with the screen's logical DPI,
// grown where the font needs more room), turns Qt's events into the
// controller's calls and shows, copies and announces what it answers. Every
// decision about what is shown or said is the controller's.
#pragma once

#include <QWidget>

#include <chrono>

#include "controller.h"

class QAction;
class QLabel;
class QLineEdit;
class QTimer;
class Text1Limit;

class Form1Window : public QWidget {
 public:
  explicit Form1Window(QWidget* parent = nullptr);

  QLineEdit* Text1() const { return text1_; }
  QLabel* Label1() const { return label1_; }
  // The reason (or a sign such as "Copied 42"), under Label1 when there is one.
  QLabel* reasonLabel() const { return reason_; }
  // What screen readers speak as an announcement (see Announce).
  QWidget* announcement() const { return announcement_; }
  // Whether a timer runs for the controller; never while idle.
  bool announcementPending() const;
  // "Copy result" in Label1's context menu.
  QAction* copyResultAction() const { return copyResult_; }

  // Keeps the history of entered lines in `file` (see history_file.h).
  void UseHistoryFile(HistoryFile file) { controller_.UseHistoryFile(std::move(file)); }

  // How many times the Change handler has run, the one at start-up included;
  // lets the tests prove that every edit runs it exactly once.
  int text1ChangeCount() const { return text1ChangeCount_; }

  // Twips to device-independent pixels at `logicalDpi` (1440 twips per inch).
  static int TwipsToPixels(int twips, qreal logicalDpi);

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Text1_Change(const QString& text);
  // Up, Down, Enter, Esc, Ctrl+C, F1 and the fix key in Text1, and pastes
  // and drops, before the edit box sees them.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Shows the controller's state, then does what `reaction` asks.
  void Show();
  void React(const Reaction& reaction);
  void ShowReference();
  void ScheduleTick();
  void Tick();
  void Announce(const std::u16string& text);
  // Sizes the controls and the window from the font in use.
  void LayOut();
  Controller::Time Now() const { return std::chrono::steady_clock::now(); }

  Controller controller_;
  QLineEdit* text1_;
  QLabel* label1_;
  QLabel* reason_;
  QAction* copyResult_;
  QWidget* announcement_;  // never drawn: a notification for screen readers
  QTimer* tickTimer_;      // runs only while the controller waits for a time
  Text1Limit* text1Limit_;
  int text1ChangeCount_ = 0;
  bool pasting_ = false;   // the change now reported is a paste or a drop
  QString before_;         // the text before the change now reported
};
