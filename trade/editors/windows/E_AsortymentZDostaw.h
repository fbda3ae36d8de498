#pragma once
// TEAsortymentZDostaw ("Kreator ..."): document positions from concrete
// deliveries of a goods item. The user picks the goods of the warehouse
// ("Wybór asortymentu"), states the quantity needed ("Zapotrzebowanie na
// ilość...") and checks the deliveries to take it from ("Dostawy"); Finish
// writes one position per checked delivery, linked to it and limited to
// what it still has, until the need is covered (TAsortymentFill). The
// deliveries are the goods turnover's (TShellZObrotyTowaru, deliveries
// mode) of a statements module made for the run.
//
// It works on the caller's header and positions datasets: a correction
// kind links the current position to deliveries without touching its
// quantity; a position with goods and a delivery is edited; otherwise new
// positions are added (the first filling the current one when the
// positions have rows).

#include "trade/editors/AsortymentFill.h"

#include "dialogs/E_WizardPersist.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class TClientDataSet;
class TDataSet;
class TDataSource;
class TDZestawienia;
class TGridList;

class TEAsortymentZDostaw : public TEWizardPersist {
    Q_OBJECT
public:
    static inline const QString ProgressSetting = QStringLiteral("AsortZDost_PokazWszystkieZlecTegoTowaru");
    static inline const QString ExpirySetting = QStringLiteral("PrzepiszTerminWaznosciZDostaw");

    TEAsortymentZDostaw(TDataSet *Header, TDataSet *Positions, const QString &Text, QWidget *owner = nullptr);
    // The filling's settings (how a position is added: TAsortymentFill).
    TAsortymentFill &Fill() { return m_fill; }
    ~TEAsortymentZDostaw() override;

    enum TPage : int { pgTowar = 0, pgIlosc = 1, pgDostawy = 2 };

    // The goods chosen (the goods page's current row, or the position's).
    QString GoodsGUID() const { return m_fill.GoodsGUID; }
    // The deliveries of the chosen goods, filtered by the two boxes.
    void LoadDeliveries();
    void ApplyDeliveriesFilter();
    // The current delivery checked, cleared or toggled (the selected sum
    // follows); all of them.
    void SetChecked(bool On);
    void Toggle();
    void SetAllChecked(bool On);
    Currency Selected() const { return m_selected; }
    void UpdateLabels();
    TDataSet *Deliveries() const;

    TGridList *GridTowary, *GridDostawy;
    QCheckBox *CBWszystkieTowary, *CBWszystkieZlecenia, *CBBezTymczasowych;
    QDoubleSpinBox *EIlosc;
    QLabel *LWybrano, *LPotrzeba, *LBrakuje;
    QAction *ActionZaznacz, *ActionOdznacz, *ActionZaznaczWszystkie, *ActionOdznaczWszystkie, *ActionPrzelacz,
        *ActionPokazWszystkieZlecenia;
    std::unique_ptr<TClientDataSet> Towary;

protected:
    bool InitWizard() override;
    bool FinishWizard() override;
    bool NextButtonClick(int index) override;
    void ActivatePage() override;

private:
    TDataSet *m_header, *m_positions;
    QString m_text;
    TAsortymentFill m_fill;
    int m_warehouse = 0;
    QString m_productionOrder;
    Currency m_selected;
    std::unique_ptr<TDZestawienia> m_statements;
    std::unique_ptr<TDataSource> m_towarySource, m_dostawySource;
};

// Prepares and runs the wizard; true when it finished. AppendPosition adds
// a position where the positions' owner adds them itself (the edit copy's
// server), the dataset standing on it.
bool ExecuteAsortymentZDostaw(TDataSet *Header, TDataSet *Positions, const QString &Text,
                              std::function<void()> AppendPosition = {});
