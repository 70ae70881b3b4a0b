// form1_window_test.cpp - the Qt window as a user meets it: start-up state,
// typing key by key, and every kind of edit, each checked for its text, its
// label and the number of times the Change handler ran.
#include <QAction>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>

#include "form1_window.h"
#include "product_info.h"

namespace {

const QString kBanner = QString::fromUtf16(Pelmor::kBanner);

// What the shared core shows for `text`, asked directly: the window must add
// nothing to it and drop nothing from it.
QString CoreCaption(const QString& text) {
  Controller core;
  core.Changed(Controller::Time{}, std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                        static_cast<size_t>(text.size())));
  const std::u16string_view caption = core.caption();
  return QString::fromUtf16(caption.data(), static_cast<qsizetype>(caption.size()));
}

}  // namespace

class Form1WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startUpState();
  void layoutAtScreenDpi();
  void typingKeyByKey_data();
  void typingKeyByKey();
  void edits_data();
  void edits();
  void copyResultFromLabel1();
  void historyWalk();
  void reasonWhileTheBannerShows();
  void announcementsTimerOnlyWhilePending();
  void aPasteCutToTheLimitSaysSo();
  void anOpenTooltipFollowsTheText();
  void f1ShowsTheReasonAtTheLabel();
  void copyResultGivesTheFocusBackToText1();
  void fixedSize();
  void largeFontsFit();
  void keysPeopleExpect();
  void helpOnAnEmptyLineOpensTheReference();
};

void Form1WindowTest::startUpState() {
  Form1Window form1;

  // Before the window is shown, the handler has already run once on "".
  QVERIFY(!form1.isVisible());
  QCOMPARE(form1.text1ChangeCount(), 1);
  QCOMPARE(form1.Text1()->text(), QString());
  QCOMPARE(form1.Label1()->text(), kBanner);
  QCOMPARE(form1.windowTitle(), QStringLiteral("Pelmor"));
  QCOMPARE(form1.objectName(), QStringLiteral("Form1"));
  QVERIFY(!form1.windowIcon().isNull());
  QVERIFY(form1.windowIcon().availableSizes().contains(QSize(16, 16)));
  QVERIFY(form1.windowIcon().availableSizes().contains(QSize(32, 32)));

  // Nothing in the window but the text box and the label, the reason line
  // (hidden while there is nothing to say), and the announcement for screen
  // readers, which is never drawn.
  const auto children = form1.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QCOMPARE(children.size(), 4);
  QVERIFY(children.contains(form1.Text1()));
  QVERIFY(children.contains(form1.Label1()));
  QVERIFY(children.contains(form1.reasonLabel()));
  QVERIFY(children.contains(form1.announcement()));
  QVERIFY(form1.reasonLabel()->isHidden());
  QVERIFY(form1.announcement()->isHidden());
  QVERIFY(form1.announcement()->geometry().isEmpty());
  QCOMPARE(form1.Text1()->objectName(), QStringLiteral("Text1"));
  QCOMPARE(form1.Label1()->objectName(), QStringLiteral("Label1"));

  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));
  form1.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form1));
  QCOMPARE(QApplication::focusWidget(), form1.Text1());
  // Showing the window is no change of the text.
  QCOMPARE(form1.text1ChangeCount(), 1);
  QCOMPARE(form1.Label1()->text(), kBanner);
}

