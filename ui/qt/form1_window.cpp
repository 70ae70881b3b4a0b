// form1_window.cpp - builds the window and turns its events into the
// controller's calls.
#include "form1_window.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>

#include "form1_accessible.h"
#include "form1_layout.h"
#include "session_limits.h"
#include "notation_reference.h"
#include "product_info.h"

namespace {

using namespace Form1Layout;

std::u16string_view View(const QString& text) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                             static_cast<size_t>(text.size()));
}

QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The widest texts Label1 shows: the banner and a long negative exponent form.
const QString kWidestResult = QStringLiteral("-2.22044604925031E-308");

}  // namespace

// Cuts a change that would make Text1 longer than it holds, the way the
// edit box cuts by itself (the end of what was inserted goes), and keeps
// that it did, so the window can say so. The box's own limit would cut
// without a word.
class Text1Limit : public QValidator {
 public:
  explicit Text1Limit(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int& position) const override {
    const int excess = static_cast<int>(input.size()) - static_cast<int>(Limits::kLongestLine);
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
      reason_(new QLabel(this)),
      copyResult_(new QAction(QStringLiteral("Copy result"), label1_)),
      announcement_(new QWidget(this)),
      tickTimer_(new QTimer(this)) {
  setObjectName(QStringLiteral("Form1"));
  // The task bar, Alt+Tab and a screen reader name the application.
  setWindowTitle(QStringLiteral("Pelmor"));
  setAccessibleName(QStringLiteral("Pelmor"));
  Form1Accessible::MakeApplicationWindow(this);
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/pelmor/pelmor-%1.png").arg(size), QSize(size, size));
  setWindowIcon(icon);

  text1_->setObjectName(QStringLiteral("Text1"));
  // What a screen reader says when the box gets focus.
  text1_->setAccessibleName(QStringLiteral("Expression"));
  text1_->setPlaceholderText(ToQString(Controller::kLinePlaceholder));
  // The limit is Text1Limit's, which says when it cuts.
  text1_->setMaxLength(INT_MAX);
  text1Limit_ = new Text1Limit(text1_);
  text1_->setValidator(text1Limit_);

  label1_->setObjectName(QStringLiteral("Label1"));
  Form1Accessible::DescribeResult(label1_);
  // Results are shown exactly as the engine writes them: never as markup.
  label1_->setTextFormat(Qt::PlainText);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The result can be selected with the mouse, but the keys stay with the
  // line: a click in the label must not swallow the next keystrokes.
  label1_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label1_->setFocusPolicy(Qt::NoFocus);
  label1_->setContextMenuPolicy(Qt::ActionsContextMenu);
  label1_->addAction(copyResult_);
  connect(copyResult_, &QAction::triggered, this, [this] {
    React(controller_.Copy(Now()));
    // Typing goes on where it was, not into the label the menu came from.
    text1_->setFocus(Qt::OtherFocusReason);
  });

  // The reason in view: secondary to the result (smaller, italic) but in the
  // text colour, so it keeps the contrast of the window's text.
  reason_->setObjectName(QStringLiteral("Reason"));
  reason_->setTextFormat(Qt::PlainText);
  reason_->setWordWrap(true);
  reason_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  reason_->setFocusPolicy(Qt::NoFocus);
  reason_->hide();

  announcement_->setObjectName(QStringLiteral("Announcement"));
  announcement_->setGeometry(0, 0, 0, 0);
  announcement_->hide();
  Form1Accessible::MakeNotification(announcement_);

  // F1 (or Shift+F1, "what is this"): the reason, or the notation's reference.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_F1), QKeySequence(Qt::SHIFT | Qt::Key_F1)})
    connect(new QShortcut(key, this), &QShortcut::activated, this, [this] { React(controller_.Help(Now())); });
  connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this, &QWidget::close);

  text1_->installEventFilter(this);
  tickTimer_->setSingleShot(true);
  connect(tickTimer_, &QTimer::timeout, this, &Form1Window::Tick);

  // textChanged, not textEdited: undo and setText change the text too.
  // A direct connection, so the label is current when the edit returns.
  connect(text1_, &QLineEdit::textChanged, this, &Form1Window::Text1_Change, Qt::DirectConnection);

  LayOut();
  // The banner shows from the first frame on.
  Text1_Change(text1_->text());
  text1_->setFocus();
}

void Form1Window::LayOut() {
  const qreal dpi = screen()->logicalDotsPerInch();
  auto px = [dpi](int twips) { return TwipsToPixels(twips, dpi); };
  // The stored layout at the usual fonts; a larger font gets taller controls
  // and a wider window, so that the line and the result are never clipped.
  const QFontMetrics metrics(font());
  const int margin = px(kText1.left);
  const int width = std::max(px(kText1.width), std::max(metrics.horizontalAdvance(ToQString(Pelmor::kBanner)),
                                                        metrics.horizontalAdvance(kWidestResult)) + 8);
  const int text1Height = std::max(px(kText1.height), metrics.height() + 4);
  const int label1Height = std::max(px(kLabel1.height), metrics.height() + 2);
  const int gap = px(kLabel1.top) - px(kText1.top) - px(kText1.height);
  text1_->setGeometry(margin, px(kText1.top), width, text1Height);
  const int label1Top = text1_->geometry().bottom() + 1 + gap;
  label1_->setGeometry(margin, label1Top, width, label1Height);
  const bool grown = text1Height > px(kText1.height) || label1Height > px(kLabel1.height) ||
                     width > px(kText1.width);
  int clientWidth = grown ? width + 2 * margin : px(kClientWidth);
  // At the stored font Label1 reaches a little below the client area, as it
  // always did; grown, the window holds it whole.
  int clientHeight = grown ? label1Top + label1Height + margin / 2 : px(kClientHeight);

  QFont small = font();
  small.setItalic(true);
  reason_->setFont(small);
  if (!reason_->text().isEmpty()) {
    const int reasonTop = label1Top + label1Height;
    const int reasonHeight = reason_->heightForWidth(width);
    reason_->setGeometry(margin, reasonTop, width, reasonHeight);
    clientHeight = std::max(clientHeight, reasonTop + reasonHeight + margin / 2);
  }
  // A fixed size, as the Windows window has: the layout is one line, and a
  // larger window would only show more empty space.
  setFixedSize(clientWidth, clientHeight);
}

void Form1Window::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::ApplicationFontChange) LayOut();
}

