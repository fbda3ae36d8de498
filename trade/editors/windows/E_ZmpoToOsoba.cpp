/*
 * Lets the user give quantities of the current goods to the people of one counterparty and turns
 * them into positions after OK. The constructor reads the people, has Split fill in the quantities
 * from Positions and then connects the grid. ExecuteZmpoToOsoba runs the dialog and passes the
 * edited list back to Split, so typed quantities wait in that list until OK.
 */
#include "trade/editors/windows/E_ZmpoToOsoba.h"

#include "grids/JDBGrid.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "db/Params.h"
#include "core/Exceptions.h"
#include "services/ScreenApplication.h"
#include "ui/Button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEZmpoToOsoba::TEZmpoToOsoba(const QString &KontrGUID, TDataSet *Positions, QWidget *owner)
    : TDialogForm(owner), GLOsob(new TGridList(this)), m_ds(std::make_unique<TDataSource>())
{
    setObjectName(u"EZmpoToOsoba"_s);
    SetCaption(u"Przypisywanie osoby...   "_s);
    auto *layout = new QVBoxLayout(this);
    GLOsob->setObjectName(u"GLOsob"_s);
    GLOsob->SetOption(dgEditing, true);
    GLOsob->SetDataSource(m_ds.get());
    layout->addWidget(GLOsob, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnOK = new TButton(u"OK"_s, mrOk, this);
    BtnOK->setObjectName(u"BtnOK"_s);
    BtnAnuluj = new TButton(u"Anuluj"_s, mrCancel, this);
    BtnAnuluj->setObjectName(u"BtnAnuluj"_s);
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnAnuluj);
    layout->addLayout(buttons);
    resize(560, 420);
    // The goods are those of the row Positions stands on while the dialog is built, so the caller
    // must place it first.
    if (Positions && Positions->Active() && !Positions->IsEmpty())
        if (TField *f = Positions->FindField(u"idntowr"_s))
            Split.GoodsGUID = f->AsString();
    // Leaving here, or after a failed query, keeps cdsListaOsob null, and ExecuteZmpoToOsoba then
    // returns false even after OK.
    if (!ConnectSupport())
        return;
    TParams p;
    p.CreateParam(ftString, u"k"_s).SetValue(KontrGUID);
    try {
        cdsListaOsob = ConnectSupport()->OpenQueryOwned(
            u" Select Nazwisko, info1, info2, Imiona, DataUrodzenia, GUID, '0' as Checked,  _varDOUBLE(0.0) as ilosc  "
            "from osoby where kontrGUID = :k ORDER BY Nazwisko, Imiona "_s,
            &p);
    } catch (const Exception &e) {
        // The dialog shows an empty list and the reason; OK then changes nothing.
        ScreenError(e.Message());
        return;
    }
    TDataSet *list = cdsListaOsob.get();
    // Runs before the fields become read-only and before ilosc gets its OnChange, so loading does
    // not go through that handler.
    Split.LoadQuantities(list, Positions);
    struct TShown {
        QString name, caption;
        int width;
    };
    const QList<TShown> shown = {{u"ilosc"_s, u"Ilość"_s, 8}, {u"Nazwisko"_s, u"Nazwisko"_s, 16},
                                 {u"Imiona"_s, u"Imiona"_s, 14}, {u"info1"_s, u"Nr ewid."_s, 8},
                                 {u"info2"_s, u"Nr szafy"_s, 8}};
    // Every field is hidden and locked first, then the ones in the table above come back. Checked
    // stays writable though hidden, because the handler of ilosc writes it.
    for (TField *f : list->Fields()) {
        f->SetVisible(false);
        f->SetReadOnly(f->FieldName() != u"ilosc"_s && f->FieldName() != u"Checked"_s);
    }
    int index = 0;
    for (const TShown &c : shown)
        if (TField *f = list->FindField(c.name)) {
            f->SetVisible(true);
            f->SetDisplayLabel(c.caption);
            f->SetDisplayWidth(c.width);
            f->SetIndex(index++);
        }
    // A quantity above 0 ticks the person.
    list->FieldByName(u"ilosc"_s)->OnChange = [list](TField *f) {
        list->FieldByName(u"Checked"_s)->SetAsString(f->AsFloat() > 0 ? u"1"_s : u"0"_s);
    };
    m_ds->SetDataSet(list);
}

TEZmpoToOsoba::~TEZmpoToOsoba()
{
    // The grid is a child widget and outlives the members m_ds and cdsListaOsob, so it must let go
    // of them here.
    GLOsob->SetDataSource(nullptr);
    m_ds->SetDataSet(nullptr);
}

bool ExecuteZmpoToOsoba(const QString &KontrGUID, TDataSet *Positions, std::function<void()> AppendPosition)
{
    TEZmpoToOsoba dialog(KontrGUID, Positions);
    dialog.Split.AppendPosition = std::move(AppendPosition);
    if (dialog.ShowModal() != mrOk || !dialog.cdsListaOsob)
        return false;
    TDataSet *list = dialog.cdsListaOsob.get();
    // The row typed last may still be in edit; posting it makes its quantity part of the list
    // before Split reads it.
    if (list->State() == dsEdit)
        list->Post();
    dialog.Split.ApplyPersonQuantities(list, Positions);
    return true;
}
