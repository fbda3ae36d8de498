#pragma once
// TETowary: the editor of one goods or service card (a row of TowrNg) over
// the goods data module's edit shell. Five pages: general data (name
// segments, symbol and name, barcodes, supplier, producer, tree and
// category), finance and prices, status (kind of card, grouping goods,
// composition with allergens), further texts, and the photo. Besides the
// fields it makes the name from the segments, gives a barcode to a saved
// card, guards the change of kind of a card with movements, attaches the
// card to a grouping goods, tags the composition on the server and shows
// it, and reaches the price list, offers, substitutes, the tree and the
// photo.
//
// The symbol and the name are editable on a new card, or with the switch
// right "Karta_towarow_wysoki_poziom_poprawiania". The page shown last is
// opened again for the next card of the run.

#include "bases/EData.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QTextBrowser;
class QWidget;
class TDBEdit;
class TDBKeyCombo;
class TDBMemo;
class TDBTextCombo;
class TFRTowrNgPhoto;

class TETowary : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Karta towarowa");
    static inline const QString HighLevelRight = QStringLiteral("Karta_towarow_wysoki_poziom_poprawiania");

    explicit TETowary(QWidget *owner = nullptr);
    ~TETowary() override;

    // --- The card's operations (each on the edited record)
    // "&Ustaw nazwę".
    void SetNameFromSegments();
    // The "..." of the barcode: saves the card, then writes the code or
    // tells why not.
    void GenerateBarcode();
    // The kind chosen in the drop-down; false when refused (the drop-down
    // shows the stored kind again).
    bool ChangeCardType(int kind);
    // "F3 - Edytuj skład": edit mode on, or off with the composition tagged.
    void ToggleSkladEdit();
    [[nodiscard]] bool SkladEditMode() const { return m_skladEdit; }
    // Tags the composition on the server and shows it.
    void TagSklad();
    // The double click on the web address: http or https only.
    bool OpenUrl();
    void UpdateConversionText();
    // "Prz&yłącz do grupy..." with the chosen grouping card; "Odłącz od grupy".
    void AttachToGroup(const QString &groupGUID);
    void DetachFromGroup();
    void ClearDeposit();
    // The tree node of the card (the goods tree's choice).
    void ChooseTreeNode();
    // The symbol and name editable by the right or for a new card.
    [[nodiscard]] bool SymbolEditable() const;

    // The page remembered for the next card of the run.
    static int &RememberedPage();

    // --- Controls (owned by the window)
    QWidget *PageOgolne, *PageFinanse, *PageStatus, *PageInfo, *PageDodatkowe;
    QWidget *SegmentRow;
    QList<TDBTextCombo *> Segments;
    TDBEdit *EditSegment6, *EditSymbol, *EditNazwa, *EditKod, *EditUrl;
    QPushButton *ButtonKategorie, *ButtonMarki, *ButtonKatcol;
    TDBKeyCombo *ComboOdpowiada, *ComboGrupa;
    QPushButton *ButtonKod, *ButtonUstawNazwe, *ButtonOdswiezSegmenty, *ButtonDrzewo, *ButtonDostawca,
        *ButtonOferty, *ButtonCennik, *ButtonPrzylacz, *ButtonOdlacz, *ButtonCzyscKaucje, *ButtonZamienniki;
    QLabel *LabelTyp, *LabelDostawca, *LabelGrupa, *LabelPrzelicznik, *LabelWaga, *LabelKaucja;
    QComboBox *ComboTyp;
    TDBKeyCombo *ComboKaucja, *ComboVat, *ComboKlasaRab, *ComboJednostka, *ComboJednostkaPom, *ComboStatus,
        *ComboCzasOczek, *ComboMagazyn;
    TDBMemo *MemoSklad;
    QTextBrowser *ViewSklad;
    // The purchase prices and their labels, shown and editable by the
    // rights (TowarCardPriceAccess).
    TDBEdit *EditCenaEwid, *EditCenaZkp, *EditSrCena;
    QLabel *LabelCenaEwid, *LabelCenaZkp, *LabelSrCena;
    QAction *ActionSkladEdit, *ActionZachowajINowy;
    TFRTowrNgPhoto *Photo;

    // The grouping card's choice; by default the grouping cards' list. Tests set their own.
    std::function<bool(QString &GUID)> ChooseGroup;

    // --- TEData
    void PrepareData(const Variant &Key, int Mode) override;
    void AfterModal(const Variant &Key, int Mode) override;
    bool ApplyUpdates() override;
    void CancelUpdates() override;
    void UpdateActions() override;
    void ApplyAndInsert() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDataSet *card() const;
    TField *field(const char *name) const;
    void edit();
    void post();
    void refreshOnRecord();
    void fillLists();
    void newSegmentValue(int segment);
    void refreshSegments();
    void showKindRow();
    void renderSklad();
    void applyPriceAccess();

    bool m_skladEdit = false;
    int m_shownKind = 0;
    QList<QPair<QString, QString>> m_kinds;
};

// Opens the card editor for the goods data module's edit shell at its record.
void ExecuteTowaryEditor(const Variant &Key);
