/*
 * Holds the turnover statement with its filters, and a second data set with the documents related
 * to the current position. The constructor ties these together: the shell runs the statement, the
 * filter container supplies its conditions and lookup lists, and the data source reports row
 * changes. Each such change leads to ReloadRelated, which remembers the position it last loaded
 * and queries again only when needed. The filters are stored under an id that UseFilterProfile can
 * switch, so it should be called before the statement is shown.
 */
#include "goods/zestawienia/D_Zestawienia.h"

#include "goods/zestawienia/C_ZObrotyTowaru.h"

#include "goods/stan/D_Stan.h"
#include "goods/towary/D_Towary.h"
#include "goods/towary/StatementSupport.h"

#include "dictionaries/slowniki/D_Slowniki.h"
#include "dictionaries/slownpierw/CatColNames.h"

#include "appmodules/ModuleClasses.h"
#include "sorvan/DocumentKinds.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/FiltersEditor.h"
#include "shells/ClientDataSetBrowseShell.h"

namespace {

using ZestawieniaFlags = FilterFlagSet::TSetFilterFlag;

// Opens the list without asking for filters, since it only serves a lookup. The result is nullptr
// for a missing shell, and also when the shell's data set is not a TClientDataSet.
TClientDataSet *openedZestawieniaList(TClientDataSetBrowseShell *shell)
{
    if (!shell)
        return nullptr;
    shell->OpenIfClosed(false);
    return dynamic_cast<TClientDataSet *>(shell->GetDataSet());
}

// The lookup lists of the turnover's items by field name.
TClientDataSet *zestawieniaLookup(const QString &field)
{
    // The counterparty fields are tried first; the names below are compared in lower case, so a
    // new one must be written in lower case here even if its filter item is not.
    if (TClientDataSet *counterparties = CounterpartyFilterLookup(field))
        return counterparties;
    const QString f = field.toLower();
    if (f == u"idntowr")
        return DTowary() ? DTowary()->cdsTowary : nullptr;
    if (f == u"usluga")
        return DTowary() ? DTowary()->cds_Uslugi : nullptr;
    TDSlowniki *dictionaries = DSlowniki();
    if (!dictionaries)
        return nullptr;
    if (f == u"zmagazynu" || f == u"domagazynu")
        return openedZestawieniaList(dictionaries->Shell(QStringLiteral("cdsMagazyny")));
    if (f == u"wyroznik")
        return openedZestawieniaList(dictionaries->Shell(QStringLiteral("cdsWyrozniki")));
    return nullptr;
}

// Builds the filter items: each row gives the item's name, the column or expression, the table
// alias, the caption, the allowed comparisons, the initial one and the type, with a statement for
// the list where there is one. rodzaj_fin has an empty alias because its expression already names
// NG1 and NG.
void makeZestawieniaFilters(TFilterConteners *fc)
{
    const ZestawieniaFlags dates = FilterFlags({ffEqu, ffLess, ffGreater, ffBetween});
    const ZestawieniaFlags eqIn = FilterFlags({ffEqu, ffIN});
    const ZestawieniaFlags texts = FilterFlags({ffEqu, ffLike, ffLikeBegin});
    const char *kinds = "select rodzaj, nazwa from operdoc order by rodzaj";
    AddStatementFilterItems(fc, {
                                {"DataWplywu", "DataWplywu", "PO", "Data wpływu", dates, ffBetween, ftDate},
                                {"DataSprzed", "DataSprzed", "PO", "Data sprzedaży", dates, ffBetween, ftDate},
                                {"rodzaj", "rodzaj", "PO", "Rodzaj operacji...", eqIn, ffEqu, ftInteger, kinds},
                                {"rodzaj_fin", "ifnull(NG1.rodzaj, NG.rodzaj)", "", "Rodzaj dok. fin.", eqIn, ffEqu,
                                 ftInteger, kinds},
                                {"idntowr", "idntowr", "PO", "Towar", eqIn, ffEqu, ftString},
                                {"kontrguid", "kontrGUID", "NG", "Kontrahent", eqIn, ffEqu, ftString},
                                {"Platnikguid", "platnikGUID", "NG1", "Płatnik", eqIn, ffEqu, ftString},
                                {"AkwizytorGUID", "akwizytorGUID", "NG", "Akwizytor", eqIn, ffEqu, ftString},
                                {"dostawcaGUID", "dostawcaGUID", "TW", "Dostawca", eqIn, ffEqu, ftString},
                                {"zmagazynu", "zmagazynu", "PO", "Z magazynu...", eqIn, ffEqu, ftInteger},
                                {"domagazynu", "domagazynu", "PO", "Do magazynu", eqIn, ffEqu, ftInteger},
                                {"usluga", "usluga", "PO", "Typ karty towarowej", eqIn, ffEqu, ftInteger},
                                {"wyroznik", "wyroznik", "TW", "Wyróżnik towaru/usługi ...", eqIn, ffEqu, ftString},
                                {"treenode", "treenode", "TW", "Klasyf. towarów",
                                 FilterFlags({ffEqu, ffLike, ffLikeBegin}), ffLikeBegin, ftString},
                                {"TreeNodeK", "TreeNode", "K", "Klasyf. kontrahentów",
                                 FilterFlags({ffEqu, ffLike, ffLikeBegin}), ffLikeBegin, ftString},
                                {"symbol", "symbol", "TW", "Symbol towaru", texts, ffLike, ftString},
                                {"nrdokfin", "nrdokfin", "NG", "Nr dok. fin.", texts, ffLike, ftString},
                            });
    // The counterparties' category columns of the position (kat0..kat4),
    // then the goods' (kat5..kat9).
    for (int i = 0; i < 10; ++i)
        AddCategoryFilterItem(fc, QStringLiteral("katcol%1").arg(i), QStringLiteral("kat%1").arg(i), QStringLiteral("PO"),
                              QStringLiteral("katcol%1").arg(i), i % 5 + 1, i < 5 ? 0 : 1);
    // Runs after all items exist, so the category items get the handler too. The handler assigns
    // ds only when a list was found; for other fields the caller's value stays as it was.
    for (int i = 0; i < fc->Filters()->Count(); ++i)
        fc->Filters()->Item(i)->OnGetLookUpDataSet = [](QObject *, const QString &field, TClientDataSet *&ds) {
            if (TClientDataSet *found = zestawieniaLookup(field))
                ds = found;
        };
}

}   // namespace

