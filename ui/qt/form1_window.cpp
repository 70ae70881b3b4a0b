// form1_window.cpp - builds the window and wires Text1's changes to Form1.
#include "form1_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QAccessible>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <QtMath>

#include <algorithm>
#include <chrono>
#include <climits>
#include <string_view>
#include <utility>

#include "expression_limit.h"
#include "form1_accessible.h"
#include "form1_layout.h"

namespace {

using namespace Form1Layout;

QRect ToPixels(const TwipRect& r, qreal dpi) {
  return QRect(Form1Window::TwipsToPixels(r.left, dpi), Form1Window::TwipsToPixels(r.top, dpi),
               Form1Window::TwipsToPixels(r.width, dpi), Form1Window::TwipsToPixels(r.height, dpi));
}

std::u16string_view View(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<size_t>(text.size()));
}

}  // namespace

// Cuts a change that would make Text1 longer than it holds, the way the
// edit box cuts by itself (the end of what was inserted goes), and keeps
// that it did, so the window can say so. The box's own limit would cut
// without a word.
class Text1Limit : public QValidator {
 public:
  explicit Text1Limit(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& position) const override {
    const int excess = static_cast<int>(input.size()) - static_cast<int>(Module1::kLongestExpression);
    if (excess > 0) {
      const int from = position >= excess ? position - excess : static_cast<int>(input.size()) - excess;
      input.remove(from, excess);
      position = std::min(from, static_cast<int>(input.size()));
      cut_ = true;
    }
    return Acceptable;
  }
  // Whether the change now reported was cut; asked once per change.
  bool TakeCut() { return std::exchange(cut_, false); }

 private:
  mutable bool cut_ = false;
};

int Form1Window::TwipsToPixels(int twips, qreal logicalDpi) {
  return qRound(twips * logicalDpi / kTwipsPerInch);
}

Form1Window::Form1Window(QWidget* parent)
    : QWidget(parent),
      text1_(new QLineEdit(this)),
      label1_(new QLabel(QStringLiteral("Label1"), this)),
      copyResult_(new QAction(QStringLiteral("Copy result"), label1_)),
      announcement_(new QWidget(this)),
      announceTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/pelmor/pelmor-%1.png").arg(size), QSize(size, size));
  setWindowIcon(icon);

  const qreal dpi = screen()->logicalDotsPerInch();
  // A fixed size, as the Windows window has: the layout is one line, and a
  // larger window would only show more empty space, a smaller one cut the
  // result off.
  setFixedSize(TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi));

  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(ToPixels(kText1, dpi));
  // What a screen reader says when the box gets focus.
  text1_->setAccessibleName(QStringLiteral("Expression"));
  // The limit is Text1Limit's, which says when it cuts.
  text1_->setMaxLength(INT_MAX);
  text1Limit_ = new Text1Limit(text1_);
  text1_->setValidator(text1Limit_);

  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(ToPixels(kLabel1, dpi));
  // Named for what it is; its text (the result or banner) stays its text.
  Form1Accessible::DescribeResult(label1_);

  announcement_->setObjectName(QStringLiteral("Announcement"));
  announcement_->setGeometry(0, 0, 0, 0);
  announcement_->hide();
  Form1Accessible::MakeNotification(announcement_);
  // Results are shown exactly as the engine writes them: never as markup.
  label1_->setTextFormat(Qt::PlainText);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The result can be selected with the mouse; the context menu copies it whole.
  label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label1_->setContextMenuPolicy(Qt::ActionsContextMenu);
  label1_->addAction(copyResult_);
  connect(copyResult_, &QAction::triggered, this, [this] {
    CopyResult();
    // Typing goes on where it was, not into the label the menu came from.
    text1_->setFocus(Qt::OtherFocusReason);
  });
  // The reason without the mouse: F1 (or Shift+F1, "what is this") shows it
  // at the label as its tooltip.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::SHIFT | Qt::Key_F1)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, &Form1Window::ShowLabel1Note);

  connect(text1_, &QLineEdit::returnPressed, this, &Form1Window::Text1_Enter);
  text1_->installEventFilter(this);

  announceTimer_->setSingleShot(true);
  connect(announceTimer_, &QTimer::timeout, this, &Form1Window::AnnouncementDue);

  // textChanged, not textEdited: undo and setText change the text too.
  // A direct connection, so the label is current when the edit returns.
  connect(text1_, &QLineEdit::textChanged, this, &Form1Window::Text1_Change, Qt::DirectConnection);

  // The banner shows from the first frame on.
  Text1_Change(text1_->text());
  text1_->setFocus();
}

