/*
 * Two modal dialogs that edit data sets in place of plain values. The first binds its controls to
 * a document's extension row, so what is typed lands in that row at once, and its Execute function
 * then either stores the row or throws the changes away. The second copies a list of codes into a
 * data set of its own, has the user tick them in a grid and joins the ticked ones into one text
 * field. The dialogs only end with OK or Cancel; storing is done afterwards by the two Execute
 * functions.
 */
#include "trade/sales/windows/E_OpngJPKDlg.h"

#include "trade/sales/D_Sprzedaz.h"
#include "trade/sales/MultiCheckedCodes.h"

#include "controls/JDBControls.h"
#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "services/ScreenApplication.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Both buttons do no more than end exec() with Accepted or Rejected. The dialog is the box's
// parent and deletes it.
QDialogButtonBox *jpkOkCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Anuluj"_s);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

// Word wrap makes the label's height depend on its width, which is why the dialog's size is worked
// out from a chosen width.
QLabel *jpkLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setBuddy(buddy);
    return label;
}

}   // namespace

TEOpngJPKDlg::TEOpngJPKDlg(TDataSet *Ext, QWidget *parent) : QDialog(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EOpngJPKDlg"_s);
    setWindowTitle(Caption);
    m_source->SetDataSet(Ext);
    // The edits share one data source, so the dialog needs no code to load or save its fields.
    const auto edit = [this](const char *name, const QString &field) {
        auto *e = new TDBEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->SetDataSource(m_source.get());
        e->SetDataField(field);
        return e;
    };
    CBP19 = new TDBInstantCheckBox(QString(), this);
    CBP19->setObjectName(u"CBP19"_s);
    CBP19->SetDataSource(m_source.get());
    CBP19->SetDataField(u"jpkP19"_s);
    // The field holds the text "1" or "0", not a boolean.
    CBP19->SetValueChecked(u"1"_s);
    CBP19->SetValueUnchecked(u"0"_s);
    EP19a = edit("EP19a", u"jpkP19a"_s);
    EP19b = edit("EP19b", u"jpkP19b"_s);
    EP19c = edit("EP19c", u"jpkP19c"_s);
    EP22a = new TJDBDateEdit(this);
    EP22a->setObjectName(u"EP22a"_s);
    EP22a->SetDataSource(m_source.get());
    EP22a->SetDataField(u"jpkP22a"_s);
    EP22b = edit("EP22b", u"jpkP22b"_s);
    EP22c = edit("EP22c", u"jpkP22c"_s);

    auto *layout = new QVBoxLayout(this);
    auto *p19 = new QGridLayout;
    p19->addWidget(CBP19, 0, 0, Qt::AlignTop);
    p19->addWidget(jpkLabel(u"Dostawa towarów lub świadczenie usług zwolnionych od podatku na podstawie art. 43 ust. 1, "
                            "art. 113 ust. 1 i 9 albo przepisów wydanych na podstawie art. 82 ust. 3"_s,
                            CBP19, this),
                   0, 1);
    p19->setColumnStretch(1, 1);
    layout->addLayout(p19);
    // Each caption stands above its control, as the legal texts are too long to stand beside one.
    const std::pair<QString, QWidget *> rows[] = {
        {u"Przepis ustawy albo aktu wydanego na podstawie ustawy, na podstawie którego podatnik stosuje zwolnienie od "
         "podatku:"_s,
         EP19a},
        {u"Przepis dyrektywy 2006/112/WE, który zwalnia od podatku taką dostawę towarów lub takie świadczenie usług:"_s,
         EP19b},
        {u"Inna podstawa prawna wskazująca na to, że dostawa towarów lub świadczenie usług korzysta ze zwolnienia:"_s,
         EP19c},
        {u"Data dopuszczenia nowego środka transportu do użytku:"_s, EP22a},
        {u"Przebieg pojazdu:"_s, EP22b},
        {u"Liczba godzin roboczych używania nowego środka transportu:"_s, EP22c},
    };
    for (const auto &[text, widget] : rows) {
        layout->addWidget(jpkLabel(text, widget, this));
        layout->addWidget(widget);
    }
    layout->addStretch();
    layout->addWidget(jpkOkCancel(this));
    // Wide enough for the long legal captions in two or three lines, as
    // high as they wrap at that width (also at a large font).
    const int width = std::clamp(fontMetrics().averageCharWidth() * 90, 560, 760);
    // With an average character 7 pixels wide the width is 90 * 7 = 630; with 10 it would be 900
    // and is held at 760. The height has to be asked for at that very width, because the wrapped
    // captions take more lines the narrower the dialog is.
    resize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : sizeHint().height());
}

// Defined here, where TDataSource is a complete type; the header only declares it and unique_ptr
// needs the whole type to delete it.
TEOpngJPKDlg::~TEOpngJPKDlg() = default;

