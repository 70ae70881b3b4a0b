// form1_accessible.h - what a screen reader finds in the window beyond Qt's
// defaults: Label1 named and read as the text it shows, and the
// notification that speaks announcements.
#pragma once

class QLabel;
class QWidget;

namespace Form1Accessible {
// Makes `label` read as the result it shows, by name and as text.
void DescribeResult(QLabel* label);
// Makes the top-level `widget` a window (a frame) to screen readers.
void MakeApplicationWindow(QWidget* widget);
// Makes `widget` a notification: each time it is shown, a screen reader
// speaks its accessible name.
void MakeNotification(QWidget* widget);
}  // namespace Form1Accessible
