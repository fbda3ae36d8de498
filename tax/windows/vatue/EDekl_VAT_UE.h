#pragma once
// TEDekl_VAT_UE: the editor of a VAT-UE declaration, and TEDekl_VAT_UE_kor
// of its correction VAT-UEK. The user states the filling date and the
// contact telephone of the header; the rows are the server's list of the
// declaration's partners ('vatUE.poz.select', in a correction
// 'vatUE.kor.poz.select' with each changed row before and after), read
// again on every binding, shown read-only and never written back.

#include "bases/EData.h"

#include <memory>

class QLabel;
class TClientDataSet;
class TDataSource;
class TDBEdit;
class TGridList;
class TJDBDateEdit;

class TEDekl_VAT_UE : public TEData {
    Q_OBJECT
public:
    explicit TEDekl_VAT_UE(QWidget *owner = nullptr) : TEDekl_VAT_UE(false, owner) {}
    ~TEDekl_VAT_UE() override;

    bool IsCorrection() const { return m_correction; }
    // The rows last read from the server (nullptr before the binding).
    TClientDataSet *cdsPoz() const { return m_poz.get(); }
    // How many times the rows were read.
    int RowReads = 0;

    QLabel *LabelOkres;
    TJDBDateEdit *EditDataWypelnienia;
    TDBEdit *EditTelKontakt;
    TGridList *GridPoz;

protected:
    TEDekl_VAT_UE(bool Correction, QWidget *owner);
    void BindData() override;

private:
    bool m_correction;
    TDataSource *m_pozSource;
    std::unique_ptr<TClientDataSet> m_poz;
};

class TEDekl_VAT_UE_kor : public TEDekl_VAT_UE {
    Q_OBJECT
public:
    explicit TEDekl_VAT_UE_kor(QWidget *owner = nullptr) : TEDekl_VAT_UE(true, owner) {}
};
