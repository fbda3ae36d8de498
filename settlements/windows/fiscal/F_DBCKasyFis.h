#pragma once
// TFDBCKasyFis ("Kasy fiskalne", node 5710): the dictionary of fiscal cash
// registers; New, Edit and Delete of the window's record commands open the
// register's form (TEKasaFis) or ask, then save on the server and read the
// list again.

#include "settlements/fiscal/KasyFis.h"

#include "bases/F_DBChild.h"

#include <QDialog>

class QLineEdit;
class QSpinBox;
class TDKasaFis;

class TEKasaFis : public QDialog {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Kasa fiskalna");
    explicit TEKasaFis(const TKasaFis &Kasa, QWidget *parent = nullptr);
    // The register as the form holds it.
    [[nodiscard]] TKasaFis Kasa() const;

    QLineEdit *ENazwa, *EOpis, *ELanInfo;
    QSpinBox *ENrCom, *ENrTem, *ETypInterfejsu, *EKlasaCenowa, *EMaxDlNazwy;

private:
    int m_idn;
};

class TFDBCKasyFis : public TFDBChild {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Kasy fiskalne");

    // The module is not owned and must outlive the window.
    explicit TFDBCKasyFis(TDKasaFis *module, QWidget *owner = nullptr);
    // The window over the module's list, not shown; the caller owns it.
    static TFDBCKasyFis *CreateBrowsing(TDKasaFis *module, QWidget *owner = nullptr);

    void ExecuteNew() override;
    void ExecuteEdit() override;
    void ExecuteDelete() override;
    // Saves the register on the server and reads the list again on it; false (message shown) when refused.
    bool SaveKasa(TKasaFis &Kasa);

    // The form to fill, shown modally; replaced by tests.
    std::function<bool(TKasaFis &)> EditForm;

private:
    TDKasaFis *m_module;
};
