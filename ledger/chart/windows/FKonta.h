#pragma once
// TFKonta ("Plan kont"): the tree of a chart of accounts from which an
// analytic account is chosen, over the chart's own dataset: each account
// hangs under its parent (field ParentGUID, the stored symbol without its
// last segment) from the root "*", showing its field nazwa_drzewo (ItemText)
// with a folder for a synthetic account; OK is enabled only on an analytic
// account (dl_potomka 0), so a synthetic one is never chosen. The bottom
// line names the current account in bold. Cancelled, the dataset goes back
// to the account it stood on.

#include "ui/Form.h"

#include <memory>

class QLabel;
class QPushButton;
class TDataSet;
class TDataSource;
class TJDBTreeView;

class TFKonta : public TDialogForm {
    Q_OBJECT
public:
    explicit TFKonta(TDataSet *Accounts, const QString &StartGUID, QWidget *owner = nullptr);
    ~TFKonta() override;
    // The text of an account in the tree: for a level above 1 the displayed
    // symbol without its segment, "(" segment ") • ", then the displayed
    // symbol, " - " and the name.
    static QString ItemText(const QString &SymbolFmt, const QString &Analityka, int Poziom, const QString &Nazwa);
    // The tree shown modally; the chosen account's guid, empty when cancelled.
    static QString Choose(TDataSet *Accounts, const QString &StartGUID, QWidget *owner = nullptr);

    // The current account's guid when it is analytic, else empty.
    QString ChosenGUID() const;
    TJDBTreeView *Tree = nullptr;
    QLabel *LChosen = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BCancel = nullptr;

private:
    void currentChanged();
    TDataSet *m_accounts;
    QString m_before;
    std::unique_ptr<TDataSource> m_source;
};