void Form1WindowTest::layoutAtScreenDpi() {
  Form1Window form1;
  const qreal dpi = form1.screen()->logicalDotsPerInch();
  qInfo() << "logical dpi" << dpi << "device pixel ratio" << form1.devicePixelRatioF();
  // CTest runs this again on screens of other DPIs and says what to expect.
  if (qEnvironmentVariableIsSet("PELMOR_TEST_LOGICAL_DPI"))
    QCOMPARE(dpi, qreal(qEnvironmentVariableIntValue("PELMOR_TEST_LOGICAL_DPI")));

  // The pixel layout for each logical DPI this test is run at.
  struct Layout {
    qreal dpi;
    QSize client;
    QRect text1, label1;
  };
  const Layout layouts[] = {
      {96, {312, 47}, {8, 8, 297, 19}, {8, 32, 297, 17}},
      {120, {390, 59}, {10, 10, 371, 24}, {10, 40, 371, 21}},
      {144, {468, 71}, {12, 12, 446, 29}, {12, 48, 446, 26}},
  };
  const Layout* expected = nullptr;
  for (const Layout& layout : layouts)
    if (layout.dpi == dpi) expected = &layout;
  if (expected == nullptr) QFAIL(qPrintable(QStringLiteral("no expected layout for %1 dpi").arg(dpi)));

  QCOMPARE(form1.size(), expected->client);
  QCOMPARE(form1.Text1()->geometry(), expected->text1);
  QCOMPARE(form1.Label1()->geometry(), expected->label1);

  // The label keeps its height and is cut off at the bottom edge, also once shown.
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));
  QCOMPARE(form1.size(), expected->client);
  QCOMPARE(form1.Label1()->geometry(), expected->label1);
  QVERIFY(form1.Label1()->geometry().bottom() >= form1.height());
}

void Form1WindowTest::typingKeyByKey_data() {
  QTest::addColumn<QString>("keys");
  // The label after each key; an empty entry stands for the banner.
  QTest::addColumn<QStringList>("labels");

  QTest::newRow("power of a group")
      << "2*(3+4)^2" << QStringList{"2", "", "", "", "", "", "14", "", "98"};
  // A lone hexadecimal literal shows as the engine writes it, "&"s and all.
  QTest::newRow("hexadecimal")
      << "&hff+1" << QStringList{"", "", "&hf&", "&hff&", "", "256"};
  QTest::newRow("exponent form")
      << "1e20" << QStringList{"1", "", "", "1E+20"};
}

void Form1WindowTest::typingKeyByKey() {
  QFETCH(QString, keys);
  QFETCH(QStringList, labels);
  QCOMPARE(labels.size(), keys.size());

  Form1Window form1;
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));

  for (qsizetype i = 0; i < keys.size(); ++i) {
    QTest::keyClick(form1.Text1(), keys.at(i).toLatin1());
    const QString typed = keys.left(i + 1);
    const QString expected = labels.at(i).isEmpty() ? kBanner : labels.at(i);
    QCOMPARE(form1.Text1()->text(), typed);
    QCOMPARE(form1.Label1()->text(), expected);
    QCOMPARE(form1.Label1()->text(), CoreCaption(typed));
    QCOMPARE(form1.text1ChangeCount(), 1 + int(i) + 1);
  }
}

