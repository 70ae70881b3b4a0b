// form1_window.cpp - builds the window and wires Text1's changes to Form1.
#include "form1_window.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QtMath>

#include <string_view>

#include "form1_layout.h"

namespace {

using namespace Form1Layout;

QRect ToPixels(const TwipRect& r, qreal dpi) {
  return QRect(Form1Window::TwipsToPixels(r.left, dpi), Form1Window::TwipsToPixels(r.top, dpi),
               Form1Window::TwipsToPixels(r.width, dpi), Form1Window::TwipsToPixels(r.height, dpi));
}

}  // namespace

int Form1Window::TwipsToPixels(int twips, qreal logicalDpi) {
  return qRound(twips * logicalDpi / kTwipsPerInch);
}

Form1Window::Form1Window(QWidget* parent)
    : QWidget(parent), text1_(new QLineEdit(this)), label1_(new QLabel(QStringLiteral("Label1"), this)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256})
    icon.addFile(QStringLiteral(":/pelmor/pelmor-%1.png").arg(size), QSize(size, size));
  setWindowIcon(icon);

  const qreal dpi = screen()->logicalDotsPerInch();
  resize(TwipsToPixels(kClientWidth, dpi), TwipsToPixels(kClientHeight, dpi));

  text1_->setObjectName(QStringLiteral("Text1"));
  text1_->setGeometry(ToPixels(kText1, dpi));

  label1_->setObjectName(QStringLiteral("Label1"));
  label1_->setGeometry(ToPixels(kLabel1, dpi));
  // Results are shown exactly as the engine writes them: never as markup.
  label1_->setTextFormat(Qt::PlainText);
  label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  // textChanged, not textEdited: undo and setText change the text too.
  // A direct connection, so the label is current when the edit returns.
  connect(text1_, &QLineEdit::textChanged, this, &Form1Window::Text1_Change, Qt::DirectConnection);

  // The banner shows from the first frame on.
  Text1_Change(text1_->text());
  text1_->setFocus();
}

void Form1Window::Text1_Change(const QString& text) {
  ++text1ChangeCount_;
  const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()),
                                 static_cast<size_t>(text.size()));
  label1_->setText(QString::fromStdU16String(form1_.Text1_Change(view)));
  // The reason for the banner is at hand without a change of layout: as the
  // tooltip, and for screen readers as the accessible description.
  const QString reason = QString::fromStdU16String(form1_.failureReason());
  if (label1_->toolTip() != reason) {
    label1_->setToolTip(reason);
    label1_->setAccessibleDescription(reason);
  }
}
