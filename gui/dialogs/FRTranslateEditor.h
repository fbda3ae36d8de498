#pragma once
// The translation editor of the user-interface dictionary (the rows of
// lang_translations without an object name: context, from_lang, to_lang,
// fromstr, tostr and GUID; the source language is always "pl"). It reads
// and writes the table on the work connection in two views (translations
// into other languages, key values "pl" to "pl") and has the language
// service read its dictionary again after a write.
//
// TFRTranslateEditor, the frame, in one of three modes:
//   "New"     two steps: the text and the target language, then its
//             translation and context; "Tłumacz" stores it (the row of the
//             same text, language and context, ignoring case, is updated,
//             never doubled), writes it and ends; "Anuluj" drops the
//             pending changes and ends.
//   "Browse"  the translations from Polish into other languages in a grid
//             (edited in place) with a panel that adds one;
//   "Keys"    the key values.
// In "Browse" and "Keys" the changes stay pending until "Zapisz w bazie"
// (Ctrl+F9) or "Anuluj zmiany"; closing drops what was not written.
//
// TTranslateEditorForm, the dialog around the frame; EditTranslation runs
// it. Errors of writing reach the user as the exception's message; nothing
// else is reported.

#include "dialogs/E_OkCancelDlg.h"

#include <QWidget>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTabWidget;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TGridList;

class TFRTranslateEditor : public QWidget {
    Q_OBJECT
public:
    static const QString ModeNew, ModeBrowse, ModeKeys;
    static const QString SourceLanguage;   // "pl"

    explicit TFRTranslateEditor(QWidget *parent = nullptr);
    ~TFRTranslateEditor() override;

    // The mode text ("New", "Browse" or "Keys"); applying it shows its pages.
    QString Mode() const { return m_mode; }
    void SetMode(const QString &Mode);
    void ApplyMode();
    // The language copy filled again (rows with an id), the target language
    // selected (else the first), a new working entry, the mode applied.
    void ReloadLanguages();
    QString TargetLanguage() const { return m_targetLanguage; }
    void SetTargetLanguage(const QString &Lang);
    QString CurrentContext() const { return m_context; }
    // A new working entry of the current context and target language; the
    // mode becomes "New".
    void StartNewEntry(const QString &Source, const QString &Translation);

    // The host's button bar, hidden in "New" mode (not owned).
    QWidget *ButtonBar = nullptr;
    std::function<void()> AfterTranslate, AfterCancel;

    // --- The two views of the dictionary (owned) and the controls.
    TClientDataSet *CdsTranslate, *cdsKeyValues;
    QTabWidget *Pages;
    QWidget *TS_Translate, *TS_KeyValues, *TS_NewTranslate_1, *TS_NewTranslate_2;
    TGridList *GLTranslate, *GLKeyValues;
    QWidget *PanelTranslate, *PanelNewTranslate;
    QLabel *LFromstr, *LTostr;
    QComboBox *CBto_lang;
    QLineEdit *EFromstr, *ETostr, *EContext;
    QLineEdit *EWizFromstr, *EWizFromstr2, *EWiztostr, *EWizContext;
    QListWidget *LBto_lang;
    QAction *ActionApply, *ActionCancelApply, *ActionTranslateKeyValues, *ActionTranslateGoToETo,
        *ActionTranslateEto, *ActionBack, *ActionNext, *ActionTranslateNew, *ActionTranslateNewWizard,
        *ActionCancelTranslate, *ActionTranslateKeyValuesNew;

    // The actions.
    void ActionApplyExecute();
    void ActionCancelApplyExecute();
    void ActionTranslateKeyValuesExecute();
    // Proposes the translation of the working text (">", entering the
    // translation, "Następna >"): the first translation into the target
    // language in the context whose text begins with it, ignoring case;
    // none found: "?" when asked from the source edit.
    void ProposeTranslation(bool FromSourceEdit);
    void ActionNextExecute();
    void ActionBackExecute();
    // "Tłumacz": the working entry stored (see above).
    void ActionTranslateEtoExecute();
    void ActionTranslateNewExecute();
    void ActionCancelTranslateExecute();
    void ActionTranslateKeyValuesNewExecute();
    // The translations grid moves to the first text that begins with the
    // typed one, ignoring case.
    void SourceTyped(const QString &Text);
    // Enables the actions by the page and the pending changes.
    void UpdateActions();

private:
    QString workSource() const;
    QString workTranslation() const;
    QString workContext() const;
    void setWork(const QString &Source, const QString &Translation);
    void showPage(QWidget *page);
    void fillLanguages();
    QString languageName(const QString &Lang) const;
    void shapeGrids();

    TDataSet *m_dictionary = nullptr;
    QList<TDataSource *> m_sources;
    QList<QPair<QString, QString>> m_languages;   // id, name
    QString m_mode = QStringLiteral("Browse");
    QString m_targetLanguage;
    QString m_context;
    bool m_filling = false;
};

class TTranslateEditorForm : public TEOkCancelDlg {
    Q_OBJECT
public:
    explicit TTranslateEditorForm(QWidget *owner = nullptr);
    TFRTranslateEditor *Frame() const { return m_frame; }
    // The text the dialog starts from in "New" mode.
    QString Text;
    void SetMode(const QString &Mode) { m_frame->SetMode(Mode); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFRTranslateEditor *m_frame;
    bool m_shown = false;
};

// Creates the dialog, keeps the text, sets the mode, runs it modally and
// answers whether it closed with OK.
bool EditTranslation(const QString &Mode, const QString &Text);
