#pragma once
// TEERP_cechy_def: the editor of an ERP feature class ("Definicje cech
// ERP"): its name, whether its features carry a first and a second date and
// what those dates are called, whether one or many values may be chosen and
// how values are edited; the second page lists the class's features
// (description, priority, required), new ones added with Insert. The class
// is saved first, then its features; the features' result decides whether
// the editor closes.

#include "bases/EData.h"

class QLineEdit;
class TClientDataSetBrowseShell;
class TDBEdit;
class TDBInstantCheckBox;
class TDBKeyCombo;
class TGridList;

class TEERP_cechy_def : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Definicje cech ERP");
    static inline const QString FeaturesHint = QStringLiteral("Naciśnij 'Insert', aby wprowadzić nową pozycję");

    explicit TEERP_cechy_def(QWidget *owner = nullptr);

    // The features of the classes (not owned); set before Execute. It is
    // read again for the class edited and shown on the second page.
    void SetFeaturesShell(TClientDataSetBrowseShell *Shell);

    TDBEdit *EditNazwa, *EditTekstDataOd, *EditTekstDataDo;
    TDBInstantCheckBox *CheckDataOd, *CheckDataDo;
    TDBKeyCombo *ComboWybor, *ComboEdycja;
    TGridList *GLFeatures;
    QWidget *TabFeatures;

protected:
    void PrepareData(const Variant &Key, int Mode) override;
    void AfterShowData() override;
    bool IsModified() override;
    void PostData() override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;

private:
    void updateDateTexts();

    TClientDataSetBrowseShell *m_features = nullptr;
    TDataSource *m_featureSource;
};