void Form1WindowTest::edits_data() {
  QTest::addColumn<QString>("start");        // set before the edit
  QTest::addColumn<int>("selectFrom");       // cursor, or selection start
  QTest::addColumn<int>("selectLength");     // 0: just a cursor
  QTest::addColumn<QString>("clipboard");
  QTest::addColumn<QStringList>("keys");     // QKeySequence texts, in order
  QTest::addColumn<QString>("setTextTo");    // applied after the keys, unless null
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("label");        // empty: the banner
  QTest::addColumn<int>("calls");            // handler runs during the edit
  QTest::addColumn<QString>("clipboardAfter");

  const QString none;
  // clang-format off
  QTest::newRow("backspace")            << "1+23" << 4 << 0 << ""   << QStringList{"Backspace"} << none << "1+2" << "3"  << 1 << "";
  QTest::newRow("backspace on empty")   << ""     << 0 << 0 << ""   << QStringList{"Backspace"} << none << ""    << ""   << 0 << "";
  QTest::newRow("delete")               << "11+2" << 0 << 0 << ""   << QStringList{"Del"}       << none << "1+2" << "3"  << 1 << "";
  QTest::newRow("delete last to banner")<< "7"    << 0 << 0 << ""   << QStringList{"Del"}       << none << ""    << ""   << 1 << "";
  QTest::newRow("paste")                << "1"    << 1 << 0 << "+2" << QStringList{"Ctrl+V"}    << none << "1+2" << "3"  << 1 << "+2";
  QTest::newRow("cut")                  << "1+2+" << 3 << 1 << ""   << QStringList{"Ctrl+X"}    << none << "1+2" << "3"  << 1 << "+";
  QTest::newRow("paste over selection") << "1+9"  << 2 << 1 << "2"  << QStringList{"Ctrl+V"}    << none << "1+2" << "3"  << 1 << "2";
  QTest::newRow("type over selection")  << "1+95" << 2 << 2 << ""   << QStringList{"2"}         << none << "1+2" << "3"  << 1 << "";
  QTest::newRow("select all, delete")   << "1+2"  << 0 << 0 << ""   << QStringList{"Ctrl+A", "Del"} << none << "" << "" << 1 << "";
  QTest::newRow("undo a backspace")     << "1+2"  << 3 << 0 << ""   << QStringList{"Backspace", "Ctrl+Z"} << none << "1+2" << "3" << 2 << "";
  QTest::newRow("undo a paste")         << "1"    << 1 << 0 << "+"  << QStringList{"Ctrl+V", "Ctrl+Z"} << none << "1" << "1" << 2 << "+";
  QTest::newRow("setText")              << "1+2"  << 3 << 0 << ""   << QStringList{}            << "2*(3+4)^2" << "2*(3+4)^2" << "98" << 1 << "";
  QTest::newRow("setText to the same")  << "1+2"  << 3 << 0 << ""   << QStringList{}            << "1+2" << "1+2" << "3" << 0 << "";
  QTest::newRow("setText empty")        << "1+2"  << 3 << 0 << ""   << QStringList{}            << "" << "" << "" << 1 << "";
  // Ctrl+C: the selection when there is one, else the result, else nothing.
  QTest::newRow("copy the result")      << "2*(3+4)^2" << 4 << 0 << "old" << QStringList{"Ctrl+C"} << none << "2*(3+4)^2" << "98" << 0 << "98";
  QTest::newRow("copy with the banner") << "2*(3+4)^" << 8 << 0 << "old" << QStringList{"Ctrl+C"} << none << "2*(3+4)^" << "" << 0 << "old";
  QTest::newRow("copy a selection")     << "12+3" << 0 << 2 << "old" << QStringList{"Ctrl+C"}  << none << "12+3" << "15" << 0 << "12";
  // The copy pastes back: the label keeps the engine's form, the clipboard gets one the calculator reads.
  QTest::newRow("copy a large result, paste it back") << "fac(20)" << 7 << 0 << "old" << QStringList{"Ctrl+C", "Ctrl+A", "Ctrl+V"} << none << "2.43290200817664e18" << "2.43290200817664E+18" << 1 << "2.43290200817664e18";
  // clang-format on
}

void Form1WindowTest::edits() {
  QFETCH(QString, start);
  QFETCH(int, selectFrom);
  QFETCH(int, selectLength);
  QFETCH(QString, clipboard);
  QFETCH(QStringList, keys);
  QFETCH(QString, setTextTo);
  QFETCH(QString, text);
  QFETCH(QString, label);
  QFETCH(int, calls);
  QFETCH(QString, clipboardAfter);

  Form1Window form1;
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));
  QLineEdit* text1 = form1.Text1();
  text1->setText(start);
  if (selectLength > 0)
    text1->setSelection(selectFrom, selectLength);
  else
    text1->setCursorPosition(selectFrom);
  QApplication::clipboard()->setText(clipboard);
  const int before = form1.text1ChangeCount();

  for (const QString& key : keys) {
    const QKeySequence sequence(key);
    QVERIFY2(!sequence.isEmpty(), qPrintable(key));
    QTest::keySequence(text1, sequence);
  }
  if (!setTextTo.isNull()) text1->setText(setTextTo);

  QCOMPARE(text1->text(), text);
  QCOMPARE(form1.Label1()->text(), label.isEmpty() ? kBanner : label);
  QCOMPARE(form1.Label1()->text(), CoreCaption(text));
  QCOMPARE(form1.text1ChangeCount() - before, calls);
  QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
}

