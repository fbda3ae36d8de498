#pragma once
// TEZeltoUwagi ("Edycja uwag"): the two remarks of a document or order
// position in two memos, with commands that insert a counterparty, a goods
// item or the current time at the caret and load or save the active memo
// from or to a text file. The second memo's box shows only with the
// setting "Edycja uwagi2 przy pozycjach dokumentu"; its text is handed back
// unchanged either way.

#include "ui/Form.h"

class QAction;
class QGroupBox;
class QPlainTextEdit;
class TButton;

class TEZeltoUwagi : public TDialogForm {
    Q_OBJECT
public:
    static inline const QString Uwagi2Setting = QStringLiteral("Edycja uwagi2 przy pozycjach dokumentu");

    explicit TEZeltoUwagi(QWidget *owner = nullptr);

    // The text inserted at the active memo's caret, the caret after it;
    // nothing while no memo has the focus.
    bool InsertText(const QString &Text);
    // The memo that last had the focus (nullptr before any).
    QPlainTextEdit *ActiveMemo() const { return m_active; }

    // The commands (F5, F6, F7, F3, F4).
    void InsertKontrahent();
    void InsertTowar();
    void InsertDateTime();
    void OpenFromFile();
    void SaveToFile();

    QPlainTextEdit *Memo1, *Memo2;
    QGroupBox *PanelUwagi, *PanelUwagi2;
    QAction *ActionKontrah, *ActionTowary, *ActionDataCzas, *ActionOtworz, *ActionZapisz, *ActionOK, *ActionPomoc;
    TButton *btnZapisz, *BtnAnuluj;

protected:
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    QString fieldCaption() const;
    bool memoFocused() const;
    QPlainTextEdit *m_active = nullptr;
    QString m_lastFile;
};

// The form over Text1 and Text2; both texts are handed back whatever the
// result. The modal result (mrOk after OK).
int ExecuteUwagi(QString &Text1, QString &Text2);
