/*
 * Edits one entity, with its controls bound to the fields of the edit shell's current row. The
 * constructor builds the form and fills the locality list once from the shared dictionary; typed
 * values reach the row through the data source. On saving, ApplyUpdates posts the row, checks the
 * three required fields and passes on to the base class only when they are filled.
 */
#include "tax/windows/EDekl_Podmioty.h"

#include "controls/PostalCodeEdit.h"

#include "controls/DBKeyCombo.h"
#include "records/DBEdit.h"

#include "dictionaries/slowniki/D_Slowniki.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>

namespace {

// The towns of the dictionaries module's GUS list, each shown with its
// commune, district and voivodeship so that towns of one name differ.
QList<QPair<QString, QString>> moduleLocalities()
{
    // A missing module, or a list that is closed or empty, gives no entries; the editor still
    // opens, with nothing to choose from.
    QList<QPair<QString, QString>> entries;
    TDSlowniki *dictionaries = DSlowniki();
    TClientDataSet *list = dictionaries ? dictionaries->DataSet(QStringLiteral("cdsMiejscGUS")) : nullptr;
    if (!list || !list->Active() || list->IsEmpty())
        return entries;
    // The list is shared: its current row is put back afterwards.
    const TBookmark current = list->GetBookmark();
    // Controls bound to the list would otherwise follow the walk row by row.
    list->DisableControls();
    for (list->First(); !list->Eof(); list->Next()) {
        const QString info = list->FieldByName(QStringLiteral("info"))->AsString();
        // A town "Zalesie" with info "gm. A" is shown as "Zalesie (gm. A)"; with an empty info the
        // brackets are left out.
        QString text = list->FieldByName(QStringLiteral("nazwa"))->AsString();
        if (!info.isEmpty())
            text += QStringLiteral(" (") + info + u')';
        entries.append({list->FieldByName(QStringLiteral("ID"))->AsString(), text});
    }
    // The row is put back before the controls are enabled, so they never see the last position of
    // the walk.
    list->GotoBookmark(current);
    list->EnableControls();
    return entries;
}

}   // namespace

TEDekl_Podmioty::TEDekl_Podmioty(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EDekl_Podmioty"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    // Makes an edit bound to one field, with a minimum width given in average characters of its
    // font. The tab page is its parent and frees it.
    const auto edit = [this](const QString &field, int chars) {
        auto *e = new TDBEdit(TabGeneral);
        e->SetDataSource(DS);
        e->SetDataField(field);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * chars);
        return e;
    };
    EditNazwa = edit(QStringLiteral("nazwa"), 56);
    EditUlica = edit(QStringLiteral("ulica"), 40);
    EditNrDomu = edit(QStringLiteral("nr_domu"), 10);
    EditKodPocztowy = new TPostalCodeEdit(TabGeneral);
    EditKodPocztowy->SetDataSource(DS);
    EditKodPocztowy->SetDataField(QStringLiteral("kod_pocztowy"));
    // Made before the tax number's edit because Tab follows the order of creation, and before
    // SetNextFocus, which needs the combo to exist.
    ComboMiejsce = new TDBKeyCombo(TabGeneral);
    ComboMiejsce->setObjectName(QStringLiteral("ComboMiejsce"));
    ComboMiejsce->SetDataSource(DS);
    ComboMiejsce->SetDataField(QStringLiteral("miejsceGUID"));
    // The closed combo shows what fits; its list is as wide as its entries.
    ComboMiejsce->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboMiejsce->setMinimumContentsLength(44);
    EditKodPocztowy->SetNextFocus(ComboMiejsce);
    EditTaxID = edit(QStringLiteral("taxID"), 16);

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, QStringLiteral("Nazwa &pełna:"), EditNazwa);
    AddFormRow(form, QStringLiteral("&Ulica:"), EditUlica);
    AddFormRow(form, QStringLiteral("Nr &domu:"), EditNrDomu);
    AddFormRow(form, QStringLiteral("&Kod poczt.:"), EditKodPocztowy);
    AddFormRow(form, QStringLiteral("&Miejscowość:"), ComboMiejsce);
    AddFormRow(form, QStringLiteral("&NIP:"), EditTaxID);
    // Read once for each editor, so towns added to the dictionary later appear when the editor is
    // next made.
    SetLocalities(moduleLocalities());
    resize(620, 340);
}

void TEDekl_Podmioty::SetLocalities(const QList<QPair<QString, QString>> &Entries)
{
    ComboMiejsce->SetEntries(Entries);
    int widest = 0;
    for (const auto &entry : Entries)
        widest = std::max(widest, ComboMiejsce->fontMetrics().horizontalAdvance(entry.second));
    // Four average characters are added to the longest entry: at 300 pixels and 7 per character
    // the list is at least 328 wide. With no entries the margin alone remains.
    ComboMiejsce->view()->setMinimumWidth(widest + ComboMiejsce->fontMetrics().averageCharWidth() * 4);
}

void TEDekl_Podmioty::AfterShowData()
{
    TEData::AfterShowData();
    PageControl->setCurrentIndex(0);
    // A zero timer runs once control is back in the event loop, so the focus is set after the
    // showing has finished. With this as its context the call is dropped if the editor is
    // destroyed first. An existing entity keeps the focus it was given.
    QTimer::singleShot(0, this, [this] {
        if (TDataSet *ds = DS->DataSet(); ds && ds->State() == dsInsert)
            EditNazwa->setFocus();
    });
}

bool TEDekl_Podmioty::ApplyUpdates()
{
    // Posting comes first, so the checks below see what was typed last.
    PostData();
    TDataSet *row = DS->DataSet();
    if (row && row->Active() && !row->IsEmpty()) {
        const auto empty = [row](const char *name) {
            // Spaces alone count as empty, so a name of three blanks is refused.
            return row->FieldByName(QString::fromLatin1(name))->AsString().trimmed().isEmpty();
        };
        // The first missing field decides the message: without both name and tax number, just the
        // name is reported.
        const QString refusal = empty("nazwa") ? NoNameMessage
            : empty("taxID")                   ? NoTaxIdMessage
            : empty("miejsceGUID")             ? NoPlaceMessage
                                               : QString();
        if (!refusal.isEmpty()) {
            ScreenError(refusal + u'\n' + NotSavedLine);
            // Keeps the window open so that the user can fill the field in; the base class's
            // saving is not reached.
            AgreeClose = false;
            return false;
        }
    }
    return TEData::ApplyUpdates();
}
