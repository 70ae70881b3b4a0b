// form1_window.h - the calculator window for Linux desktops, in Qt Widgets.
//
// A thin shell around Form1: it lays out Text1 and Label1 at the positions
// the calculator has always had (kept in twips, converted with the screen's
// logical DPI), hands every change of Text1's text to Form1::Text1_Change
// and shows the caption it returns. All decisions about results stay in Form1.
// Enter, Up and Down in Text1 and copying the result are Form1's decisions
// too; the window only moves text between it, the edit box and the clipboard.
#pragma once

#include <QWidget>

#include "announcer.h"
#include "form1.h"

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
  // What screen readers speak as an announcement (see Announce).
  QWidget* announcement() const { return announcement_; }
  // Whether a timer runs for an announcement still to come; never while idle.
  bool announcementPending() const;
  // "Copy result" in Label1's context menu.
  QAction* copyResultAction() const { return copyResult_; }

  // Keeps the history of entered lines in `file` (see history_file.h).
  void UseHistoryFile(HistoryFile file) { form1_.UseHistoryFile(std::move(file)); }

  // How many times the Change handler has run, the one at start-up included;
  // lets the tests prove that every edit runs it exactly once.
  int text1ChangeCount() const { return text1ChangeCount_; }

  // Twips to device-independent pixels at `logicalDpi` (1440 twips per inch).
  static int TwipsToPixels(int twips, qreal logicalDpi);

 private:
  void Text1_Change(const QString& text);
  void Text1_Enter();
  // Up, Down and Ctrl+C in Text1, before the edit box sees them.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void CopyResult();
  // Screen readers: the announcer's timer, and speaking what it says.
  void ScheduleAnnouncement();
  void AnnouncementDue();
  void Announce(std::u16string_view text);
  // F1 and Shift+F1: Label1's note (why the banner shows) as a tooltip at it.
  void ShowLabel1Note();

  Form1 form1_;
  QLineEdit* text1_;
  QLabel* label1_;
  QAction* copyResult_;
  Announcer announcer_;
  QWidget* announcement_;  // never drawn: a notification for screen readers
  QTimer* announceTimer_;  // runs only while an announcement is pending
  Text1Limit* text1Limit_;
  int text1ChangeCount_ = 0;
};
