#pragma once
// TEAdrTypeWizard ("Adres..."): the address types of an object's address
// and its country, on the pages "Typ adresu" and "Kraj". The mode decides
// the pages: "ADR_TYPE" the types, "COUNTRY" and "Iso_COUNTRY" the country
// (positioned by its code, or by its ISO code), "ALL" both. The types are
// those the server gives for the object's table; the countries are the
// lookup list, and typing in their grid opens the similar search over them.
// The grid shows the countries where the lookup call read them (a model over
// its rows, the flag drawn from the row's picture).

#include "dialogs/E_WizardPersist.h"

#include <functional>
#include <memory>

class QListWidget;
class QTableView;
class TClientDataSet;
class TDataSetTableModel;
class TDataSource;

class TEAdrTypeWizard : public TEWizardPersist {
    Q_OBJECT
public:
    explicit TEAdrTypeWizard(QWidget *owner = nullptr);
    ~TEAdrTypeWizard() override;

    // The inputs; Types and Country are the results after Finish.
    QString Mode, ObjectTable, Types, Country, CountryISO;

    // Loads the pages for the inputs (InitWizard runs it).
    bool Prepare();
    // Opens the similar search over the countries with the typed text and
    // moves to the chosen one.
    void SearchCountry(const QString &typed);
    // Finds a country by a key (ISO or not): its row, -1 when none.
    int CountryRow(const QString &code, bool iso) const;
    // The similar search the grid opens (replaceable in tests).
    std::function<bool(QString &key, const QString &typed)> SearchSimilar;

    QListWidget *TypeList;
    QTableView *CountryGrid;
    // The countries listed (FullName, Code, CodeISO, Flag …), null until
    // the country page is prepared.
    TClientDataSet *Countries() const { return m_countries.get(); }
    // The text of a column (0 name, 1 code, 2 ISO) at a row of the grid.
    QString CountryText(int row, int column) const;

protected:
    bool InitWizard() override;
    bool FinishWizard() override;
    void ActivatePage() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool typesPage() const;
    bool countryPage() const;

    std::unique_ptr<TClientDataSet> m_countries;
    std::unique_ptr<TDataSource> m_countrySource;
    TDataSetTableModel *m_countryModel;
};

// The address types and country of an address; mode as above. True when
// accepted, types and country then changed.
bool ChooseAddressTypesAndCountry(const QString &mode, const QString &objectTable, QString &types, QString &country);
// A country; true when accepted.
bool ChooseCountry(QString &countryCode);
