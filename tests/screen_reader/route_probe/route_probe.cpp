// route_probe.cpp - a box and a label like the calculator window's, which
// announces "a*b = product" half a second after typing stops, by the route
// named on the command line. Each announcement's time goes to the file
// named by ROUTE_PROBE_LOG, so a test can set it against what Orca played.
//
//   route_probe notification | alert-shown | alert-event | label-name |
//               label-value | box-description | box-name | tooltip
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>

namespace {

const char kRoleProperty[] = "probeRole";

// Widgets that claim a role of their choice (Notification, AlertMessage).
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

QString Answer(const QString& line) {
  const QStringList parts = line.split(QLatin1Char('*'));
  bool ok1 = false, ok2 = false;
  if (parts.size() == 2) {
    const long long product = parts[0].toLongLong(&ok1) * parts[1].toLongLong(&ok2);
    if (ok1 && ok2) return QString::number(product);
  }
  return QStringLiteral("no result");
}

void Log(const QString& route, const QString& text) {
  const QByteArray path = qgetenv("ROUTE_PROBE_LOG");
  if (path.isEmpty()) return;
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::Append | QIODevice::Text)) return;
  QTextStream(&file) << route << '\t' << text << '\t'
                     << QString::number(QDateTime::currentMSecsSinceEpoch() / 1000.0, 'f', 3) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString route = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("notification");
  QAccessible::installFactory(Factory);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Probe"));
  auto* layout = new QVBoxLayout(&window);
  auto* box = new QLineEdit(&window);
  box->setAccessibleName(QStringLiteral("Expression"));
  auto* label = new QLabel(QStringLiteral("Probe"), &window);
  layout->addWidget(box);
  layout->addWidget(label);
  // The hidden announcer, for the routes that show one.
  auto* announcer = new QWidget(&window);
  announcer->setGeometry(0, 0, 0, 0);
  announcer->hide();
  if (route == QLatin1String("notification")) announcer->setProperty(kRoleProperty, int(QAccessible::Notification));
  if (route == QLatin1String("alert-shown")) announcer->setProperty(kRoleProperty, int(QAccessible::AlertMessage));
  if (route == QLatin1String("alert-event")) label->setProperty(kRoleProperty, int(QAccessible::AlertMessage));

  auto* pause = new QTimer(&window);
  pause->setSingleShot(true);
  pause->setInterval(500);
  QObject::connect(box, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
  QObject::connect(pause, &QTimer::timeout, &window, [&] {
    const QString text = Answer(box->text());
    label->setText(text);
    Log(route, text);
    if (route == QLatin1String("notification") || route == QLatin1String("alert-shown")) {
      announcer->hide();
      announcer->setAccessibleName(text);
      announcer->show();
    } else if (route == QLatin1String("alert-event")) {
      QAccessibleEvent event(label, QAccessible::Alert);
      QAccessible::updateAccessibility(&event);
    } else if (route == QLatin1String("label-name")) {
      label->setAccessibleName(text);
    } else if (route == QLatin1String("label-value")) {
      QAccessibleValueChangeEvent event(label, text);
      QAccessible::updateAccessibility(&event);
    } else if (route == QLatin1String("box-description")) {
      box->setAccessibleDescription(text);
    } else if (route == QLatin1String("box-name")) {
      box->setAccessibleName(QStringLiteral("Expression ") + text);
    } else if (route == QLatin1String("tooltip")) {
      QToolTip::showText(label->mapToGlobal(QPoint(0, label->height())), text, label);
    }
  });

  window.resize(320, 80);
  window.show();
  box->setFocus();
  return app.exec();
}
