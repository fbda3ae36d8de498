#pragma once
// The report designer: a template file's text (report-templates.md) in an
// editor, laid out through the report engine on "Podgląd", written back on
// "Zapisz". A template delivered with the program is not changed: it is
// saved, after a question, as a copy in the user's Reports folder, which the
// folder rules search before the delivered templates.
//
// It opens while a print loads its template when the user holds Ctrl in
// administrator mode, or Ctrl+Shift+Alt otherwise (ReportDesignerRequested).

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPlainTextEdit;
class TReport;

// Whether the keys held ask for the designer.
bool ReportDesignerRequested(Qt::KeyboardModifiers Held, bool Administrator);

class TReportDesigner : public QDialog {
    Q_OBJECT
public:
    // Reads the file (a delivered template from the program's resources); a
    // file that cannot be read is said in the window and the editor is empty.
    explicit TReportDesigner(const QString &Path, QWidget *Parent = nullptr);

    // The file the template is read from, after a save the file written.
    const QString &Path() const { return m_path; }
    QString Text() const;
    bool Modified() const;
    // Whether the template was saved at least once.
    bool Saved() const { return m_saved; }

    // Fills the preview's report before it is laid out (datasets, variables,
    // the print's answers); without it the template alone is laid out.
    std::function<void(TReport &)> PrepareData;
    // Runs the preview window (tests put their own; by default exec()).
    std::function<void(QDialog &)> ExecPreview;

    // Lays the edited text out and shows the pages; a fault is said in the
    // window with its line (the cursor goes there) and answers false.
    bool Preview();
    // Writes the text; false when nothing was written (refused or failed).
    bool Save();

protected:
    // "Zamknij", Esc and the window's close ask first when the text was changed.
    void reject() override;
    void changeEvent(QEvent *Event) override;

private:
    // Whether the window may close: no changes, or the user let them go or saved them.
    bool mayClose();
    void showFault(const QString &Text);
    void loadFile();
    void fitEditorFont();
    QString m_path;
    bool m_saved = false;
    QPlainTextEdit *m_editor = nullptr;
    QLabel *m_status = nullptr;
};
