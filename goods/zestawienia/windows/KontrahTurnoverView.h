#pragma once
// The goods turnover of one counterparty as a view embedded in another
// window (the counterparty summary's pages): the turnover statement's
// window over a module of its own, both owned by the view.

#include <QString>

class QWidget;

// A child of Parent; the Statements flag makes no difference here: both of
// the summary's pages show the turnover statement of the counterparty.
QWidget *MakeKontrahGoodsTurnoverView(QWidget *Parent, const QString &KontrGUID, bool Statements);