void Form1Window::Text1_Change(const QString& text) {
  ++text1ChangeCount_;
  const bool cut = text1Limit_->TakeCut();
  label1_->setText(QString::fromStdU16String(form1_.Text1_Change(View(text), cut)));
  copyResult_->setEnabled(!form1_.ResultToCopy().empty());
  // The reason for the banner (and a cut paste) is at hand without a change
  // of layout: as the tooltip, and for screen readers as the accessible
  // description.
  const QString note = QString::fromStdU16String(form1_.label1Note());
  const QString before = label1_->toolTip();
  if (before != note) {
    label1_->setToolTip(note);
    label1_->setAccessibleDescription(note);
    // A tooltip open over the label would go on showing the old text: it
    // follows the text, or goes when there is nothing to say.
    if (!before.isEmpty() && QToolTip::isVisible() && QToolTip::text() == before) {
      if (note.isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(label1_->mapToGlobal(QPoint(0, label1_->height())), note, label1_);
      }
    }
  }
  announcer_.Changed(std::chrono::steady_clock::now(), form1_.lastResult(), form1_.failureReason());
  ScheduleAnnouncement();
}

void Form1Window::ShowLabel1Note() {
  const QString note = QString::fromStdU16String(form1_.Label1_Help());
  if (note.isEmpty()) {
    QToolTip::hideText();  // a result shows: nothing to explain
    return;
  }
  QToolTip::showText(label1_->mapToGlobal(QPoint(0, label1_->height())), note, label1_);
  // Screen readers hear it as the label's description as well; Orca reads
  // no description change, so it is also announced, at once: it was asked for.
  label1_->setAccessibleDescription(note);
  QAccessibleEvent described(label1_, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&described);
  Announce(announcer_.Asked(note.toStdU16String()));
  ScheduleAnnouncement();
}

void Form1Window::Text1_Enter() {
  form1_.Text1_Enter(View(text1_->text()));
  text1_->selectAll();
  // After the selection, which a screen reader reads out too: the result is
  // the last thing heard.
  if (auto said = announcer_.Enter(form1_.lastResult(), form1_.failureReason())) Announce(*said);
  ScheduleAnnouncement();
}

bool Form1Window::announcementPending() const { return announceTimer_->isActive(); }

void Form1Window::ScheduleAnnouncement() {
  const auto due = announcer_.due();
  if (!due) {
    announceTimer_->stop();
    return;
  }
  // Typing only moves the due time later: a running timer fires early, finds
  // the pause not over and is started again, so keystrokes do no timer work.
  if (announceTimer_->isActive()) return;
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - std::chrono::steady_clock::now());
  announceTimer_->start(std::max(wait, std::chrono::milliseconds(0)));
}

void Form1Window::AnnouncementDue() {
  if (auto said = announcer_.Tick(std::chrono::steady_clock::now(), form1_.lastResult())) Announce(*said);
  ScheduleAnnouncement();
}

void Form1Window::Announce(std::u16string_view text) {
  // Qt 6.4 has no announcement of its own, and Orca 43 cannot read the
  // description or name changes it sends (they carry the object, not the
  // text). A notification being shown it speaks, and lists in its
  // notification history. It speaks at once, so it comes only after the
  // pause (the last key's echo is over) or on Enter.
  announcement_->hide();
  announcement_->setAccessibleName(QString::fromStdU16String(std::u16string(text)));
  announcement_->show();
}

void Form1Window::CopyResult() {
  const std::u16string result = form1_.ResultToCopy();
  // While the banner shows there is nothing to copy: the clipboard keeps what it has.
  if (!result.empty()) QGuiApplication::clipboard()->setText(QString::fromStdU16String(result));
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched != text1_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->matches(QKeySequence::Copy) && !text1_->hasSelectedText()) {
    CopyResult();
    return true;
  }
  if (key->modifiers() & ~Qt::KeypadModifier) return false;
  std::optional<std::u16string> recalled;
  if (key->key() == Qt::Key_Up) {
    recalled = form1_.Text1_Up(View(text1_->text()));
  } else if (key->key() == Qt::Key_Down) {
    recalled = form1_.Text1_Down();
  } else {
    return false;
  }
  if (recalled) text1_->setText(QString::fromStdU16String(*recalled));
  return true;
}
