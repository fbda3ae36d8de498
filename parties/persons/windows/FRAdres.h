#pragma once
// TFRAdres: one address of a person, bound at run time to the fields its
// properties record names (TAdresCtrlProps): the one-line address
// (read-only), city, postal code, street, house and flat numbers, post
// office, country, voivodeship, district and commune. The panels show as
// the record says, the frame's box takes its caption (" Adres " when
// none) and the icon of the address kind (residence, registration,
// correspondence by the city field's group). The "..." buttons choose from
// the places of cities, countries, districts and communes, each only when
// its place is registered.

#include "ui/Frame.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class TDataSet;
class TDataSource;
class TDBEdit;
class TDBKeyCombo;

struct TAdresCtrlProps {
    QString AdresField, KrajField, MiastoField, KodPocztowyField, UlicaField, WojewodztwoField, PowiatField, GminaField,
        NrDomuField, PocztaField, NrMieszkaniaField;
    bool ShowKraj = false, ShowGmina = false, ShowWojewodztwoPowiat = false, ShowNrDomu = false;
    // The dataset the frame edits (not owned).
    TDataSet *DataSet = nullptr;
    QString Caption;
};

// The properties of an address group of osoby ("AZAM_", "AMEL_", "AKOR_"):
// every field of the group, the panels of country and number shown.
TAdresCtrlProps PersonAddressProps(const QString &Prefix, TDataSet *DataSet, const QString &Caption);

class TFRAdres : public TFrame {
    Q_OBJECT
public:
    // Place ids of the dictionaries the buttons choose from.
    static constexpr int CitiesPlace = 5100, CountriesPlace = 5000, DistrictsPlace = 5101, CommunesPlace = 5102;
    static inline const QString DefaultCaption = QStringLiteral(" Adres ");

    explicit TFRAdres(QWidget *parent = nullptr);
    ~TFRAdres() override;

    // Copies the record, shows its panels, binds the controls and sets
    // the caption.
    void SetProps(const TAdresCtrlProps &Props);
    [[nodiscard]] const TAdresCtrlProps &Props() const { return m_props; }
    // 0 residence, 1 registration, 2 correspondence, -1 none.
    [[nodiscard]] int AddressKind() const;

    QGroupBox *Box;
    QLabel *Icon, *LNrDomu, *LNrMieszkania, *LPoczta;
    QWidget *PanelAdres, *PanelKraj, *PanelWojewodztwoPowiat, *PanelGmina;
    TDBEdit *EAdres, *EMiasto, *EKodPocztowy, *EUlica, *ENrDomu, *ENrMieszkania, *EPoczta;
    TDBKeyCombo *EKraj, *EWojewodztwo, *EPowiat, *EGmina;
    QPushButton *BtnMiasto, *BtnKraj, *BtnPowiat, *BtnGmina, *BtnPoczta;

private:
    void choose(int Place, const QString &Field, const QString &KeyField);
    TAdresCtrlProps m_props;
    std::unique_ptr<TDataSource> m_source;
};
