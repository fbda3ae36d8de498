#pragma once
// TERabaty: the discounts editor, the record editor of the hierarchical
// discount matrix (matrab) that the sale price road reads. Its own shell
// (TShlMatRab) lists the rows of a view:
//   0 every row (the main window's node 6000);
//   1 the rows of one goods (the goods register);
//   2 the rows of one counterparty (the counterparty register);
// each row says which goods (one goods, a classification node or a goods
// discount class) and which counterparty it is for, its price class, its
// percent or amount, priority, validity and condition.
//
// A user whose level of "Edycja_Rabatow_Hierarchicznych" is 0 gets the
// editor read-only. Applying changes made for a counterparty writes one
// activity-log entry linked to him (place 6000, action 5).
//
// The choices of a goods, a classification node and a goods discount
// class go through the hooks below (by default the goods place, the
// classification tree and the list of goods classes); tests replace them.

#include "bases/EData.h"

#include <QHash>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TDBEdit;
class TDBKeyCombo;
class TDBTextEx;
class TFGridList;
class TJDBDateEdit;
class TJSQLClientDataSet;
class TShlMatRab;

// A classification path for a narrow label: at most Length characters,
// the beginning given as "..." when it is cut.
QString ShortTreePath(const QString &Path, int Length = 45);

class TERabaty : public TEData {
    Q_OBJECT
public:
    static constexpr int PlaceId = 6000;
    static inline const char *const RightKey = "Edycja_Rabatow_Hierarchicznych";
    static inline const QString LogText = QStringLiteral("Zmiana w rabatach dla kontrahenta");
    static inline const QString TargetKindCaption = QStringLiteral("Wybierz rodzaj dostępu do rabatu");
    static inline const QStringList TargetKinds = {QStringLiteral("dla konkretnej karty towarowej"),
                                                   QStringLiteral("dla pozycji klasyfikacji towarów"),
                                                   QStringLiteral("dla konkretnej klasy rabatowej towaru")};

    explicit TERabaty(QWidget *owner = nullptr);
    ~TERabaty() override;

    // Stores the view and its keys, opens the rows and shows the names of
    // the goods and the counterparty.
    void Init(int View, const QString &GoodsGUID, const QString &GoodsTreeNode, const QString &KontrTreeNode,
              const QString &KontrGUID);
    // Reads the rows again, unless changes are pending.
    void OpenMatrix();
    void UpdateControls();
    // The target of the current row chosen anew (-1: the row's own kind);
    // false when the user cancelled.
    bool ChooseDiscountTarget(int Kind);
    // A new goods target kind for the current row: its target chosen, the
    // other targets cleared; a cancelled choice leaves the row as it was.
    void ApplyTargetKind(int Kind);
    [[nodiscard]] bool Editable() const { return m_editable; }
    [[nodiscard]] int View() const;

    // The choices (true and the value on OK).
    std::function<bool(QString &GoodsGUID, QString &Symbol)> ChooseGoods;
    std::function<bool(QString &Path, QString &NodeGUID)> ChooseGoodsNode;
    std::function<bool(int &ClassIdn)> ChooseGoodsClass;
    std::function<bool(QString &Path)> ChooseKontrahNode;

    TShlMatRab *MatrixShell;      // owned by the window's components
    TJSQLClientDataSet *cdsMatRab;   // owned by the window's components
    TFGridList *FGL;
    QGroupBox *BoxTowary, *BoxKontrahenci, *BoxRabat;
    QComboBox *ERodzaj_rabatu_dla_t;
    QPushButton *BChoiceTowar, *BChoiceTree, *BChoiceKontrah, *BChoiceKlasaCenowa;
    TDBTextEx *LTowrSymbol, *LTowar, *LKontrSymbol;
    QLabel *LKlasaT, *LKlasaK, *LRabat, *LWaznosc, *LNazwy;
    TDBKeyCombo *CBKlasaT, *CBKlasaK, *CBKwotowy, *CBCennik;
    TDBEdit *ERabat, *EPriorytet, *EWarunek;
    TJDBDateEdit *EWaznosc;
    QAction *ActionTreeTowary, *ActionTreeKontrahent, *ActionChoiceTowar, *ActionChoiceTree_T, *ActionChoiceKontrah,
        *ChoiceKlasaCenowa;

    bool IsShellReadOnly() override;
    bool ApplyUpdates() override;

protected:
    void BindData() override;

private:
    void newRow(TDataSet *ds);
    void targetKindChosen(int Kind);
    void loadClassNames();
    QString statusT(TDataSet *ds) const;
    QString statusK(TDataSet *ds) const;
    void chooseKontrah();
    void chooseKlasaCenowa();

    bool m_editable = false;
    bool m_inNewRow = false;
    QHash<int, QString> m_goodsClasses, m_kontrahClasses, m_priceClasses;
};

// Makes the editor for the view and shows it modally; the modal result.
int ShowRabaty(int View, const QString &GoodsGUID, const QString &GoodsTreeNode, const QString &KontrTreeNode,
               const QString &KontrGUID);
// Every row (view 0).
int ShowRabatyAll();
