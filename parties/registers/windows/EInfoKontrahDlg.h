#pragma once
// TEInfoKontrahDlg ("Informacje o kontrahencie"): one counterparty at a
// glance: the card with credit (its limit plus the temporary credit),
// turnover and margins, its contacts per person, its CRM tasks, its
// settlement state and a page of statements. Modal for one key
// (ShowKontrahInfo), or on top of the other windows following the current
// row of a dataset (ShowKontrahInfoFollowing): a move restarts a 500 ms
// wait and only the row current when it ends is read, and only when its
// key differs from the one shown.

#include "dialogs/E_OkCancelDlg.h"
#include "parties/kontrah/KontrahInfo.h"

#include <QStringList>
#include <functional>
#include <vector>

class QLabel;
class QTabWidget;
class QTableWidget;
class QTimer;
class TDataSet;
class TDataSource;
class TFRDetalPim;
class TJSQLClientDataSet;

// A page of "  &4 Zestawienia   ": Create makes it on the statements area
// once, Open shows a counterparty on it (the first key and every key the
// dialog moves to).
struct TKontrahStatementFunction {
    std::function<QWidget *(QWidget *Parent)> Create;
    std::function<void(QWidget *Page, const QString &KontrGUID)> Open;
};

class TEInfoKontrahDlg : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Informacje o kontrahencie");
    static constexpr int FollowDelayMs = 500;

    explicit TEInfoKontrahDlg(QWidget *owner = nullptr);
    ~TEInfoKontrahDlg() override;

    // The card statement of the key (escaped; the register's row rights).
    static QString CardSQL(const QString &KontrGUID);

    // Shows the counterparty: the card, contacts, CRM tasks, settlements and
    // statements; an empty key reads the followed row's.
    void LoadKey(const QString &KontrGUID);
    // Follows the dataset's current row by the key field (not owned).
    void Follow(const QString &KeyFieldName, TDataSet *DataSet);
    // The key read from the followed row now; shown again only when it differs.
    void FollowNow();
    [[nodiscard]] QString Key() const { return m_key; }
    // How many times a counterparty was read (tests measure the following by it).
    [[nodiscard]] int LoadCount() const { return m_loads; }
    // The card's shown text of a column; empty when the card has no such row.
    [[nodiscard]] QString CardText(const QString &Column) const;

    // The statement functions, one page each (none by default: the page
    // says so); set before the first key is loaded.
    std::vector<TKontrahStatementFunction> StatementFunctions;
    static inline const QString NoStatementsText =
        QStringLiteral("Brak zestawień dla kontrahenta w tej wersji programu.");

    TJSQLClientDataSet *cdsKontrahent;
    QTabWidget *Pages;
    QLabel *LabelSymbol, *LabelNazwa, *LabelNip, *LabelRegon, *LabelNumber;
    QTableWidget *Card;
    TFRDetalPim *ContactDetails;
    QTabWidget *StatementPages;   // the pages of the statement functions, "Function%d"
    QLabel *NoStatements;
    QWidget *CrmFrame, *SettlementFrame;
    QTimer *FollowTimer;

private:
    void fillCard();
    void openStatements();
    QString m_key;
    QString m_keyField;
    int m_loads = 0;
    TDataSource *m_followed;
    TDataSource *m_cardSource;
};

// Modal for the counterparty; true when closed with OK.
bool ShowKontrahInfo(const QString &KontrGUID);
// On top and following the dataset's current row by the key field, without
// its OK/Cancel bar; shown at once. The caller owns the window.
TEInfoKontrahDlg *ShowKontrahInfoFollowing(const QString &KeyFieldName, TDataSet *DataSet);
