// form1_accessible.h - what a screen reader finds in the window beyond Qt's
// defaults: Label1 named "Result" with its shown text as its text, and the
// notification that speaks announcements.
#pragma once

class QLabel;
class QWidget;

namespace Form1Accessible {
// Gives `label` the name "Result" while its text stays readable as text.
void DescribeResult(QLabel* label);
// Makes `widget` a notification: each time it is shown, a screen reader
// speaks its accessible name.
void MakeNotification(QWidget* widget);
}  // namespace Form1Accessible