bool ExecuteOpngJPKDlg(const QString &GUID, TDSprzedaz *Module)
{
    // Declared before the dialog so that a module made for this call outlives the controls bound
    // to its data set.
    std::unique_ptr<TDSprzedaz> own;
    if (!Module)
        Module = DSprzedaz();
    // Without a module from the caller or the application, one is made for the length of this
    // call.
    if (!Module) {
        own = std::make_unique<TDSprzedaz>();
        Module = own.get();
    }
    // No row means nothing to edit: the result is false, with no message and no dialog.
    TClientDataSet *ext = Module->OpenDocumentExt(GUID);
    if (!ext || ext->IsEmpty())
        return false;
    TEOpngJPKDlg dialog(ext);
    // The edit still open is cancelled first, then the posted changes are dropped. The data set
    // belongs to the module, which may live on after this call, so changes left behind would still
    // be in it.
    if (dialog.exec() != QDialog::Accepted) {
        if (ext->State() == dsEdit || ext->State() == dsInsert)
            ext->Cancel();
        ext->CancelUpdates();
        return false;
    }
    // The error is shown here; the caller only learns that nothing was stored.
    if (!Module->ApplyDocumentExt()) {
        ScreenError(u"Nie udało się zapisać danych do JPK."_s);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- codes checked on a list

TEMultiCheckedDlg::TEMultiCheckedDlg(const QString &Text, TDataSet *Values, QWidget *parent)
    : QDialog(parent), m_codes(std::make_unique<TClientDataSet>()),
      m_shell(std::make_unique<TClientDataSetBrowseShell>())
{
    setObjectName(u"EMultiCheckedDlg"_s);
    // The known codes as a list of their own: the caller's list is left as it is.
    m_codes->FieldDefs().Add(u"value"_s, ftString, 100);
    // The description is optional in the caller's list, but this copy has the field in any case.
    m_codes->FieldDefs().Add(u"opis"_s, ftString, 255);
    m_codes->FieldDefs().Add(u"checked"_s, ftInteger);
    m_codes->CreateDataSet();
    // The description comes from "opis", else from "nazwa", else it stays empty.
    TField *described = Values ? Values->FindField(u"opis"_s) : nullptr;
    if (!described && Values)
        described = Values->FindField(u"nazwa"_s);
    // A null or closed list gives an empty grid, not an error.
    if (Values && Values->Active()) {
        // The loop moves the caller's own cursor, so its place is kept here and restored
        // afterwards if the bookmark still holds.
        const TBookmark here = Values->GetBookmark();
        for (Values->First(); !Values->Eof(); Values->Next())
            m_codes->AppendRecord({Variant(Values->FieldByName(u"value"_s)->AsString()),
                                   Variant(described ? described->AsString() : QString()), Variant(0)});
        if (Values->BookmarkValid(here))
            Values->GotoBookmark(here);
    }
    // Has to follow the copying, since it marks rows that are already in the list.
    CheckCodes(m_codes.get(), Text);
    m_codes->FieldByName(u"value"_s)->SetDisplayLabel(u"Kod"_s);
    m_codes->FieldByName(u"value"_s)->SetDisplayWidth(12);
    m_codes->FieldByName(u"opis"_s)->SetDisplayLabel(u"Opis"_s);
    m_codes->FieldByName(u"opis"_s)->SetDisplayWidth(80);
    // The mark is shown by the grid's check indicator, so its column would only repeat it as 0 or
    // 1.
    m_codes->FieldByName(u"checked"_s)->SetVisible(false);
    m_shell->SetDataSet(m_codes.get());
    m_shell->KeyFieldName = u"value"_s;
    // Ties the grid's check marks to the field that Text() later reads through CheckedCodesText.
    m_shell->CheckFieldName = u"checked"_s;

    FGLMC = new TFGridList(this);
    FGLMC->setObjectName(u"FGLMC"_s);
    FGLMC->SetShell(m_shell.get());
    FGLMC->UseChecks = true;
    FGLMC->SetAllowedIndicators(IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
    FGLMC->SetIndicator(ikCheck, true);
    FGLMC->SetShowChecks(true);
    FGLMC->GL->SetOption(dgIndicator, true);
    // Whole rows are selected and cells cannot be typed in, so the codes and descriptions stay as
    // copied.
    FGLMC->GL->SetOption(dgRowSelect, true);
    FGLMC->GL->SetOption(dgEditing, false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FGLMC, 1);
    layout->addWidget(jpkOkCancel(this));
    // The codes' descriptions in full at the normal font, within a small screen.
    resize(std::clamp(fontMetrics().averageCharWidth() * 100, 460, 780), 400);
}

// Members are destroyed before QWidget deletes its children, so without this delete the grid would
// outlive both. Deleting a child also takes it off its parent's list, so it is not deleted twice.
TEMultiCheckedDlg::~TEMultiCheckedDlg()
{
    // The grid goes before the shell and the list it shows.
    delete FGLMC;
}

// The last mark may still sit in an open edit, so it is posted before the codes are joined. The
// method can be const because only the data set behind the pointer changes.
QString TEMultiCheckedDlg::Text() const
{
    if (m_codes->State() == dsEdit || m_codes->State() == dsInsert)
        m_codes->Post();
    return CheckedCodesText(m_codes.get());
}

bool ExecuteMultiCheckedDlg(TField *Field, TDataSet *Values)
{
    if (!Field)
        return false;
    TEMultiCheckedDlg dialog(Field->AsString(), Values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString text = dialog.Text();
    TDataSet *ds = Field->DataSet();
    // A record already being edited or inserted keeps its state. It is not posted here; that is
    // left to the caller.
    if (ds && ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    Field->SetAsString(text);
    return true;
}