void Form1WindowTest::copyResultFromLabel1() {
  Form1Window form1;
  QVERIFY(form1.Label1()->textInteractionFlags() & Qt::TextSelectableByMouse);
  QCOMPARE(form1.Label1()->contextMenuPolicy(), Qt::ActionsContextMenu);
  QVERIFY(form1.Label1()->actions().contains(form1.copyResultAction()));
  QCOMPARE(form1.copyResultAction()->text(), QStringLiteral("Copy result"));

  QApplication::clipboard()->setText(QStringLiteral("old"));
  QVERIFY(!form1.copyResultAction()->isEnabled());  // the banner shows
  form1.Text1()->setText(QStringLiteral("max(2,7,5)"));
  QVERIFY(form1.copyResultAction()->isEnabled());
  form1.copyResultAction()->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("7"));
  form1.Text1()->setText(QStringLiteral("1e15*100000"));
  form1.copyResultAction()->trigger();
  QCOMPARE(form1.Label1()->text(), QStringLiteral("1E+20"));
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("1e20"));
}

void Form1WindowTest::historyWalk() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  auto file = [&] {
    HistoryFile f;
    f.path = (dir.path() + QStringLiteral("/pelmor/history")).toStdString();
    return f;
  };
  {
    Form1Window form1;
    form1.UseHistoryFile(file());
    QLineEdit* text1 = form1.Text1();
    QTest::keyClicks(text1, QStringLiteral("1+2"));
    QTest::keyClick(text1, Qt::Key_Return);
    // Recorded and all selected, the result still in view.
    QCOMPARE(text1->selectedText(), QStringLiteral("1+2"));
    QCOMPARE(form1.Label1()->text(), QStringLiteral("3"));
    QTest::keyClicks(text1, QStringLiteral("7*6"));  // replaces the selection
    QCOMPARE(text1->text(), QStringLiteral("7*6"));
    QTest::keyClick(text1, Qt::Key_Enter);
    QTest::keyClick(text1, Qt::Key_Up);  // past the line still shown
    QCOMPARE(text1->text(), QStringLiteral("1+2"));
    QCOMPARE(form1.Label1()->text(), QStringLiteral("3"));
    QTest::keyClick(text1, Qt::Key_Down);
    QCOMPARE(text1->text(), QStringLiteral("7*6"));
    QCOMPARE(form1.Label1()->text(), QStringLiteral("42"));
  }
  // Started again: the lines are back.
  Form1Window form1;
  form1.UseHistoryFile(file());
  QLineEdit* text1 = form1.Text1();
  QTest::keyClicks(text1, QStringLiteral("9"));
  QTest::keyClick(text1, Qt::Key_Up);
  QCOMPARE(text1->text(), QStringLiteral("7*6"));
  QTest::keyClick(text1, Qt::Key_Up);
  QCOMPARE(text1->text(), QStringLiteral("1+2"));
  QTest::keyClick(text1, Qt::Key_Up);  // the oldest: stays
  QCOMPARE(text1->text(), QStringLiteral("1+2"));
  QTest::keyClicks(text1, QStringLiteral("0"));  // an edit changes no entry
  QTest::keyClick(text1, Qt::Key_Down);
  QCOMPARE(text1->text(), QStringLiteral("7*6"));
  QTest::keyClick(text1, Qt::Key_Down);
  QCOMPARE(text1->text(), QStringLiteral("9"));  // what was being typed
  QCOMPARE(form1.Label1()->text(), QStringLiteral("9"));
}

