#pragma once
// The find actions: a find dialog run for the focused edit control or for
// the search dataset a viewer (IDBGUIViewer) lends.
// - TJCommonDialogAction runs its dialog modally between BeforeExecute and
//   OnAccept / OnCancel.
// - TJSearchAction searches the focused edit's text.
// - TXEditFind (Ctrl+F) and TXEditFindNext (F3) search a focused edit or
//   the dataset of a viewer whose search control has the focus; a dataset
//   search goes on from the last hit, and after a miss starts again at the
//   first record.
// A text that is not found is told through the screen service.

#include "bases/JAction.h"
#include "db/DBTypes.h"
#include "stored/JDBIntf.h"
#include "ui/Button.h"
#include "ui/Form.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TDataSet;
class IDBGUIViewer;

// The find dialog: the text, match case, whole words and the direction.
// "Znajdź następny" calls OnFind and keeps the dialog open; Anuluj closes it.
class TFindDialog : public TDialogForm {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget *owner = nullptr);

    QString FindText() const;
    void SetFindText(const QString &text);
    bool MatchCase() const;
    bool WholeWord() const;
    bool Down() const;
    void SetDown(bool down);
    // Each press of "Znajdź następny".
    std::function<void()> OnFind;

    QLineEdit *EText;
    QCheckBox *CBMatchCase;
    QCheckBox *CBWholeWord;
    QRadioButton *RBUp;
    QRadioButton *RBDown;
    TButton *BFind;
};

// The text searched and where the last hit was.
struct TXEditFindState {
    QString Text;
    TLocateOptions Options = 0;
    bool Down = true;
    int LastRecNo = -1;   // the record of the last hit; -1 none
    QString FoundField;
};

// The not-found message with the text.
QString TextNotFoundMessage(const QString &text);

class TJCommonDialogAction : public TActionKeltNET {
    Q_OBJECT
public:
    explicit TJCommonDialogAction(QObject *parent = nullptr);
    ~TJCommonDialogAction() override;

    // Made at first use by CreateDialog; owned by the action.
    TFindDialog *Dialog();
    bool Accepted() const { return m_accepted; }
    std::function<void()> BeforeExecute;
    std::function<void()> OnAccept;
    std::function<void()> OnCancel;

    bool IsTargeted() const override { return true; }
    bool HandlesTarget(QObject *) override { return true; }
    void UpdateNoTarget() override {}
    // Runs the dialog: BeforeExecute, the modal loop, OnAccept or OnCancel.
    virtual void Run();

protected:
    // The dialog of the class; none in the base.
    virtual std::unique_ptr<TFindDialog> CreateDialog() { return nullptr; }
    void MarkAccepted() { m_accepted = true; }

private:
    std::unique_ptr<TFindDialog> m_dialog;
    bool m_dialogMade = false;
    bool m_accepted = false;
};

class TJSearchAction : public TJCommonDialogAction {
    Q_OBJECT
public:
    explicit TJSearchAction(QObject *parent = nullptr);

    // A focused edit control only; otherwise the action disables itself.
    bool HandlesTarget(QObject *target) override;
    // Enabled while the focused edit holds text.
    void UpdateTarget(QObject *target) override;
    // Remembers the target.
    void ExecuteTarget(QObject *target) override;
    // Searches the remembered edit for the dialog's text; the not-found
    // message when nothing is found. Answers whether it was found.
    virtual bool Search();

protected:
    std::unique_ptr<TFindDialog> CreateDialog() override;
    QPointer<QWidget> m_edit;
};

class TJSearchFind : public TJSearchAction {
    Q_OBJECT
public:
    using TJSearchAction::TJSearchAction;
};

class TXEditFind : public TJSearchFind {
    Q_OBJECT
public:
    explicit TXEditFind(QObject *parent = nullptr);

    // A focused edit, or a viewer whose search control has the focus.
    bool HandlesTarget(QObject *target) override;
    // An edit: enabled while it holds text; a viewer: its CanSearch.
    void UpdateTarget(QObject *target) override;
    // Takes the target and its search state, then runs the dialog, whose
    // every find calls Search.
    void ExecuteTarget(QObject *target) override;
    bool Search() override;
    // The search of a dataset from the state: on from the last hit when the
    // dataset stands on it, else from the start; a hit stores field and
    // record, a miss clears them and moves to the first record.
    static bool SearchDataSet(TDataSet *dataSet, TXEditFindState &state);
    const TXEditFindState &State() const { return m_state; }
    // Called with the found field after a hit in a dataset.
    std::function<void(const QString &field)> OnFound;

protected:
    QString GetDefaultImgId() const override { return QStringLiteral("FIND"); }
    // Takes target and state; false when the target offers nothing to search.
    bool takeTarget(QObject *target);
    void stateFromDialog();

    TXEditFindState m_state;
    TDataSet *m_dataSet = nullptr;
    IDBGUIViewer *m_viewer = nullptr;
    QPointer<QObject> m_viewerObject;
};

class TXEditFindNext : public TXEditFind {
    Q_OBJECT
public:
    explicit TXEditFindNext(QObject *parent = nullptr);
    // As TXEditFind, without the dialog: searches again at once.
    void ExecuteTarget(QObject *target) override;

protected:
    QString GetDefaultImgId() const override { return QStringLiteral("FIND_NEXT"); }
};

// Searches the edit's text from the caret (or its start) and selects a hit.
bool SearchEditText(QWidget *edit, const QString &text, bool down, bool matchCase, bool wholeWord, bool fromStart);
