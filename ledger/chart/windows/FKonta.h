#pragma once
// TFKonta ("Plan kont"): the tree of a chart of accounts from which an
// analytic account is chosen. Each account hangs under its parent (the
// stored symbol without its last segment); OK is enabled only on an
// analytic account (dl_potomka 0), so a synthetic one is never chosen. The
// bottom line names the current account in bold.

#include "ui/Form.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDataSet;

class TFKonta : public TDialogForm {
    Q_OBJECT
public:
    // The tree of the dataset's accounts (fields guid, symbol, ParentGUID,
    // symbol_fmt, analityka, Poziom, nazwa, dl_potomka), on StartGUID.
    explicit TFKonta(TDataSet *Accounts, const QString &StartGUID, QWidget *owner = nullptr);
    // The item text: for a level above 1 the displayed symbol without its
    // segment, "(" segment ") • ", then the displayed symbol, " - " and the name.
    static QString ItemText(const QString &SymbolFmt, const QString &Analityka, int Poziom, const QString &Nazwa);
    // The shown tree on the rows, modal; the chosen account's guid, empty
    // when cancelled.
    static QString Choose(TDataSet *Accounts, const QString &StartGUID, QWidget *owner = nullptr);

    QString ChosenGUID() const;
    QTreeWidget *Tree = nullptr;
    QLabel *LChosen = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BCancel = nullptr;

private:
    void currentChanged(QTreeWidgetItem *Item);
};
