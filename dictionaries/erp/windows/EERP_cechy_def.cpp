/*
 * Edits one feature class together with the list of its features, as two data sets under one
 * editor. The class fields hang on the inherited DS, the grid on a separate m_featureSource fed
 * from a borrowed shell. That shell has to be given before the editor is executed, because
 * PrepareData rereads it for the class being opened. From then on modification checks, posting,
 * saving and cancelling each cover both data sets, with the class stored before its features.
 * Without a features shell the editor works on the class alone.
 */
#include "dictionaries/erp/windows/EERP_cechy_def.h"

#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/ClientDataSetBrowseShell.h"

#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// True only while a row holds unposted input; a null data set counts as not editing.
bool inFeatureEdit(TDataSet *ds) { return ds && (ds->State() == dsEdit || ds->State() == dsInsert); }

}   // namespace

TEERP_cechy_def::TEERP_cechy_def(QWidget *owner) : TEData(owner), m_featureSource(new TDataSource(Components()))
{
    setObjectName(QStringLiteral("EERP_cechy_def"));
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    const auto edit = [this](const char *name, const char *field, int chars) {
        return NewDBEdit(TabGeneral, DS, QString::fromLatin1(field), QString::fromLatin1(name), chars);
    };
    // Both check boxes share the stored values and the handler, so switching either one refreshes
    // the two date descriptions.
    const auto check = [this](const char *name, const char *field, const QString &text) {
        auto *c = new TDBInstantCheckBox(text, TabGeneral);
        c->setObjectName(QString::fromLatin1(name));
        // The classes show their marks as TAK and NIE.
        c->SetValueChecked(QStringLiteral("1;TAK"));
        c->SetValueUnchecked(QStringLiteral("0;NIE"));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        connect(c, &QCheckBox::stateChanged, this, [this] { updateDateTexts(); });
        return c;
    };
    // Each entry pairs the stored key with the text shown: picking "Tylko jedna z wielu wartości"
    // stands for "1" in radio_button.
    const auto combo = [this](const char *name, const char *field, const QList<QPair<QString, QString>> &entries) {
        auto *c = new TDBKeyCombo(TabGeneral);
        c->setObjectName(QString::fromLatin1(name));
        c->SetDataSource(DS);
        c->SetDataField(QString::fromLatin1(field));
        c->SetEntries(entries);
        return c;
    };
    EditNazwa = edit("EditNazwa", "nazwa", 44);
    CheckDataOd = check("CheckDataOd", "ma_DataOd", QStringLiteral("Ma pierwszą datę"));
    EditTekstDataOd = edit("EditTekstDataOd", "tekst_DataOd", 30);
    CheckDataDo = check("CheckDataDo", "ma_DataDo", QStringLiteral("Ma drugą datę"));
    EditTekstDataDo = edit("EditTekstDataDo", "tekst_DataDo", 30);
    ComboWybor = combo("ComboWybor", "radio_button",
                       {{QStringLiteral("0"), QStringLiteral("Wiele możliwych wartości")},
                        {QStringLiteral("1"), QStringLiteral("Tylko jedna z wielu wartości")}});
    ComboEdycja = combo("ComboEdycja", "EditValue",
                        {{QStringLiteral("0"), QStringLiteral("Brak edycji")},
                         {QStringLiteral("1"), QStringLiteral("Edycja wartości znakowych")},
                         {QStringLiteral("2"), QStringLiteral("Edycja wartości liczbowych")}});

    auto *form = new QFormLayout(TabGeneral);
    AddFormRow(form, QStringLiteral("&Nazwa klasy :"), EditNazwa);
    form->addRow(CheckDataOd);
    AddFormRow(form, QStringLiteral("Opis pierwszej daty :"), EditTekstDataOd);
    form->addRow(CheckDataDo);
    AddFormRow(form, QStringLiteral("Opis drugiej daty :"), EditTekstDataDo);
    AddFormRow(form, QStringLiteral("&Wybór wartości:"), ComboWybor);
    AddFormRow(form, QStringLiteral("&Edycja:"), ComboEdycja);

    // The features page has its own data source, so moving through the grid leaves the class
    // record in DS where it is.
    TabFeatures = new QWidget(PageControl);
    TabFeatures->setObjectName(QStringLiteral("TabFeatures"));
    PageControl->addTab(TabFeatures, QStringLiteral(" &2 Lista cech "));
    GLFeatures = new TGridList(TabFeatures);
    GLFeatures->setObjectName(QStringLiteral("GLFeatures"));
    GLFeatures->SetDataSource(m_featureSource);
    GLFeatures->setToolTip(FeaturesHint);
    auto *features = new QVBoxLayout(TabFeatures);
    features->addWidget(GLFeatures, 1);
    features->addWidget(new QLabel(FeaturesHint, TabFeatures));
    // Opening the page puts the focus in the grid, so that Insert reaches it without a click.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (PageControl->widget(index) == TabFeatures)
            GLFeatures->setFocus();
    });
    // Reads all four date controls, so it can run only once they have been created.
    updateDateTexts();
    resize(600, 420);
}