// While the banner stands for a text that cannot be evaluated, Label1's
// tooltip and accessible description say why; the caption and the layout
// stay as they are, and the reason goes when the text evaluates again.
void Form1WindowTest::reasonWhileTheBannerShows() {
  Form1Window form1;
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));
  QLabel* label = form1.Label1();
  const QRect layout = label->geometry();

  auto expectReason = [&](const QString& reason) {
    QCOMPARE(label->toolTip(), reason);
    QCOMPARE(label->accessibleDescription(), reason);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    QVERIFY(accessible != nullptr);
    // Named by what it shows, so a screen reader's review reads the result.
    QCOMPARE(accessible->text(QAccessible::Name), label->text());
    QCOMPARE(accessible->text(QAccessible::Description), reason.isEmpty() ? QStringLiteral("Result") : reason);
    QCOMPARE(label->geometry(), layout);
  };
  // The empty text at start-up: the banner is the resting state, no reason.
  expectReason(QString());

  const struct {
    const char* text;
    const char* label;  // empty: the banner
    const char* reason;
  } steps[] = {
      {"1.50+2", "", "1.50 is not a number as the calculator writes it: write 1.5 (column 1). Press Ctrl+Enter to write 1.5."},
      {"1.5+2", "3.5", ""},
      {"2*(3+4", "", "( has no matching ) (column 3)"},
      {"log(-1)", "", "log(-1): log takes a number above 0 (column 1)"},
      {"log(1)", "0", ""},
      {"", "", ""},
  };
  for (const auto& step : steps) {
    form1.Text1()->setText(QString::fromLatin1(step.text));
    QCOMPARE(label->text(), *step.label ? QString::fromLatin1(step.label) : kBanner);
    expectReason(QString::fromLatin1(step.reason));
  }

  // Key by key: the reason follows every keystroke.
  form1.Text1()->clear();
  QTest::keyClicks(form1.Text1(), QStringLiteral("2*"));
  expectReason(QStringLiteral("a number is missing after * (column 2)"));
  QTest::keyClick(form1.Text1(), '3');
  QCOMPARE(label->text(), QStringLiteral("6"));
  expectReason(QString());

  // Hovering the label shows the reason as a tooltip.
  form1.Text1()->setText(QStringLiteral("abc"));
  const QPoint inside = label->rect().center();
  QHelpEvent hover(QEvent::ToolTip, inside, label->mapToGlobal(inside));
  QApplication::sendEvent(label, &hover);
  QTRY_COMPARE(QToolTip::text(), QStringLiteral("abc is not a number (column 1)"));
}

namespace {

const QString kCutNote = QStringLiteral("The text was cut to 32,767 characters, the most the line holds.");

// The window shown and active, so that its shortcuts and focus work.
bool ShowActive(Form1Window& form1) {
  form1.show();
  form1.activateWindow();
  return QTest::qWaitForWindowActive(&form1);
}

}  // namespace

