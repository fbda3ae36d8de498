#pragma once
// TEZamienniki ("Zamienniki", node 1100): the editor of a goods item's
// substitutes over the substitutes edit shell (TShlEZamienniki): the
// pairs' grid and, below it, the current pair's substitute ("Zamiennik"),
// its comment for the customer and its priority. The title panel names the
// goods ("Zamienniki towaru...<goods>").
//
// "Wybierz zamiennik" (Alt+F, also the button; enabled while there are
// pairs) chooses the other goods of the current pair in the goods register:
// of the pair's two goods the one that is not the edited goods is replaced,
// the pair takes the chosen goods' name and symbol. A new pair asks for its
// substitute at once; a goods cannot be its own substitute. Closing saves
// or drops the changes as every editor does.

#include "bases/EData.h"

class QAction;
class QPushButton;
class TDBEdit;
class TGridList;
class TShlEZamienniki;

class TEZamienniki : public TEData {
    Q_OBJECT
public:
    static inline const QString EditorCaption = QStringLiteral("Zamienniki");
    static inline const QString TitleText = QStringLiteral("Zamienniki towaru...%1");
    static inline const QString ChooseCaption = QStringLiteral("Wybierz zamiennik");
    static inline const QString OwnSubstituteMessage = QStringLiteral("Towar nie może być swoim zamiennikiem.");

    explicit TEZamienniki(QWidget *owner = nullptr);

    TGridList *GLZamienniki = nullptr;
    TDBEdit *EZamiennikNazwa = nullptr;   // read only
    TDBEdit *EOpis = nullptr;
    TDBEdit *EPriorytet = nullptr;
    QPushButton *ButtonWybierz = nullptr;
    QAction *ActionWybierzZamiennik = nullptr;

    // The substitute choice above; true when the pair took a goods.
    bool ChooseSubstitute();
    void ExecuteNew() override;

protected:
    void PrepareData(const Variant &Key, int Mode) override;
    void BindData() override;
    void UpdateActions() override;

private:
    TShlEZamienniki *editShell() const;
    QString goodsKey() const;
};
