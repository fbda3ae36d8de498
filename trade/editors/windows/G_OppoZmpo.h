#pragma once
// GUI operations of a positions editor kept outside its form:
//   TGUI_Form      a mode with its change hook;
//   TGUI_EData     the edited shell and the grid showing it;
//   TGUI_EOppoZmpo the position operations of the classic positions editor
//                  on its document controller: the goods of a batch code,
//                  the remarks of a position (the remarks editor) and the
//                  actual quantity taken from the linked order line.
// The editor owns the object, gives it its controller and grid, and calls
// the operations from its commands.

#include <QObject>
#include <QString>

class TDataSet;
class TGridList;
class TINgPoCOM;
class TPersistentDataSetShell;

class TGUI_Form : public QObject {
    Q_OBJECT
public:
    explicit TGUI_Form(QObject *Owner = nullptr) : QObject(Owner) {}
    int Mode = 0;
    virtual void SetMode(int Value)
    {
        Mode = Value;
        ModeChanged();
    }
    virtual void ModeChanged() {}
};

class TGUI_EData : public TGUI_Form {
    Q_OBJECT
public:
    using TGUI_Form::TGUI_Form;
    TPersistentDataSetShell *Shell() const { return m_shell; }
    TGridList *Grid() const { return m_grid; }
    void SetShell(TPersistentDataSetShell *Value);
    void SetGrid(TGridList *Value);
    virtual void ShellChanged() {}
    virtual void GridChanged() {}

private:
    TPersistentDataSetShell *m_shell = nullptr;
    TGridList *m_grid = nullptr;
};

class TGUI_EOppoZmpo : public TGUI_EData {
    Q_OBJECT
public:
    static inline const QString NoCrLfSetting = QStringLiteral("Edycja uwag do pozycji bez entera");
    static inline const QString Uwagi2Setting = QStringLiteral("Edycja uwagi2 przy pozycjach dokumentu");
    static inline const QString BatchPrompt = QStringLiteral("Podaj kod kreskowy partii:");
    static inline const QString BatchCaption = QStringLiteral("Wyszukiwanie...");

    using TGUI_EData::TGUI_EData;
    TINgPoCOM *Controller() const { return m_controller; }
    // The controller and its positions shell.
    void SetController(TINgPoCOM *Value);

    // "Wstaw kod partii": the position whose number is the typed code gives
    // its goods and becomes the delivery. False when nothing was found.
    bool InsertBatchCode();
    // "Dodaj uwagę": the remarks editor over uwagi and uwagi2; on OK one
    // trailing CR LF is dropped (setting on), uwagi is written, uwagi2 only
    // with its setting, and the position posted.
    bool EditPozycjaUwagi();
    // "Wpisz ilość faktyczną ze zlecenia": the order line's first quantity
    // (zmpo.ilosc_pierwotna of the line GUIDzm) becomes the position's;
    // nothing without a line or a recorded first quantity.
    bool TakeOrderOriginalQuantity();
    // The command shows only in document mode for a position of an order.
    bool UpdateTakeOrderQuantity() const;

    bool IsOrderMode() const { return false; }
    bool IsDocumentMode() const { return !IsOrderMode(); }
    bool IsOtherPurchaseInvoice() const;

    // The positions dataset worked on when the editor has no controller (the
    // edit copy's forms); the controller's otherwise.
    TDataSet *PositionsDataSet = nullptr;

    // The text without one trailing CR LF (the rest kept).
    static QString WithoutTrailingCrLf(const QString &Text);

private:
    TDataSet *positions() const;
    TINgPoCOM *m_controller = nullptr;
};