void Form1Window::Text1_Change(const QString& text) {
  ++text1ChangeCount_;
  const bool cut = text1Limit_->TakeCut();
  controller_.Changed(Now(), View(text), cut);
  Show();
  if (pasting_) {
    const auto [from, to] = InsertedRange(View(before_), View(text));
    if (auto edit = controller_.Pasted(Now(), from, to)) {
      // After this change returns, as an edit of its own: one undo brings
      // back what was pasted.
      QTimer::singleShot(0, this, [this, edit = *edit] { React(EditOnly(edit)); });
    }
  }
}

void Form1Window::Show() {
  label1_->setText(ToQString(controller_.caption()));
  copyResult_->setEnabled(!controller_.result().empty());
  const QString note = ToQString(controller_.note());
  if (label1_->toolTip() != note) {
    const QString before = label1_->toolTip();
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
  const QString second = ToQString(controller_.secondLine());
  if (reason_->text() != second) {
    reason_->setText(second);
    reason_->setVisible(!second.isEmpty());
    LayOut();
  }
  ScheduleTick();
}

void Form1Window::React(const Reaction& reaction) {
  if (reaction.line) {
    text1_->setText(ToQString(*reaction.line));
  } else if (reaction.edit) {
    // An edit of the box's own, which its undo takes back.
    text1_->setSelection(static_cast<int>(reaction.edit->from),
                         static_cast<int>(reaction.edit->to - reaction.edit->from));
    text1_->insert(ToQString(reaction.edit->text));
  }
  if (reaction.selectAll) text1_->selectAll();
  if (reaction.copy) QGuiApplication::clipboard()->setText(ToQString(*reaction.copy));
  Show();
  // After the selection, which a screen reader reads out too: the answer is
  // the last thing heard.
  if (reaction.say) Announce(*reaction.say);
  if (reaction.showReference) ShowReference();
}

void Form1Window::ShowReference() {
  QDialog dialog(this);
  dialog.setWindowTitle(QStringLiteral("Pelmor notation"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* text = new QPlainTextEdit(QString::fromUtf8(Pelmor::kNotationReference), &dialog);
  text->setReadOnly(true);
  text->setAccessibleName(QStringLiteral("Notation"));
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const QFontMetrics metrics(text->font());
  text->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('x')) * 82, metrics.lineSpacing() * 24);
  // Read-only text still takes the keyboard, so a screen reader can read it line by line.
  text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(text);
  layout->addWidget(buttons);
  text->setFocus();
  dialog.exec();
  text1_->setFocus(Qt::OtherFocusReason);
}

bool Form1Window::announcementPending() const { return tickTimer_->isActive(); }

void Form1Window::ScheduleTick() {
  const auto due = controller_.due();
  if (!due) {
    tickTimer_->stop();
    return;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Now());
  tickTimer_->start(std::max(wait, std::chrono::milliseconds(0)));
}

void Form1Window::Tick() { React(controller_.Tick(Now())); }

void Form1Window::Announce(const std::u16string& text) {
  // Qt 6.4 has no announcement of its own, and Orca 43 cannot read the
  // description or name changes it sends (they carry the object, not the
  // text). A notification being shown it speaks, and lists in its
  // notification history.
  announcement_->hide();
  announcement_->setAccessibleName(ToQString(text));
  announcement_->show();
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  if (watched != text1_) return QWidget::eventFilter(watched, event);
  // A paste or a drop is handled here, inside a mark, so that the change it
  // makes (and only that one) is read as text from outside.
  auto asPaste = [this](auto&& handle) {
    before_ = text1_->text();
    pasting_ = true;
    handle();
    pasting_ = false;
    return true;
  };
  const bool middleClick = event->type() == QEvent::MouseButtonRelease &&
                           static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
  if (event->type() == QEvent::Drop || middleClick)
    return asPaste([&] { static_cast<QObject*>(text1_)->event(event); });
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->matches(QKeySequence::Paste)) return asPaste([this] { text1_->paste(); });
  if (key->matches(QKeySequence::Copy) && !text1_->hasSelectedText()) {
    React(controller_.Copy(Now()));
    return true;
  }
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (enter && modifiers == Qt::ControlModifier) {
    React(controller_.Fix(Now()));
    return true;
  }
  if (modifiers != Qt::NoModifier) return false;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: React(controller_.Enter(Now())); return true;
    case Qt::Key_Up: React(controller_.Older(Now())); return true;
    case Qt::Key_Down: React(controller_.Newer(Now())); return true;
    case Qt::Key_Escape:
      // Cleared as an edit of the box's own, so undo brings the line back.
      if (!text1_->text().isEmpty()) {
        text1_->selectAll();
        text1_->del();
      }
      return true;
    default: return false;
  }
}
