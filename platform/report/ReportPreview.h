#pragma once
// The preview of a prepared report: the pages as they will print, with the
// window's buttons to print them (the system's print dialog) and to page
// and zoom. Modal; the window is made and freed here.

#include <QString>
#include <functional>

class QDialog;
class QWidget;
class TReport;

// Runs the preview over the report's prepared pages; Exec runs the window
// (tests put their own; by default exec()). False when the report has no
// pages.
bool ShowReportPreview(const TReport &Report, QWidget *Parent, const QString &Title,
                       const std::function<void(QDialog &)> &Exec = {});
