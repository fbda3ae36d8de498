#pragma once
// The translations of one database object (for example the name of a goods
// record) into any number of languages: the shell over lang_translations
// for the object's name and key, the frame with its grid and its four
// actions, and the modal dialog around the frame.
//
// A new row takes the chosen (active) language as its target; a second
// translation of the object into a language it already has is refused at
// the post with "Powtórzone tłumaczenie dla języka: "<name>"", and the row
// stays in edit with the typed text. Changes are cached until "Zastosuj" (or
// OK of the dialog) writes them; cancelling the dialog drops what was not
// written; deleting a row writes at once.

#include "dialogs/E_OkCancelDlg.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;

class TShellLangTranslations {
public:
    static const QString DefaultSQLPattern;
    static const QString KeyFields;   // "context;from_lang;to_lang;fromstr"

    TShellLangTranslations();
    ~TShellLangTranslations();

    QString ObjectName, ObjectKey;
    // The chosen target language of new rows.
    QString LangId, LangName;

    // The rows of the object (its name and key go in escaped).
    QString GetDefaultSQL() const;
    TJSQLClientDataSet *DataSet() const { return m_dataSet.get(); }
    // Reads the object's rows again (the cached changes are dropped).
    void Refresh();
    void Append();
    // Posts a pending edit.
    void Post();
    // Writes the cached changes; answers the number of refused rows.
    int ApplyUpdates(int MaxErrors);
    void CancelUpdates();
    int ChangeCount() const;

private:
    void newRecord();
    void beforePost();
    void shapeFields();

    std::unique_ptr<TJSQLClientDataSet> m_dataSet;
};

class TFRLangTranslations : public QWidget {
    Q_OBJECT
public:
    static const QString DuplicateMessage;   // "Powtórzone tłumaczenie dla języka: "
    static const QString DeleteQuestion;

    explicit TFRLangTranslations(QWidget *parent = nullptr);
    ~TFRLangTranslations() override;

    TShellLangTranslations &Shell() { return *m_shell; }
    TGridList *GL;
    QLabel *Caption;
    QMenu *PM;
    QAction *ActionNew, *ActionDelete, *ActionApply, *ActionCancel;
    QPushButton *ButtonNew, *ButtonDelete, *ButtonApply, *ButtonCancel;

    void ActionNewExecute();
    void ActionDeleteExecute();
    void ActionApplyExecute();
    void ActionCancelExecute();
    // Apply and Cancel are enabled while there are cached changes.
    void UpdateActions();

private:
    std::unique_ptr<TShellLangTranslations> m_shell;
    TDataSource *m_source;
};

class TLangTranslationsModalForm : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TLangTranslationsModalForm(QWidget *owner = nullptr);
    TFRLangTranslations *Frame() const { return m_frame; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFRLangTranslations *m_frame;
};

// The dialog for the object, placed from the calling window's top, height,
// width and left; true when closed with OK (the changes then written).
bool ShowTranslationsDialog(const QString &ObjectName, const QString &ObjectKey, int Top, int Height, int Width,
                            int Left);
// What the tests use to answer the dialog instead of a modal loop: gets the
// shown dialog, answers OK or not. Empty: the modal loop.
std::function<bool(TLangTranslationsModalForm &)> &TranslationsDialogRunner();
