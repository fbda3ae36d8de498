#pragma once
// The text dialogs: a line (TEEditString), a multi-line text (TEEditMemo),
// a line with suggestions (TEEditComboBox) and name=value lines in a grid
// (TEEditValueList).

#include "dialogs/E_OkCancelDlg.h"

class QAction;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QToolBar;
class TPanel;

class TEEditString : public TDialogForm {
    Q_OBJECT
public:
    explicit TEEditString(QWidget *owner = nullptr);
    // Every character shows as a dot.
    void SetMasked(bool masked);

    QLineEdit *eValue;
    TButton *ButtonOK;
    TButton *ButtonCancel;

protected:
    void showEvent(QShowEvent *event) override;
};

class TEEditMemo : public TDialogForm {
    Q_OBJECT
public:
    explicit TEEditMemo(QWidget *owner = nullptr);

    QPlainTextEdit *Memo;
    QToolBar *EditToolBar;
    QAction *ActionCopy, *ActionCut, *ActionPaste, *ActionDelete, *ActionSelectAll, *ActionUndo;
    // "Ok", Ctrl+F2: closes with OK.
    QAction *ActionMrOk;
    TButton *BtnOpen, *BtnSave, *ChoiceBtn, *BtnCancel;
    // The file name the open and save dialogs propose.
    QString FileName;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void openFile();
    void saveFile();
};

class TEEditComboBox : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEEditComboBox(QWidget *owner = nullptr);
    QComboBox *cxCB;
};

class TEEditValueList : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TEEditValueList(QWidget *owner = nullptr);

    // Key options (key flags).
    enum : int { keyEdit = 0x1, keyAdd = 0x10, keyDelete = 0x100, keyUnique = 0x1000 };
    void SetKeyOptions(int keyFlags);
    // 0x1 the panel, 0x11 "&Otwórz", 0x101 "&Zachowaj".
    void SetButtonFlags(int buttonFlags);
    // With a fixed column the keys are a grey column the user does not edit.
    void SetFixedCols(int fixedCols);
    void SetTitles(const QString &key, const QString &value);
    void SetLines(const QStringList &lines);
    QStringList Lines() const;
    int KeyOptions() const { return m_keyOptions; }

    QTableWidget *ValueListEditor;
    TPanel *PanelFiles;
    TButton *BtnOpen, *BtnSave;
    QString FileName;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyEdited(int row, int column);
    void updateKeyFlags();

    int m_keyOptions = 0;
    int m_fixedCols = 0;
    bool m_filling = false;
};
