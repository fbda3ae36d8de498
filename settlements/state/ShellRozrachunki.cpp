/*
 * Feeds the browse shell with the list's statement and dresses its columns. GetDefaultSQL gathers
 * the settings, the user's rights and the quoting in Options and lets TRozrachunkiStatement build
 * the text. After the dataset opens, DataSetAfterOpen calls Options again and takes the bucket
 * captions from its bounds. Each call of Options reads the settings anew and, for a user who is
 * not an administrator, queries the server for the person.
 */
#include "settlements/state/ShellRozrachunki.h"

#include "connection/ConnectSupport.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"
#include "services/ShellServices.h"
#include "settings/RegKelt.h"

using namespace Qt::StringLiterals;

namespace {

TSQLConnection *connection()
{
    IConnectSupport *work = ConnectSupport();
    return work ? work->GetConnection() : nullptr;
}

}   // namespace

TShellRozrachunki::TShellRozrachunki(TComponent *owner) : TClientDataSetBrowseShell(owner)
{
    setObjectName(u"ShellRozrachunki"_s);
    // These names must match Build's text, where opng has the alias O and the columns GUID and
    // Checked are selected.
    TableAlias = u"O"_s;
    KeyFieldName = u"GUID"_s;
    CheckFieldName = u"Checked"_s;
}

TRozrachunkiOptions TShellRozrachunki::Options() const
{
    TRozrachunkiOptions o;
    o.ViewMode = ViewMode;
    o.AsOfDate = AsOfDate.isValid() ? AsOfDate : QDate::currentDate();
    o.PayerGUID = PayerFilterGUID;
    if (IRegKelt *reg = RegKelt()) {
        // The fallback of bound 5 is bound 4 as just read, so the loop must run upwards. With
        // bound 4 set to 120 and bound 5 not set, both are 120, bucket 5 is empty and the last
        // column starts above 120.
        for (int k = 0; k < 6; ++k)
            o.Bounds[size_t(k)] = reg->ReadInteger(u"Rozrachunki_cPozost_Przedzial%1"_s.arg(k),
                                                   k == 5 ? o.Bounds[4] : o.Bounds[size_t(k)], u"OPNGINFOPATH"_s);
        o.ExpectedDueDate = reg->ReadBool(DueDateSetting, false);
        o.AsOfDateColumn = reg->ReadString(AsOfColumnSetting, u"datadekretacji"_s, u"FK"_s);
    }
    const IUser *user = CurrentUser();
    // Without a known user the rights are those of an ordinary person.
    o.Administrator = user && user->IsAdministrator();
    TSQLConnection *c = connection();
    // The lambda keeps the bare connection pointer, so the options must be used while that
    // connection lives.
    o.Quote = [c](const QString &text) { return c ? c->QuotedString(text) : u"''"_s; };
    if (c && !o.Administrator) {
        // The person is the server's, as its routines read him.
        auto r = c->ExecuteQuery(u"SELECT _sys_session_person()"_s);
        o.PersonGUID = r && r->RowCount() ? VarToStr(r->Value(0, 0)) : QString();
    }
    return o;
}

void TShellRozrachunki::GetDefaultSQL(QString &sql)
{
    sql = TRozrachunkiStatement::Build(Options());
    SQLStage = ssNone;
}

void TShellRozrachunki::DataSetAfterOpen(TDataSet *dataSet)
{
    TClientDataSetBrowseShell::DataSetAfterOpen(dataSet);
    if (!dataSet)
        return;
    // The list's columns in their order, each with its caption and width
    // (characters); the statement's other columns stay hidden.
    const struct {
        const char *name, *label;
        int width;
    } columns[] = {{"RodzajStr", "Rodzaj", 12}, {"nrdokfin", "Numer", 16}, {"Kontrahent", "Kontrahent", 28},
                   {"datawystaw", "Data wystawienia", 11}, {"dataplatnosci", "Termin płatności", 11},
                   {"Dni", "Dni", 5}, {"WN", "Wn", 11}, {"MA", "Ma", 11}, {"CRozliczone", "Rozliczono", 11},
                   {"CPozostalo", "Pozostało", 11}, {"SymbolWalutyRozliczenia", "Waluta", 6},
                   {"CPozostaloWal", "Pozostało (wal.)", 11}, {"CPozostaloN", "Nieprzeterminowane", 11},
                   {"CPozostalo0", "", 10}, {"CPozostalo1", "", 10}, {"CPozostalo2", "", 10}, {"CPozostalo3", "", 10},
                   {"CPozostalo4", "", 10}, {"CPozostalo5", "", 10}, {"CPozostaloP", "", 10},
                   {"datarozliczenia", "Data rozliczenia", 11}, {"PlatnikNazwa", "Płatnik", 24},
                   {"odsetki", "Odsetki", 9}, {"opis", "Opis", 24}};
    const TRozrachunkiOptions o = Options();
    // Every field is hidden first, so a column added to the statement does not show until it is
    // entered in the table above.
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        dataSet->Fields().Fields(i)->SetVisible(false);
    int index = 0;
    for (const auto &c : columns) {
        TField *f = dataSet->FindField(QString::fromLatin1(c.name));
        if (!f)
            continue;
        // The index grows only for fields that were found, so a missing column leaves no gap in
        // the order.
        f->SetIndex(index++);
        QString label = QString::fromUtf8(c.label);
        // An empty label marks a bucket column. Its last character gives the bucket, so
        // CPozostalo3 with the default bounds becomes "od 61-90", while CPozostaloP stands for
        // bucket 6. An empty caption keeps the column hidden.
        if (label.isEmpty()) {
            const int bucket = f->FieldName() == u"CPozostaloP"_s ? 6 : f->FieldName().right(1).toInt();
            label = TRozrachunkiStatement::BucketCaption(o.Bounds, bucket);
            f->SetVisible(!label.isEmpty());
        } else {
            f->SetVisible(true);
        }
        f->SetDisplayLabel(label);
        f->SetDisplayWidth(c.width);
        // Dni is a number of days, so it keeps its own format.
        if (auto *number = qobject_cast<TNumericField *>(f); number && f->FieldName() != u"Dni"_s)
            number->SetDisplayFormat(u"###,##0.00"_s);
    }
}