void Form1WindowTest::aPasteCutToTheLimitSaysSo() {
  // (what was pasted, where, the text kept, the label)
  const QString ones = QStringLiteral("1") + QStringLiteral("+1").repeated(16500);  // 33,001 characters
  struct Case {
    QString start;
    int cursor;
    QString kept;
    QString label;
  };
  const Case cases[] = {
      {QString(), 0, ones.left(32767), QStringLiteral("16384")},
      // In the middle: the end of what was pasted goes, the text after it stays.
      {QStringLiteral("()"), 1, QStringLiteral("(") + ones.left(32765) + QStringLiteral(")"),
       QStringLiteral("16383")},
  };
  for (const Case& c : cases) {
    Form1Window form1;
    QVERIFY(ShowActive(form1));
    form1.Text1()->setText(c.start);
    form1.Text1()->setCursorPosition(c.cursor);
    QApplication::clipboard()->setText(ones);
    const int before = form1.text1ChangeCount();
    QTest::keySequence(form1.Text1(), QKeySequence::Paste);
    QCOMPARE(form1.Text1()->text().size(), 32767);
    QCOMPARE(form1.Text1()->text(), c.kept);
    QCOMPARE(form1.Label1()->text(), c.label);
    QCOMPARE(form1.Label1()->toolTip(), kCutNote);
    QCOMPARE(form1.Label1()->accessibleDescription(), kCutNote);
    QVERIFY(form1.text1ChangeCount() > before);
    // The next edit is no cut: the note goes with it.
    QTest::keyClick(form1.Text1(), Qt::Key_Backspace);
    QVERIFY(!form1.Label1()->toolTip().contains(QStringLiteral("cut")));
    QVERIFY(!form1.Label1()->accessibleDescription().contains(QStringLiteral("cut")));
  }
  // A cut that leaves a text without a result says both.
  Form1Window form1;
  QVERIFY(ShowActive(form1));
  QApplication::clipboard()->setText(QStringLiteral("(") + ones);
  QTest::keySequence(form1.Text1(), QKeySequence::Paste);
  QCOMPARE(form1.Label1()->text(), kBanner);
  QVERIFY(form1.Label1()->toolTip().startsWith(kCutNote + QStringLiteral(" ( has no matching )")));
}

void Form1WindowTest::anOpenTooltipFollowsTheText() {
  Form1Window form1;
  QVERIFY(ShowActive(form1));
  QLabel* label = form1.Label1();
  form1.Text1()->setText(QStringLiteral("1.50+2"));
  const QPoint inside = label->rect().center();
  QHelpEvent hover(QEvent::ToolTip, inside, label->mapToGlobal(inside));
  QApplication::sendEvent(label, &hover);
  QTRY_VERIFY(QToolTip::isVisible());
  QCOMPARE(QToolTip::text(), label->toolTip());
  // Edited while it is open: it shows the new text's reason, never the old one.
  form1.Text1()->setText(QStringLiteral("(1+2"));
  QTRY_COMPARE(QToolTip::text(), QStringLiteral("( has no matching ) (column 1)"));
  QVERIFY(QToolTip::isVisible());
  // A result: nothing to explain, so it goes.
  form1.Text1()->setText(QStringLiteral("(1+2)"));
  QTRY_VERIFY(!QToolTip::isVisible());
}

void Form1WindowTest::f1ShowsTheReasonAtTheLabel() {
  Form1Window form1;
  QVERIFY(ShowActive(form1));
  const QString reason = QStringLiteral(
      "1.50 is not a number as the calculator writes it: write 1.5 (column 1). Press Ctrl+Enter to write 1.5.");
  for (const QKeyCombination key : {QKeyCombination(Qt::Key_F1), QKeyCombination(Qt::SHIFT, Qt::Key_F1)}) {
    form1.Text1()->setText(QString());
    form1.Text1()->setText(QStringLiteral("1.50+2"));
    QVERIFY(form1.reasonLabel()->isHidden());  // typing: not yet in view
    QTest::keyClick(form1.Text1(), key.key(), key.keyboardModifiers());
    // Asked for: in view and said at once, without waiting for the pause.
    QVERIFY(form1.reasonLabel()->isVisible());
    QCOMPARE(form1.reasonLabel()->text(), reason);
    QCOMPARE(form1.announcement()->accessibleName(), reason);
    QCOMPARE(QApplication::focusWidget(), form1.Text1());  // typing goes on
  }
  // With a result, F1 says the result again.
  form1.Text1()->setText(QStringLiteral("1.5+2"));
  QTest::keyClick(form1.Text1(), Qt::Key_F1);
  QCOMPARE(form1.announcement()->accessibleName(), QStringLiteral("3.5"));
  QVERIFY(form1.reasonLabel()->isHidden());
}

