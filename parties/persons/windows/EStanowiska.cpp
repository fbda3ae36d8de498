/*
 * Edits a position together with the list of its features, which live in two datasets. DSPosition
 * serves the position's fields, while the inherited DS serves the features' grid. BeforeShowData
 * links DSPosition to the position's dataset and directs saving to the features' shell; PostData
 * then has to post both datasets. AddFeature takes a feature from the register and either replaces
 * the row of the same class or adds a new one.
 */
#include "parties/persons/windows/EStanowiska.h"

#include "parties/persons/windows/DBPlacesSlownikiHR.h"
#include "parties/persons/ShellsHRDict.h"

#include "controls/DBMemo.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "services/ScreenApplication.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TEStanowiska::TEStanowiska(QWidget *owner) : TEData(owner), DSPosition(new TDataSource(Components()))
{
    setObjectName(u"EStanowiska"_s);
    SetCaption(EditorCaption);
    SetTitle(EditorCaption);
    auto *boxPosition = new QGroupBox(u" Stanowisko "_s, TabGeneral);
    EditNazwa = new TDBEdit(boxPosition);
    EditNazwa->SetDataSource(DSPosition);
    EditNazwa->SetDataField(u"stanowisko"_s);
    EditNazwa->setMinimumWidth(EditNazwa->fontMetrics().averageCharWidth() * 50);
    EditKodZUS = new TDBEdit(boxPosition);
    EditKodZUS->SetDataSource(DSPosition);
    EditKodZUS->SetDataField(u"KodZUS"_s);
    EditKodZUS->setMaximumWidth(EditKodZUS->fontMetrics().averageCharWidth() * 24);
    MemoOkreslenie = new TDBMemo(boxPosition);
    MemoOkreslenie->SetDataSource(DSPosition);
    MemoOkreslenie->SetDataField(u"okresl_stan"_s);
    auto *form = new QFormLayout(boxPosition);
    AddFormRow(form, u"&Nazwa stanowiska :"_s, EditNazwa);
    AddFormRow(form, u"&Kod ZUS :"_s, EditKodZUS);
    AddFormRow(form, u"&Określenie stanwiska:"_s, MemoOkreslenie);

    auto *boxFeatures = new QGroupBox(u" Cechy "_s, TabGeneral);
    GridCechy = new TGridList(boxFeatures);
    GridCechy->SetDataSource(DS);
    auto *features = new QVBoxLayout(boxFeatures);
    features->addWidget(GridCechy);
    // Hands the grid to the base class as the list this editor works on.
    GridList = GridCechy;

    auto *page = new QVBoxLayout(TabGeneral);
    page->addWidget(boxPosition);
    page->addWidget(boxFeatures, 1);
    resize(640, 520);
}

void TEStanowiska::BeforeShowData()
{
    TEData::BeforeShowData();
    // With a shell of another type the cast gives null; DSPosition then gets no dataset here and
    // the save is not redirected.
    auto *features = dynamic_cast<TShellEStanowiskaPo *>(Shell());
    if (features && features->Position)
        DSPosition->SetDataSet(features->Position->GetDataSet());
    // The save and the cancel go to the features' shell, which saves the
    // position first and then its features (its master shell, the
    // position's, would save the position alone).
    if (features)
        SetBrowseShellOverride(features);
    // The editor works on the position's list of features: it navigates
    // them and offers new, edit and delete (enabled while they can be
    // changed).
    if (TPersistentDataSetShell *shell = Shell()) {
        shell->AllowNavigate = true;
        shell->AllowRecordActions = true;
    }
    SetSysId(hrpStanowiska);
}

void TEStanowiska::PostData()
{
    // The base class handles the features' source, and the position is posted here because its
    // edits sit in DSPosition. Without this step they would stay unposted when the save begins.
    TEData::PostData();
    TDataSet *position = DSPosition->DataSet();
    // Post is called only on a row in edit or insert state, so an untouched position is passed
    // over.
    if (position && (position->State() == dsEdit || position->State() == dsInsert))
        position->Post();
}

void TEStanowiska::ExecuteNew() { Guarded([this] { AddFeature(); }); }

bool TEStanowiska::AddFeature()
{
    TDBPlacesSlowniki *features = PlaceSlownikiHR(hrpCechyStanowisk);
    TDataSet *rows = DS->DataSet();
    if (!features || !rows || !rows->Active())
        return false;
    Variant featureKey;
    if (!features->GUI_Choice(featureKey, QString()) || IsEmptyPlaceKey(featureKey))
        return false;
    TDataSet *chosen = features->BrowseShell()->GetDataSet();
    const QString featureClass = chosen->FieldByName(u"idn_klasy_cech"_s)->AsString();
    // Text in tresc decides whether a class may occur more than once; blanks alone count as no
    // text.
    const bool hasContent = !chosen->FieldByName(u"tresc"_s)->AsString().trimmed().isEmpty();
    // Locate also makes the found row current, which is the one Edit then overwrites. If class A
    // is already listed, a new feature of A without text asks to replace that row, while one with
    // text is appended beside it.
    if (rows->Locate(u"klasa_cech"_s, Variant(featureClass)) && !hasContent) {
        // Answering no leaves the values of the found row as they were.
        if (!ScreenQuestion(ReplaceQuestion, false))
            return false;
        rows->Edit();
    } else {
        rows->Append();
    }
    rows->FieldByName(u"cecha"_s)->SetAsString(VarToStr(featureKey));
    rows->FieldByName(u"klasa_cech"_s)->SetAsString(featureClass);
    rows->FieldByName(u"nazwa_cechy"_s)->SetAsString(chosen->FieldByName(u"opis"_s)->AsString());
    // The name held by the feature's row is the fallback. It gives way to the name in the class
    // list when that list is open and contains the class.
    QString className = chosen->FieldByName(u"nazwa_klasy"_s)->AsString();
    if (TDBPlacesSlowniki *classes = PlaceSlownikiHR(hrpKlasyCechStanowisk); classes && classes->BrowseShell()) {
        TDataSet *list = classes->BrowseShell()->GetDataSet();
        if (list->Active() && list->Locate(u"GUID"_s, Variant(featureClass)))
            className = list->FieldByName(u"nazwa_klasy"_s)->AsString();
    }
    rows->FieldByName(u"nazwa_klasy"_s)->SetAsString(className);
    // All values are set before the post, so the row goes in complete, whether it was replaced or
    // appended.
    rows->Post();
    return true;
}
