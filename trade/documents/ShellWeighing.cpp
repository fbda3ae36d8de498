/*
 * Feeds the browse lists of trips and weighings: it narrows their SQL by the chosen view and
 * dresses the opened dataset for display. Each shell does its display work after the base class
 * has handled the opening, because the labels and text handlers sit on fields of an active
 * dataset. The two column tables decide what is shown, and showAs redirects the date columns to
 * text columns of the same row. The view condition of TShellWeighing goes into DefaultSQL before
 * the filter is applied, so changing the view means reading the list again.
 */
#include "trade/documents/ShellWeighing.h"

#include "sql/SQLText.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "db/ShownFields.h"

using namespace Qt::StringLiterals;

namespace {

// In the order the lists show them; the rest are keys and helpers.
constexpr TShownField WeighingColumns[] = {
    {u"DataWyjazdu", u"Data wyjazdu", 18},
    {u"Pomiary", u"Pomiary", 7},
    {u"VEH1_Str", u"Numer rej samochodu", 12},
    {u"W1_AT", u"Data ważenia 1", 18},
    {u"W1_Osoba", u"Osoba ważenie 1", 18},
    {u"VEH2_Str", u"Numer rej. naczepy", 12},
    {u"W2_AT", u"Data ważenia 2", 18},
    {u"W2_Osoba", u"Osoba ważenie 2", 18},
    {u"Samochod_Info", u"Samochód", 18},
    {u"Kierowca", u"Kierowca", 18},
    {u"KontrahNazwa", u"Nazwa kontrahenta", 30},
    {u"NrdokMag", u"Nr dok mag", 14},
    {u"nrzamw", u"Nr zam", 14},
    {u"StateInfStr", u"Stan", 22},
    {u"WagaPrzed", u"Waga przed", 10},
    {u"WagaPo", u"Waga po", 10},
    {u"WagaNetto", u"Waga netto", 10},
    {u"Towar", u"Towar", 24},
    {u"oppo_Ilosc", u"Ilość WZ", 10},
    {u"ugrp", u"Grupa upr.", 18},
};

constexpr TShownField TripColumns[] = {
    {u"DataWyjazdu", u"Data wyjazdu", 18},
    {u"nrwewn", u"Nr wyjazdu", 12},
    {u"Temat", u"Nazwa wyjazdu", 30},
    {u"VEH1_Str", u"Numer rej samochodu", 12},
    {u"VEH2_Str", u"Numer rej. naczepy", 12},
    {u"Kierowca", u"Kierowca", 18},
    {u"Wazenia", u"Ważenia", 8},
};

// A date column shows the text the view made of it (minutes, no seconds).
void showAs(TDataSet &ds, const QString &Date, const QString &Text)
{
    // Both columns must be present; otherwise the date keeps its own text, and the handler below
    // never meets a missing text column.
    TField *date = ds.FindField(Date);
    if (!date || !ds.FindField(Text))
        return;
    // Text is captured by value because the handler outlives this call. It reads the text column
    // of the current row each time, and hands out the field's own value when the text is not for
    // display.
    date->OnGetText = [Text](TField *f, QString &text, bool display) {
        text = display ? f->DataSet()->FieldByName(Text)->AsString() : f->AsString();
    };
}

}   // namespace

void ApplyWeighingFieldLabels(TDataSet &DataSet)
{
    ShowOnlyFields(DataSet, WeighingColumns);
    showAs(DataSet, u"DataWyjazdu"_s, u"Czas_wyj_str"_s);
    showAs(DataSet, u"W1_AT"_s, u"W1_AT_str"_s);
    showAs(DataSet, u"W2_AT"_s, u"W2_AT_str"_s);
}

void ApplyTripFieldLabels(TDataSet &DataSet)
{
    ShowOnlyFields(DataSet, TripColumns);
    showAs(DataSet, u"DataWyjazdu"_s, u"Czas_wyj_str"_s);
}

TShellTrips::TShellTrips(TComponent *owner) : TClientDataSetBrowseShell(owner) { setObjectName(u"ShellTrips"_s); }

void TShellTrips::SetDisplayLabels()
{
    // Can be called at any time: without an open dataset it does nothing, and DataSetAfterOpen
    // applies the labels later.
    if (TDataSet *ds = GetDataSet(); ds && ds->Active())
        ApplyTripFieldLabels(*ds);
}

void TShellTrips::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    SetDisplayLabels();
}

void TShellWeighing::SetDisplayLabels()
{
    if (TDataSet *ds = GetDataSet(); ds && ds->Active())
        ApplyWeighingFieldLabels(*ds);
}

void TShellWeighing::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    SetDisplayLabels();
}

void TShellWeighingArch::SetDisplayLabels()
{
    if (TDataSet *ds = GetDataSet(); ds && ds->Active())
        ApplyWeighingFieldLabels(*ds);
}

void TShellWeighingArch::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    SetDisplayLabels();
}

TShellWeighing::TShellWeighing(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellWeighing"_s);
}

const QStringList &TShellWeighing::ViewNames()
{
    // The position in the list is the view number, so the order must match TView: index 0 is
    // vCurrent, index 1 is vClosed.
    static const QStringList names{u"Aktualne"_s, u"Zamknięte"_s};
    return names;
}

QString TShellWeighing::ViewCondition(int View)
{
    switch (View) {
    case vCurrent:
        return u" NOT wp.State IN ('END', 'CANCEL') "_s;
    case vClosed:
        // Closed since 18:00 of the day before; older ones are the archive's.
        return u" wp.State IN ('END', 'CANCEL') AND wp.Last_At > CURRENT_DATE() - INTERVAL 6 HOUR "_s;
    default:
        // An unknown view number gives no condition, so the list then holds open and closed
        // weighings alike.
        return {};
    }
}

void TShellWeighing::Data_PrepareSQLBeforeFilter()
{
    TClientDataSetBrowseShell::Data_PrepareSQLBeforeFilter();
    // Statement already has a WHERE and ends in ORDER BY, so the condition cannot simply be
    // appended to the text; AddSQLWhere takes it instead.
    if (const QString condition = ViewCondition(GetViewMode()); !condition.isEmpty())
        SetDefaultSQL(AddSQLWhere(DefaultSQL, condition));
}

void TShellWeighing::SetWeighingView(int View)
{
    if (GetViewMode() != View)
        SetViewMode(View, true);
}

TShellWeighingArch::TShellWeighingArch(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellWeighingArch"_s);
}
