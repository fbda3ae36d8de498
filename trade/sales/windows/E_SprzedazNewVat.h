#pragma once
// TESprzedazNewVat: the classic document window's page "New vat", shown
// when both edit-table switches of the main window are on: the document's
// VAT table by rate as the server counts it (TEditNgVat) — "Stawka",
// "Netto", "VAT", "Brutto" and their sums — under the banner that tells
// the user it is for reading only. The window typing the VAT table does it
// on its page "Tabelka VAT"; this page edits nothing.

#include <QWidget>

#include <memory>

class QLabel;
class QTableView;
class TDataSetTableModel;
class TDataSource;
class TEditNgVat;

class TESprzedazNewVat : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("New vat");
    static inline const QString BannerText =
        QStringLiteral("INFORMACJA TECHNICZNA - PRZELICZENIA VAT (nie wprowadzaj danych !!! )");
    static inline const QString SumsText = QStringLiteral("Razem:   Netto: %1   VAT: %2   Brutto: %3");

    explicit TESprzedazNewVat(QWidget *parent = nullptr);
    ~TESprzedazNewVat() override;

    // The table whose rows the page shows (not owned; it outlives the page).
    // Shows its rows as they were read last.
    void Bind(TEditNgVat *Table);
    // The rows read again by the table: shown, with their sums.
    void Refresh();

    QLabel *LBanner;
    QTableView *GridVat;
    QLabel *LSumy;

private:
    TEditNgVat *m_table = nullptr;
    std::unique_ptr<TDataSource> m_source;
    TDataSetTableModel *m_model;
};
