#pragma once
// TFEdycjaStanowMin ("Edycja stanów minimalnych dla wybranego towaru"): the
// minimum stock levels of one goods item, one stock row per warehouse the
// user may receive into or issue from (warehouse 0 never; a user with no
// such warehouse sees no rows). "Dodaj stan do nowego magazynu" (Ctrl+N)
// adds a row for a chosen warehouse, or moves to its row when it has one;
// a warehouse where the user's receipt and issue levels are both below 2
// is refused, and the level of such a row is read-only. "Zapisz" writes the
// changes to TowrPo (a new row inserted, a changed level updated by key);
// when the server refuses any, the dialog stays open with the error and the
// user's input, Cancel drops them.

#include "dialogs/E_OkCancelDlg.h"

#include <QString>
#include <functional>

class QAction;
class QLabel;
class TDataSource;
class TGridList;
class TJSQLClientDataSet;

class TFEdycjaStanowMin : public TEOkCancelDlg {
    Q_OBJECT
public:
    static inline const QString DialogCaption = QStringLiteral("Edycja stanów minimalnych dla wybranego towaru");
    static inline const QString NoRightMessage = QStringLiteral("Brak uprawnienia do magazynu \"%1\"");
    // The level of the user's receipt or issue right a warehouse needs.
    static constexpr int EditLevel = 2;

    explicit TFEdycjaStanowMin(QWidget *owner = nullptr);
    ~TFEdycjaStanowMin() override;

    // The warehouse a row may be added for, and the user's levels there.
    struct TWarehouse {
        int Number = -1;
        QString Name;
        int Receipt = 0, Issue = 0;
    };
    // The warehouses with any receipt or issue right of the user ("1,3";
    // empty for none); by default the warehouses place's list.
    std::function<QString()> WarehouseList;
    // One warehouse's name and levels; false when the place does not know it.
    std::function<bool(int Number, TWarehouse &Warehouse)> FindWarehouse;
    // The warehouse choice ("Wybierz magazyn "); false when cancelled.
    std::function<bool(TWarehouse &Warehouse)> ChooseWarehouse;

    // Opens the rows of the goods item.
    void Open(const QString &towarGUID);
    [[nodiscard]] static QString RowsStatement(const QString &towarGUID, const QString &warehouseList);
    // "Dodaj stan do nowego magazynu".
    void AddWarehouse();
    // The level of the current row editable or read-only by the user's rights.
    void UpdateEditable();
    // Posts and writes the changes; false (and the message shown) when the
    // server refused one.
    bool SaveChanges();
    [[nodiscard]] const QString &LastError() const { return m_lastError; }

    TJSQLClientDataSet *cdsStanyMin;
    TDataSource *DSStanyMin;
    TGridList *GridStanyMin;
    QLabel *LabelSymbol, *LabelNazwa;
    QAction *ActionDodaj;

protected:
    // "Zapisz" writes the changes first; a refusal keeps the dialog.
    bool CloseQuery() override;

private:
    QString m_towarGUID, m_openedGUID;
    QString m_lastError;
};

// The dialog for the goods item; true when it closed with "Zapisz" and the
// changes were written.
bool EditMinimumStock(const QString &towarGUID);