void Form1WindowTest::copyResultGivesTheFocusBackToText1() {
  Form1Window form1;
  QVERIFY(ShowActive(form1));
  form1.Text1()->setText(QStringLiteral("6*7"));
  // The context menu is the label's: it has the focus while the menu is used.
  form1.Label1()->setFocus(Qt::MouseFocusReason);
  QCOMPARE(QApplication::focusWidget(), form1.Label1());
  form1.copyResultAction()->trigger();
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("42"));
  QCOMPARE(QApplication::focusWidget(), form1.Text1());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("+1"));
  QCOMPARE(form1.Label1()->text(), QStringLiteral("43"));
}

void Form1WindowTest::fixedSize() {
  Form1Window form1;
  const QSize normal = form1.size();
  QCOMPARE(form1.minimumSize(), normal);
  QCOMPARE(form1.maximumSize(), normal);
  QVERIFY(ShowActive(form1));
  const QRect text1 = form1.Text1()->geometry(), label1 = form1.Label1()->geometry();
  for (const QSize asked : {normal * 2, normal / 2}) {
    form1.resize(asked);
    QCOMPARE(form1.size(), normal);
    QCOMPARE(form1.Text1()->geometry(), text1);
    QCOMPARE(form1.Label1()->geometry(), label1);
  }
}

// A larger application font grows the controls and the window instead of
// clipping the line or the result.
void Form1WindowTest::largeFontsFit() {
  const QFont original = QApplication::font();
  for (const int points : {12, 16, 20}) {
    QFont font = original;
    font.setPointSize(points);
    QApplication::setFont(font);
    Form1Window form1;
    QVERIFY(ShowActive(form1));
    const QFontMetrics metrics(form1.font());
    for (const QString& text : {QStringLiteral("-2.22044604925031E-308"), kBanner}) {
      form1.Text1()->setText(text == kBanner ? QString() : QStringLiteral("-2.22044604925031e-308"));
      QCOMPARE(form1.Label1()->text(), text);
      QVERIFY2(form1.Label1()->width() >= metrics.horizontalAdvance(text),
               qPrintable(QStringLiteral("%1 pt: %2 is clipped").arg(points).arg(text)));
    }
    QVERIFY(form1.Text1()->height() >= metrics.height());
    QVERIFY(form1.Label1()->height() >= metrics.height());
    // Whole inside the window, the reason line too once it shows.
    form1.Text1()->setText(QStringLiteral("1.50+2"));
    QTest::keyClick(form1.Text1(), Qt::Key_F1);
    QVERIFY(form1.reasonLabel()->isVisible());
    for (QWidget* w : {static_cast<QWidget*>(form1.Text1()), static_cast<QWidget*>(form1.Label1()),
                       static_cast<QWidget*>(form1.reasonLabel())})
      QVERIFY2(form1.rect().contains(w->geometry()), qPrintable(QStringLiteral("%1 pt: %2 outside the window")
                                                                    .arg(points).arg(w->objectName())));
    QVERIFY(form1.reasonLabel()->height() >= form1.reasonLabel()->heightForWidth(form1.reasonLabel()->width()));
  }
  QApplication::setFont(original);
}

