#pragma once
// TFSprzedZysk: the profit analysis window of the sales profit statement
// (node 2030 "Sprzedaż wg..."): the grouping, the period of the positions'
// entry dates and, for postal codes, the length of the code's prefix over
// the statement's grid with its footer totals, and under it the profit
// curve: the profit of each group in the grid's order. The title names the
// restriction of the statement (" dla " and its description).

#include "bases/F_DBChild.h"

#include <QPair>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;
class TSprzedZyskShell;

// The profit curve: one point per group, joined by a line, over the zero
// line; the caption names the group column.
class TProfitCurve : public QWidget {
    Q_OBJECT
public:
    explicit TProfitCurve(QWidget *parent = nullptr);
    void SetPoints(const QString &Caption, const QList<QPair<QString, double>> &Points);
    const QList<QPair<QString, double>> &Points() const { return m_points; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_caption;
    QList<QPair<QString, double>> m_points;
};

class TFSprzedZysk : public TFDBChild {
    Q_OBJECT
public:
    static constexpr int PlaceId = 2030;
    static inline const QString Title = QStringLiteral("Zestawienie zysku ze sprzedaży");

    // The shell is not owned and must outlive the window.
    explicit TFSprzedZysk(TSprzedZyskShell *shell, QWidget *owner = nullptr);
    // The window over the shell, bound and not shown; the caller owns it.
    static TFSprzedZysk *CreateBrowsing(TSprzedZyskShell *shell, QWidget *owner = nullptr);
    // Node 2030: the statement in its window, modally, with a shell of its
    // own; without the profit right (TSprzedZyskShell::ProfitVisible) only
    // the message TSprzedZyskShell::ProfitRefusal.
    static void ShowStatement();
    // The same for a register's row: the grouping chosen first and the
    // statement restricted to one value (FilterKind 1..9 as the shell's,
    // e.g. 1 with the row's counterparty GUID).
    static void ShowStatementFor(int Grouping, int FilterKind, const Variant &FilterValue);

    TSprzedZyskShell *ProfitShell;
    QComboBox *CBGrouping;
    QDateEdit *EDateFrom, *EDateTo;
    QSpinBox *SEPrefix;
    QLabel *LPrefix;
    TProfitCurve *Curve;

    // Reads the window's choices into the shell and runs the statement.
    void RefreshStatement();
    void Activated() override;

private:
    void choicesChanged();
    void fillCurve();
    bool m_opened = false;
};
