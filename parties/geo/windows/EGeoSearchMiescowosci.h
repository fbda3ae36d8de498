#pragma once
// TEGeoSearchMiescowosci ("Szukaj miejscowości"): finds a locality of the
// register by its name within a voivodeship, county and commune chosen from
// their lists (each with "(brak)" for none). A county or commune typed while
// no unit above it is chosen is sought by its name; a locality name is
// sought once it is longer than 3 characters. OK gives the chosen locality.
// The localities found are shown where the search read them, through a
// model over its rows.

#include "ui/Form.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class TClientDataSet;
class TDataSetTableModel;
class TDataSource;

class TEGeoSearchMiescowosci : public TDialogForm {
    Q_OBJECT
public:
    static const QString NoneText;   // "(brak)"
    static constexpr int LocalityMinLength = 3;

    explicit TEGeoSearchMiescowosci(QWidget *owner = nullptr);
    ~TEGeoSearchMiescowosci() override;

    // Fills the lists; with no locality key, localities of the search text.
    void Prepare(const QString &localityKey, const QString &searchText);
    void ChooseVoivodeship(const QString &key);
    void ChooseCounty(const QString &key);
    void ChooseCommune(const QString &key);
    // Counties or communes by the beginning of their name.
    void SearchCounties(const QString &text);
    void SearchCommunes(const QString &text);
    // Localities by the beginning of their name within the chosen units;
    // nothing for 3 characters or fewer.
    void SearchLocalities(const QString &text);

    // The chosen units and locality.
    QString ID_Woj, ID_Pow, ID_Gmi, ID_Miejsca;

    QComboBox *CBWoj, *CBPow, *CBGmi;
    QLineEdit *EMiejsce;
    QTableView *Localities;
    QLabel *LabelKey;

private:
    void fillUnits(QComboBox *box, const QString &statement);
    void readLocalities(const QString &text);
    // The key of the locality at the row of the list.
    QString localityKeyAt(int row);

    // The rows of the last search, shown by the list.
    std::unique_ptr<TClientDataSet> m_localities;
    std::unique_ptr<TDataSource> m_localitySource;
    TDataSetTableModel *m_localityModel;
    QString m_lastText;
    bool m_filling = false;
};

// The locality dialog; true when accepted, key then the chosen locality.
bool FindPlaceDialog(QString &localityKey, const QString &searchText);