// Esc clears (undoably), Ctrl+Enter applies the fix the reason names, a
// pasted number is read into the notation with one undo back to what was
// pasted, a click in the label leaves the keys with the line, Ctrl+Q closes.
void Form1WindowTest::keysPeopleExpect() {
  Form1Window form1;
  QVERIFY(ShowActive(form1));
  QLineEdit* text1 = form1.Text1();
  QTest::keyClicks(text1, QStringLiteral("6*7"));
  QTest::keyClick(text1, Qt::Key_Escape);
  QCOMPARE(text1->text(), QString());
  QCOMPARE(form1.Label1()->text(), kBanner);
  QTest::keySequence(text1, QKeySequence::Undo);
  QCOMPARE(text1->text(), QStringLiteral("6*7"));

  text1->setText(QStringLiteral("1.50+2"));
  QTest::keyClick(text1, Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(text1->text(), QStringLiteral("1.5+2"));
  QCOMPARE(form1.Label1()->text(), QStringLiteral("3.5"));
  QTest::keySequence(text1, QKeySequence::Undo);
  QCOMPARE(text1->text(), QStringLiteral("1.50+2"));

  text1->clear();
  QApplication::clipboard()->setText(QStringLiteral("19.90*3"));
  QTest::keySequence(text1, QKeySequence::Paste);
  QTRY_COMPARE(text1->text(), QStringLiteral("19.9*3"));
  QCOMPARE(form1.Label1()->text(), QStringLiteral("59.7"));
  QTest::keySequence(text1, QKeySequence::Undo);
  QCOMPARE(text1->text(), QStringLiteral("19.90*3"));
  // Typed, the same text stays as typed.
  text1->clear();
  QTest::keyClicks(text1, QStringLiteral("10.00"));
  QTest::qWait(50);
  QCOMPARE(text1->text(), QStringLiteral("10.00"));

  text1->setText(QStringLiteral("6*7"));
  QTest::mouseClick(form1.Label1(), Qt::LeftButton, {}, form1.Label1()->rect().center());
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("+1"));
  QCOMPARE(text1->text(), QStringLiteral("6*7+1"));
  QCOMPARE(form1.Label1()->text(), QStringLiteral("43"));

  QTest::keyClick(text1, Qt::Key_Q, Qt::ControlModifier);
  QTRY_VERIFY(!form1.isVisible());
}

void Form1WindowTest::helpOnAnEmptyLineOpensTheReference() {
  Form1Window form1;
  QVERIFY(ShowActive(form1));
  QString shown;
  QTimer::singleShot(100, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    if (auto* text = dialog->findChild<QPlainTextEdit*>()) shown = text->toPlainText();
    dialog->reject();
  });
  QTest::keyClick(form1.Text1(), Qt::Key_F1);
  QVERIFY(shown.contains(QStringLiteral("Operators")));
  QVERIFY(shown.contains(QStringLiteral("fac(n)")));
  QCOMPARE(form1.focusWidget(), form1.Text1());  // typing goes on in the line
}

QTEST_MAIN(Form1WindowTest)
// The announcement rule itself is the session core's (controller_test.cpp),
// and what a screen reader hears is check-announcements'; here: the window
// runs a timer only while something waits to be announced, and announces
// the result shown.
void Form1WindowTest::announcementsTimerOnlyWhilePending() {
  Form1Window form1;
  form1.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form1));
  QVERIFY(!form1.announcementPending());

  QTest::keyClicks(form1.Text1(), QStringLiteral("6*7"));
  QVERIFY(form1.announcementPending());
  QTRY_VERIFY_WITH_TIMEOUT(!form1.announcementPending(), 3000);
  QCOMPARE(form1.announcement()->accessibleName(), QStringLiteral("42"));
  QVERIFY(form1.announcement()->isVisible());
  QVERIFY(form1.announcement()->geometry().isEmpty());

  // Cannot be evaluated: after the pause the reason comes into view, and
  // nothing is said until Enter.
  QTest::keyClicks(form1.Text1(), QStringLiteral("+"));
  QVERIFY(form1.reasonLabel()->isHidden());
  QTRY_VERIFY_WITH_TIMEOUT(!form1.announcementPending(), 3000);
  QVERIFY(form1.reasonLabel()->isVisible());
  QCOMPARE(form1.reasonLabel()->text(), form1.Label1()->accessibleDescription());
  QCOMPARE(form1.announcement()->accessibleName(), QStringLiteral("42"));
  QTest::keyClick(form1.Text1(), Qt::Key_Return);
  QVERIFY(!form1.announcementPending());
  QCOMPARE(form1.announcement()->accessibleName(), form1.Label1()->accessibleDescription());
  QVERIFY(!form1.Label1()->accessibleDescription().isEmpty());
}

#include "form1_window_test.moc"
