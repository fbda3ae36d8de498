#pragma once
// TESposobyPlatnKontrahWizard: "Sposoby płatonści kontrahenta", the special
// payment methods of one counterparty per goods category (table
// sposobyplatn_kontrah, one method per category). One page titled
// "Kontrahent: " and the name; "Dodaj <Insert>" adds a row, "Usuń" removes
// the current one; Finish writes every change in one transaction (rows
// matched by counterparty and category), Cancel writes nothing.

#include "dialogs/E_WizardPersist.h"

#include <memory>

class TClientDataSet;
class TDataSource;
class TDBEdit;
class TDBKeyCombo;
class TGridList;
class QLabel;

class TESposobyPlatnKontrahWizard : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral("Sposoby płatonści kontrahenta");
    static inline const QString PageSubtitle =
        QStringLiteral("Wybór sposobów płatności kontrahenta dla drzewa towarów");
    // The payment methods, a method with days showing them after its name.
    static inline const QString PaymentMethodsSQL =
        QStringLiteral("SELECT IF(dni=0, nazwa, CONCAT(nazwa, ' ',dni, ' dni')) AS nazwa, dni, idn FROM platnosc "
                       "ORDER BY nazwa, dni; ");
    static inline const QString DuplicateCategory =
        QStringLiteral("Kategoria towaru \"%1\" ma już sposób płatności tego kontrahenta.");

    explicit TESposobyPlatnKontrahWizard(QWidget *owner = nullptr);
    ~TESposobyPlatnKontrahWizard() override;

    // Reads the lists and the counterparty's rows.
    void Load(const QString &KontrGUID, const QString &Name);
    void AddRow();
    void DeleteRow();
    // Writes the rows; false (with the reason shown) when it could not.
    bool Save();

    TClientDataSet *Rows() const { return m_rows.get(); }
    TGridList *Grid;
    TDBKeyCombo *CBKategoria, *CBSposob;
    TDBEdit *EPriorytet;
    QLabel *LTitle;

protected:
    bool FinishWizard() override;

private:
    QString m_kontr;
    std::unique_ptr<TClientDataSet> m_rows;
    TDataSource *m_source;
    QList<QPair<QString, QString>> m_loaded;   // (TreeNode) rows read at Load
};

// The wizard for the counterparty; true when it was finished.
bool ExecuteSposobyPlatnKontrah(const QString &KontrGUID, const QString &Name);
