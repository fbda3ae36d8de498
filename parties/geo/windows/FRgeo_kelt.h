#pragma once
// TFRgeo_kelt: the frame that edits one address of an object (a row of
// geo_kelt_adr_link) against the register: the locality, street and post
// office boxes search the server as the user types; a street brings its
// locality; the postal code follows the locality and street; a foreign
// address has a free street instead of the register's. The composed texts
// are the server's. The owner:
//   1 makes the row of a new address (TShellAdrList::InsertLink),
//   2 OpenAddress, 3 PrepareEditing when the frame shows,
//   4 SaveAddress when it saves.
//
// The address types of a counterparty's address are written in the types
// format (";F;"), so the types box shows what was written.

#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSet;
class TGeoAdrTypesBox;
class TJcxLookupComboBox;
class TShellE_geo_kelt_adr_link;

class TFRgeo_kelt : public QWidget {
    Q_OBJECT
public:
    static const QString ObjectCounterparty;   // "kontrah"
    static const QString ObjectLocation;       // "erp_area_nodes"
    static const QString Domestic;             // "PL"
    static const QString ZipSearchStart;       // "80-"
    static constexpr int LocalityMinLength = 3;
    static constexpr int StreetMinLength = 2;

    explicit TFRgeo_kelt(QWidget *parent = nullptr);
    ~TFRgeo_kelt() override;

    void OpenAddress(const QString &linkKey, bool isNew, bool notifyServer);
    void PrepareEditing();
    void UpdateControls();
    // Types and country of the address; mode "ADR_TYPE", "COUNTRY", "ALL".
    void ChangeCountryOrTypes(const QString &mode);
    void SaveAddress();

    void SetPlace(const QString &key);
    void SetStreet(const QString &key);
    // street "-...": none; "?": the first street of the locality for the
    // street box's text; else the street's key.
    void SetPlaceAndStreet(const QString &locality, const QString &street);
    void FindZipCodeForAddress();
    void RefreshAddressTexts();
    void FillAddressTypes();
    void StoreAddressTypes();
    void SetForceAddress(bool on);
    // "Znajdź adres wg kodu", "Znajdź miasto", "Usuń poczte".
    void FindAddressByZipCode();
    void FindPlace();
    void RemovePostOffice();
    // The map of a service for the address, opened through the screen
    // service; false when the service gives no http(s) address.
    bool ShowMap(const QString &service);
    // "Pokaż na mapie ...": the service chosen from the list.
    void ShowMapChoice();

    bool IsDomestic() const;
    // The current value of a column of the address row.
    QString Value(const QString &field) const;
    void SetValue(const QString &field, const QString &value);
    TDataSet *LinkDataSet() const;
    TShellE_geo_kelt_adr_link *Shell() const { return m_shell.get(); }

    // State.
    QString LinkKey, Place, Street, PostOffice, Caption, LastPlace, LastStreet;
    bool IsNew = false, NotifyServer = false, Busy = false;

    // Dialogs the frame opens (replaceable in tests).
    std::function<bool(const QString &mode, const QString &table, QString &types, QString &country)>
        ChooseTypesAndCountry;
    std::function<bool(QString &key, const QString &initialText)> SearchZipCode;
    std::function<bool(QString &key, const QString &text)> FindPlaceDialog;
    std::function<bool(QString &key, const QString &country)> EditPlaceDialog;

    QLabel *LabelCaption, *LabelInfo, *LabelCountry, *LabelAccuracy;
    QGroupBox *GroupAddress, *GroupTypes;
    TJcxLookupComboBox *CBMiejsce, *CBUlica, *CBPoczta;
    QLineEdit *EUlicaNotGUS, *ENrPos, *ENrLoc, *EZipCode, *EAdrDescr, *ELatitude, *ELongitude;
    QCheckBox *CHWymus;
    TGeoAdrTypesBox *TypesBox;
    QAction *ActFindByZip, *ActFindPlace, *ActEditPlace, *ActChangeCountry, *ActRemovePost, *ActShowMap;
    QPushButton *BFindPlace, *BEditPlace, *BFindByZip, *BChangeCountry, *BShowMap, *BRemovePost;

private:
    QString localitySearch() const;
    void pointBox(TJcxLookupComboBox *box, const QString &statement, const QString &key);
    void showRowValues();
    void coordinateEdited(QLineEdit *edit, bool longitude);

    std::unique_ptr<TShellE_geo_kelt_adr_link> m_shell;
    bool m_filling = false, m_storing = false, m_showing = false;
};
