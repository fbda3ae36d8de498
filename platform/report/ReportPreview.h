#pragma once
// The preview of a prepared report: the pages as they will print, with the
// window's buttons to print them (the system's print dialog) and to page
// and zoom. Modal; the window is made and freed here.

#include <QString>
#include <functional>

class QDialog;
class QWidget;
class TReport;
struct TPreparedObject;
class QPoint;

// Runs the preview over the report's prepared pages; Exec runs the window
// (tests put their own; by default exec()). A right click on a text of a
// page calls OnTextRightClick with the text's object and the click's place
// on the screen (other clicks go on to the preview). False when the report
// has no pages.
bool ShowReportPreview(const TReport &Report, QWidget *Parent, const QString &Title,
                       const std::function<void(QDialog &)> &Exec = {},
                       const std::function<void(const TPreparedObject &, const QPoint &)> &OnTextRightClick = {});