// The order matters. The items must exist before the shell takes the container and before the
// dates are initialised; the initial properties are saved after the dates, so they include them,
// and before the last used filters are loaded, so those do not become the initial state. Restoring
// the initial properties initialises the dates again.
TDZestawienia::TDZestawienia(TComponent *Owner)
    : TDataModule(Owner), cdsZObrotyTowaru(MakeStatementDataSet(this, QStringLiteral("cdsZObrotyTowaru"))),
      qrPowiazane(MakeStatementDataSet(this, QStringLiteral("qrPowiazane"))), dsZObrotyTowaru(new TDataSource(this))
{
    setObjectName(QStringLiteral("DZestawienia"));
    ShellZObroty = new TShellZObrotyTowaru(this);
    ShellZObroty->Setup(cdsZObrotyTowaru, cdsZObrotyTowaru->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                        QStringLiteral("PO"), QStringLiteral("GUID"));
    FC = new TFilterConteners(this);
    FC->setObjectName(QStringLiteral("FC"));
    FC->SetStored_Type(TFilterConteners::FilterStoredType);
    FC->SetStored_IdStored(FilterStoredId);
    FC->SetSaveProfileAfterDlg(true);
    FC->SetDataSet(cdsZObrotyTowaru);
    makeZestawieniaFilters(FC);
    ShellZObroty->SetFilters(FC);
    TDStan::InitDateFilters(FC);
    FC->OnAfterRestoreInitialProps = [this](QObject *) { TDStan::InitDateFilters(FC); };
    FC->OnAfterSetProps = [this](QObject *) { ShellZObroty->ApplyFilterLabels(); };
    FC->KeepInitialProps = true;
    FC->SaveInitialProps();
    ShellZObroty->Filters_OpenLastUsed();
    dsZObrotyTowaru->SetDataSet(cdsZObrotyTowaru);
    // A null field means that the row or the whole data set changed; a change of a single field
    // does not touch the related documents.
    dsZObrotyTowaru->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            ReloadRelated();
    };
}

// Translates the combo's item index into a view mode: index 3 gives 17. An index outside 0..4,
// such as -1 for no selection, leaves the view as it is.
void TDZestawienia::SetViewModeIndex(int index)
{
    if (index < 0 || index >= int(TShellZObrotyTowaru::TurnoverViewModes.size()))
        return;
    ShellZObroty->SetViewMode(TShellZObrotyTowaru::TurnoverViewModes[size_t(index)], true);
}

