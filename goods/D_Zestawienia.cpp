/*
 * Runs the turnover statement and keeps a second dataset, the related operations, in step with its
 * current record. A record change in the turnover reaches ReloadRelated through the data source;
 * it reads the current GUID, compares it with the one last read and runs the server call when they
 * differ. The view mode and the opening are passed on to the shell.
 */
#include "goods/D_Zestawienia.h"

#include "goods/zestawienia/C_ZObrotyTowaru.h"

#include "goods/stan/StatementSupport.h"

#include "appmodules/ModuleClasses.h"
#include "sorvan/DocumentKinds.h"
#include "connection/ConnectSupport.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

TDZestawienia::TDZestawienia(TComponent *Owner)
    : TDataModule(Owner), cdsZObrotyTowaru(MakeStatementDataSet(this, QStringLiteral("cdsZObrotyTowaru"))),
      qrPowiazane(MakeStatementDataSet(this, QStringLiteral("qrPowiazane"))), dsZObrotyTowaru(new TDataSource(this))
{
    setObjectName(QStringLiteral("DZestawienia"));
    ShellZObroty = new TShellZObrotyTowaru(this);
    ShellZObroty->Setup(cdsZObrotyTowaru, cdsZObrotyTowaru->GetSQLDataSet(), TPersistentDataSetShell::kkPlain,
                        QStringLiteral("PO"), QStringLiteral("GUID"));
    dsZObrotyTowaru->SetDataSet(cdsZObrotyTowaru);
    // A change that names a field is an edit within the current record, so the position is the
    // same and the related operations are left alone.
    dsZObrotyTowaru->OnDataChange = [this](TDataSource *, TField *field) {
        if (!field)
            ReloadRelated();
    };
}

void TDZestawienia::SetViewModeIndex(int index)
{
    // An index outside the list, such as the -1 of a combo with nothing chosen, leaves the view as
    // it is.
    if (index < 0 || index >= int(TShellZObrotyTowaru::TurnoverViewModes.size()))
        return;
    ShellZObroty->SetViewMode(TShellZObrotyTowaru::TurnoverViewModes[size_t(index)], true);
}

void TDZestawienia::OpenIfClosed() { ShellZObroty->OpenIfClosed(false); }

QString TDZestawienia::RelatedSQL(const QString &positionGUID)
{
    return QStringLiteral(" call zelto_oppo_powiazane('POWIAZANE',%1,'','','')").arg(ConnectionQuotedText(positionGUID));
}

void TDZestawienia::ReloadRelated()
{
    // The remembered position is not updated while the panel is hidden, so the first call after it
    // is shown again still sees that the position differs.
    if (RelatedHidden)
        return;
    QString guid;
    if (cdsZObrotyTowaru->Active() && !cdsZObrotyTowaru->IsEmpty())
        if (const TField *f = cdsZObrotyTowaru->FindField(QStringLiteral("GUID")))
            guid = f->AsString();
    // The same position is not read twice: a repeated call for GUID A returns here while the
    // dataset is open. If the dataset was closed meanwhile, the call goes on and reads A again.
    if (guid == m_relatedFor && (guid.isEmpty() || qrPowiazane->Active()))
        return;
    m_relatedFor = guid;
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
    for (const auto &l : labels)
        if (TField *f = qrPowiazane->FindField(QString::fromLatin1(l.Name))) {
            // The labels hold Polish letters as UTF-8, unlike the plain column names. A column the
            // call does not return is passed over.
            f->SetDisplayLabel(QString::fromUtf8(l.Label));
            f->SetDisplayWidth(l.Width);
        }
    if (TField *kind = qrPowiazane->FindField(QStringLiteral("rodzaj")))
        kind->OnGetText = [](TField *sender, QString &text, bool) {
            // Without the null test an empty kind would be shown as the symbol of kind 0.
            text = sender->IsNull() ? QString() : DocumentKinds()->Symbol(sender->AsInteger());
        };
}

TDZestawienia *DZestawienia() { return ModuleReference<TDZestawienia>(QStringLiteral("DZestawienia")); }
