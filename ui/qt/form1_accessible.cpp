// form1_accessible.cpp - Label1 and the announcement as assistive
// technology sees them, through Qt's accessibility factories.
#include "form1_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>

namespace {

const char kResultProperty[] = "pelmorResult";
const char kNotificationProperty[] = "pelmorNotification";
const char kApplicationWindowProperty[] = "pelmorApplicationWindow";

// Label1: a label whose name and text are the result or banner it shows, read through the text interface as a screen reader reads any
// label's text. Read-only: no selection or caret to offer.
class ResultAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ResultAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  // Named by what it shows, so flat review and where-am-I read the result
  // itself; what it is goes in the description.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value || t == QAccessible::Name) return Shown();
    if (t == QAccessible::Description) {
      const QString why = widget()->accessibleDescription();
      return why.isEmpty() ? QStringLiteral("Result") : why;
    }
    return QAccessibleWidget::text(t);
  }

  QString text(int startOffset, int endOffset) const override {
    return Shown().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(Shown().size()); }
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  QString Shown() const { return static_cast<QLabel*>(widget())->text(); }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  if (object->property(kResultProperty).toBool()) return new ResultAccessible(static_cast<QLabel*>(object));
  if (object->property(kNotificationProperty).toBool())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  // A top-level widget is a "filler" to screen readers; the calculator is a window.
  if (object->property(kApplicationWindowProperty).toBool())
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  return nullptr;
}

void InstallFactory() {
  static const bool installed = (QAccessible::installFactory(Factory), true);
  (void)installed;
}

}  // namespace

namespace Form1Accessible {

void DescribeResult(QLabel* label) {
  InstallFactory();
  label->setProperty(kResultProperty, true);
  // Setting a label's text makes Qt's own interface for it while a screen
  // reader listens; it goes, so the next question is answered by ours.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
  if (made && !dynamic_cast<ResultAccessible*>(made))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void MakeApplicationWindow(QWidget* widget) {
  InstallFactory();
  widget->setProperty(kApplicationWindowProperty, true);
}

void MakeNotification(QWidget* widget) {
  InstallFactory();
  widget->setProperty(kNotificationProperty, true);
}

}  // namespace Form1Accessible