void TEERP_cechy_def::SetFeaturesShell(TClientDataSetBrowseShell *Shell) { m_features = Shell; }

void TEERP_cechy_def::PrepareData(const Variant &Key, int Mode)
{
    // The base goes first: the features are read for the class it has made current.
    TEData::PrepareData(Key, Mode);
    if (!m_features)
        return;
    // The features of the class edited: the shell reads its class's rows.
    if (TDataSet *ds = m_features->GetDataSet(); ds && ds->Active())
        ds->Close();
    m_features->RefreshCycle(false);
    // Attached only after the refresh, so the grid is given the data set as reread for this class.
    // The pointer is fetched again below, since the one above is scoped to its own if.
    m_featureSource->SetDataSet(m_features->GetDataSet());
    TDataSet *ds = m_features->GetDataSet();
    if (!ds || !ds->Active())
        return;
    // The key columns mean nothing to the user. FindField yields null for a column the data set
    // lacks, and such a column is skipped here and in the loop below.
    for (const char *hidden : {"idn", "IdnCechyDef"})
        if (TField *f = ds->FindField(QString::fromLatin1(hidden)))
            f->SetVisible(false);
    for (const auto &[name, label] : {std::pair{"opis", "Opis"}, {"priorytet", "Priorytet"}, {"wymagane", "Wymagane"}})
        if (TField *f = ds->FindField(QString::fromLatin1(name)))
            f->SetDisplayLabel(QString::fromLatin1(label));
}

void TEERP_cechy_def::AfterShowData()
{
    TEData::AfterShowData();
    PageControl->setCurrentIndex(0);
    // The check boxes signal only a change of state; when the record shown has the same marks as
    // before, no signal comes and this call sets the enabling.
    updateDateTexts();
    // Put off to the event loop, so the focus is set after the showing in progress has finished.
    // Only a new class gets it on the name.
    QTimer::singleShot(0, this, [this] {
        if (TDataSet *ds = DS->DataSet(); ds && ds->State() == dsInsert)
            EditNazwa->setFocus();
    });
}

void TEERP_cechy_def::updateDateTexts()
{
    // A date's description can be typed only while its mark is set; clearing the mark disables the
    // field but leaves its text alone.
    EditTekstDataOd->setEnabled(CheckDataOd->isChecked());
    EditTekstDataDo->setEnabled(CheckDataDo->isChecked());
}

bool TEERP_cechy_def::IsModified()
{
    TDataSet *features = m_featureSource->DataSet();
    // Three sources count: the class record, a feature row still being typed, and feature rows
    // posted locally but not yet sent. Leaving out the last would miss features that were added
    // and then left with the cursor.
    return TEData::IsModified() || inFeatureEdit(features) || (m_features && m_features->GetChangeCount() > 0);
}

void TEERP_cechy_def::PostData()
{
    // The open feature row is posted first, so it is among the pending changes when they are
    // saved.
    if (TDataSet *features = m_featureSource->DataSet(); inFeatureEdit(features))
        features->Post();
    TEData::PostData();
}

bool TEERP_cechy_def::ApplyUpdates()
{
    // The class first; its features only once it is stored.
    if (!TEData::ApplyUpdates())
        return false;
    // With no features open, the stored class alone makes the save a success.
    if (!m_features || !m_features->IsActive())
        return true;
    // A row may be in edit here when saving was not preceded by PostData; unposted input would not
    // be part of the changes applied.
    if (TDataSet *features = m_featureSource->DataSet(); inFeatureEdit(features))
        features->Post();
    m_features->ApplyChanges(-1);
    // The class is already stored at this point. If the features fail, false is returned and
    // AgreeClose is false, while the class stays saved.
    AgreeClose = m_features->ApplySucceeded;
    return AgreeClose;
}

void TEERP_cechy_def::CancelUpdates()
{
    // The reverse of saving: the open row is cancelled first, then the posted feature changes, and
    // the class last.
    if (m_features) {
        if (TDataSet *features = m_featureSource->DataSet(); inFeatureEdit(features))
            features->Cancel();
        m_features->CancelChanges();
    }
    TEData::CancelUpdates();
}