// The id has to change before the filters are loaded, as it names the stored set: mode 2 reads
// cdsZObrotyTowaru_RodzWyw_2. This replaces the set the constructor loaded.
void TDZestawienia::UseFilterProfile(int mode)
{
    FC->SetStored_IdStored(QStringLiteral("cdsZObrotyTowaru_RodzWyw_%1").arg(mode));
    ShellZObroty->Filters_OpenLastUsed();
}

// Gives the category columns their dictionary names, which needs an open statement. For example,
// katcol7 takes the name at index 2 of group 1.
void TDZestawienia::LabelCategoryFields()
{
    IDBPlacesKatColsName *names = CatColNames();
    if (!names || !cdsZObrotyTowaru->Active())
        return;
    for (int i = 0; i < 10; ++i) {
        const QString fieldName = QStringLiteral("katcol%1").arg(i);
        TField *f = cdsZObrotyTowaru->FindField(fieldName);
        // Only a label still equal to the field name is replaced, so a label given elsewhere
        // survives and a repeated call does no harm.
        if (!f || f->DisplayLabel().compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        if (const QString name = names->GetCatColName(i < 5 ? 0 : 1, i % 5); !name.isEmpty())
            f->SetDisplayLabel(name);
    }
}

void TDZestawienia::OpenIfClosed(bool ask)
{
    // Without a filter dialog in the run the asked dialog would count as
    // cancelled and the statement would never open: it opens with the
    // stored filters instead.
    ShellZObroty->OpenIfClosed(ask && (GlobalFiltersEditor() || ShellZObroty->FilterEditor()));
}

// ConnectionQuotedText supplies the quotes around the GUID, so %1 must stand without its own.
QString TDZestawienia::RelatedSQL(const QString &positionGUID)
{
    return QStringLiteral(" call zelto_oppo_powiazane('POWIAZANE',%1,'','','')").arg(ConnectionQuotedText(positionGUID));
}

void TDZestawienia::ReloadRelated()
{
    if (RelatedHidden)
        return;
    QString guid;
    if (cdsZObrotyTowaru->Active() && !cdsZObrotyTowaru->IsEmpty())
        if (const TField *f = cdsZObrotyTowaru->FindField(QStringLiteral("GUID")))
            guid = f->AsString();
    // The same position is not queried twice. The Active test lets a list that was closed, or
    // whose opening failed, be loaded again for the same GUID.
    if (guid == m_relatedFor && (guid.isEmpty() || qrPowiazane->Active()))
        return;
    m_relatedFor = guid;
    // Closed before the empty test, so that an empty statement does not keep showing the previous
    // position's documents.
    qrPowiazane->Close();
    if (guid.isEmpty())
        return;
    qrPowiazane->SetCommandText(RelatedSQL(guid));
    qrPowiazane->Open();
    const struct {
        const char *Name, *Label;
        int Width;
    } labels[] = {{"idn", "Id", 8},
                  {"rodzaj", "Rodzaj", 8},
                  {"nrdokmag", "Nr dok. mag.", 14},
                  {"datawplywu", "Data wpływu", 10},
                  {"ilosc", "Ilość", 10},
                  {"nrdokfin", "Nr dok. fin.", 14},
                  {"domagazynu", "Do mag.", 6},
                  {"zmagazynu", "Z mag.", 6},
                  {"wydano", "Wydano", 10},
                  {"towrsymb", "Symbol towaru", 14},
                  {"towrnazwa", "Nazwa towaru", 30},
                  {"wartnet", "Wart. net.", 11},
                  {"cenanet", "Cena net.", 11},
                  {"wartmag", "Wart. mag.", 11},
                  {"cenamag", "Cena mag.", 11},
                  {"f_ilosc", "Ilość powiązana", 10},
                  {"f_wart", "Wartość powiązana", 11},
                  {"typpowiazania", "Typ powiązania", 24}};
    // Applied after Open, when the result's columns are known; a column the procedure does not
    // return is skipped.
    for (const auto &l : labels)
        if (TField *f = qrPowiazane->FindField(QString::fromLatin1(l.Name))) {
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
            f->SetDisplayWidth(l.Width);
        }
    // Changes the displayed text only, the field keeps its number. A NULL kind shows as empty
    // instead of being looked up as a number.
    if (TField *kind = qrPowiazane->FindField(QStringLiteral("rodzaj")))
        kind->OnGetText = [](TField *sender, QString &text, bool) {
            text = sender->IsNull() ? QString() : DocumentKinds()->Symbol(sender->AsInteger());
        };
}

TDZestawienia *DZestawienia() { return ModuleReference<TDZestawienia>(QStringLiteral("DZestawienia")); }
