#pragma once
// TECheckList ("Kategorie"): entries of a list ticked by the user, with an
// optional panel to add entries of one's own, and ExecuteCheckList, which
// runs it.

#include "ui/Form.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TButton;
class TControlBox;
class TPanel;

class TECheckList : public TDialogForm {
    Q_OBJECT
public:
    explicit TECheckList(QWidget *owner = nullptr);

    // The entries unticked, then those found in the ticked list ticked.
    void SetEntries(const QStringList &Entries, const QStringList &Ticked);
    // The ticked entries in list order.
    QStringList TickedEntries() const;
    // Every ticked entry followed by ";", as kept after each tick.
    QString TickedText() const { return m_tickedText; }
    void SetAddPanelVisible(bool visible);

    TPanel *TopPanel;
    QLineEdit *ECategory;
    TButton *AddBtn;
    TControlBox *CategoryBox;
    QListWidget *LBCategory;
    TButton *ButtonOK;
    TButton *ButtonCancel;
    TButton *EditCategoryBtn;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addCategory();
    void rebuildTickedText();

    QStringList m_added;
    QString m_tickedText;
};

// Entries: EntriesText split at EntriesSeparator; the entries found in
// Ticked (split at Separator) start ticked. On OK Ticked becomes the ticked
// entries in list order joined by Separator. ShowAll shows "&Wszystkie
// kategorie"; ShowAdd the panel that adds entries.
bool ExecuteCheckList(QString &Ticked, const QString &EntriesText, const QString &Separator, bool ShowAll,
                      bool ShowAdd, const QString &Caption, const QString &EntriesSeparator);
