/*
 * Turns each year task into one SQL statement on the borrowed connection and its rows into plain
 * structs. Tasks that change data call a stored procedure with bound parameters and catch
 * Exception, so a failure comes back as a result with the server's text. The reading methods catch
 * nothing, and their errors reach the caller. The copies share call() and the year lists share
 * years(), both of which read columns by position, so the order of a SELECT or of a procedure's
 * result is part of the contract.
 */
#include "ledger/years/FiscalYearTasks.h"

#include "core/Exceptions.h"
#include "db/Params.h"
#include "db/SqlConnection.h"
#include "db/SqlResult.h"

using namespace Qt::StringLiterals;

namespace {
QString cell(const TSQLResult &r, int row, int column) { return VarToStr(r.Value(row, column)); }
// Keeps the first ten characters, so "2026-01-01 00:00:00" is read as 2026-01-01. Empty or other
// text gives an invalid QDate.
QDate date(const QString &text) { return QDate::fromString(text.left(10), u"yyyy-MM-dd"_s); }
}   // namespace

// After year 2026 with databz 2026-12-31 this gives Idn 2027, "Rok 2027", DataBO 2027-01-01,
// DataZamkniecia 2026-12-31 and DataBZ 2027-12-31. It only reads and reserves nothing: if another
// station adds a year in between, CreateYear makes a later one.
TFiscalYear TFiscalYearTasks::Proposal() const
{
    TFiscalYear y;
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT idn + 1, ADDDATE(databz, INTERVAL 1 DAY), databz, ADDDATE(databz, INTERVAL 1 YEAR), miesiace_otwarte "
                    u"FROM lata_obrachunkowe ORDER BY idn DESC LIMIT 1"_s,
                    nullptr, &r);
    if (!r || !r->RowCount())
        return y;
    y.Idn = cell(*r, 0, 0).toInt();
    y.Nazwa = u"Rok %1"_s.arg(y.Idn);
    y.DataBO = date(cell(*r, 0, 1));
    y.DataZamkniecia = date(cell(*r, 0, 2));
    y.DataBZ = date(cell(*r, 0, 3));
    // The number of open months is taken over from the last year.
    y.MiesiaceOtwarte = cell(*r, 0, 4).toInt();
    return y;
}

// A returned row is the sign of success. Without one, or after an Exception, Wynik keeps its
// default 2 and Made is left untouched, so a caller must check Wynik before using Made.
TYearTaskResult TFiscalYearTasks::CreateYear(const QString &Name, TFiscalYear *Made) const
{
    TYearTaskResult out;
    TParams p;
    // The name is bound and not pasted into the SQL, so quotes in it stay part of the name. An
    // empty name is passed on as it is.
    p.CreateParam(ftString, u"n"_s).SetValue(Name.trimmed());
    try {
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(u"CALL fk_rok_nowy(?)"_s, &p, &r);
        if (r && r->RowCount()) {
            out.Wynik = 0;
            out.Info = u"Pomyślnie założono nowy okres obrachunkowy!"_s;
            if (Made) {
                Made->Idn = cell(*r, 0, 0).toInt();
                Made->Nazwa = cell(*r, 0, 1);
                Made->DataBO = date(cell(*r, 0, 2));
                Made->DataZamkniecia = date(cell(*r, 0, 3));
                Made->DataBZ = date(cell(*r, 0, 4));
            }
        }
    } catch (const Exception &e) {
        // Wynik is still 2 here; only the text has to be filled in.
        out.Info = e.Message();
    }
    return out;
}

// Shared by the three copies. Sql needs two placeholders, source year first and target second, and
// the procedure answers with one row: the code, then the text. With no row the result stays at its
// default, 2 with an empty Info.
TYearTaskResult TFiscalYearTasks::call(const QString &Sql, int Source, int Target) const
{
    TYearTaskResult out;
    TParams p;
    // The parameters are created in the order of the question marks; swapping these two lines
    // would swap the source and the target.
    p.CreateParam(ftInteger, u"z"_s).SetValue(Source);
    p.CreateParam(ftInteger, u"c"_s).SetValue(Target);
    try {
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(Sql, &p, &r);
        if (r && r->RowCount()) {
            out.Wynik = cell(*r, 0, 0).toInt();
            out.Info = cell(*r, 0, 1);
        }
    } catch (const Exception &e) {
        // Set again because the exception may come after Wynik has been read from the row.
        out.Wynik = 2;
        out.Info = e.Message();
    }
    return out;
}

// Sends all fields, not only the changed ones, so the caller must fill Year completely; Idn says
// which year is meant. The checks on dates and months are left to the server, whose code and text
// are returned.
TYearTaskResult TFiscalYearTasks::ModifyYear(const TFiscalYear &Year) const
{
    TYearTaskResult out;
    TParams p;
    p.CreateParam(ftInteger, u"i"_s).SetValue(Year.Idn);
    p.CreateParam(ftString, u"n"_s).SetValue(Year.Nazwa.trimmed());
    // An invalid QDate turns into an empty string here.
    p.CreateParam(ftString, u"bo"_s).SetValue(Year.DataBO.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"dz"_s).SetValue(Year.DataZamkniecia.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftString, u"bz"_s).SetValue(Year.DataBZ.toString(u"yyyy-MM-dd"_s));
    p.CreateParam(ftInteger, u"m"_s).SetValue(Year.MiesiaceOtwarte);
    try {
        std::unique_ptr<TSQLResult> r;
        m_conn->Execute(u"CALL fk_rok_zmien(?, ?, ?, ?, ?, ?)"_s, &p, &r);
        if (r && r->RowCount()) {
            out.Wynik = cell(*r, 0, 0).toInt();
            out.Info = cell(*r, 0, 1);
        }
    } catch (const Exception &e) {
        out.Info = e.Message();
    }
    return out;
}

QList<TFiscalYear> TFiscalYearTasks::Years() const
{
    QList<TFiscalYear> out;
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(u"SELECT idn, nazwa, databo, datazamkniecia, databz, miesiace_otwarte FROM lata_obrachunkowe ORDER BY idn"_s,
                    nullptr, &r);
    // A null result ends the loop at once and gives an empty list, the same as a table without
    // years.
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TFiscalYear y;
        y.Idn = cell(*r, i, 0).toInt();
        y.Nazwa = cell(*r, i, 1);
        y.DataBO = date(cell(*r, i, 2));
        y.DataZamkniecia = date(cell(*r, i, 3));
        y.DataBZ = date(cell(*r, i, 4));
        y.MiesiaceOtwarte = cell(*r, i, 5).toInt();
        out << y;
    }
    return out;
}

TYearTaskResult TFiscalYearTasks::CopyChart(int Source, int Target) const
{
    return call(u"CALL fk_plan_kont_kopiuj(?, ?)"_s, Source, Target);
}

TYearTaskResult TFiscalYearTasks::CopyTemplates(int Source, int Target) const
{
    return call(u"CALL fk_wzorce_kopiuj(?, ?)"_s, Source, Target);
}

TYearTaskResult TFiscalYearTasks::CopyCategories(int Source, int Target) const
{
    return call(u"CALL fk_katcols_kopiuj(?, ?)"_s, Source, Target);
}

// Sql must return seven columns in this order: idn, name, three dates, then the two counts. A list
// that has no use for a count selects a constant 0 in its place.
QList<TYearCount> TFiscalYearTasks::years(const QString &Sql) const
{
    QList<TYearCount> out;
    std::unique_ptr<TSQLResult> r;
    m_conn->Execute(Sql, nullptr, &r);
    for (int i = 0; r && i < r->RowCount(); ++i) {
        TYearCount y;
        y.Year.Idn = cell(*r, i, 0).toInt();
        y.Year.Nazwa = cell(*r, i, 1);
        y.Year.DataBO = date(cell(*r, i, 2));
        y.Year.DataZamkniecia = date(cell(*r, i, 3));
        y.Year.DataBZ = date(cell(*r, i, 4));
        y.Ile = cell(*r, i, 5).toInt();
        y.AlokIle = cell(*r, i, 6).toInt();
        out << y;
    }
    return out;
}

// The inner join drops years without accounts, so Ile is at least 1 in this list.
QList<TYearCount> TFiscalYearTasks::YearsWithChart() const
{
    return years(u"SELECT L.idn, L.nazwa, L.databo, L.datazamkniecia, L.databz, COUNT(*), 0 FROM lata_obrachunkowe L "
                 u"JOIN plankont P ON P.Rok = L.idn GROUP BY L.idn ORDER BY L.idn"_s);
}

QList<TYearCount> TFiscalYearTasks::YearsWithoutChart() const
{
    return years(u"SELECT L.idn, L.nazwa, L.databo, L.datazamkniecia, L.databz, 0, 0 FROM lata_obrachunkowe L "
                 u"WHERE NOT EXISTS (SELECT 1 FROM plankont P WHERE P.Rok = L.idn) ORDER BY L.idn"_s);
}

// The two counts are separate subqueries because joining both tables would multiply them: 2
// posting and 3 allocation templates would count as 6. Years with neither kind are dropped
// afterwards.
QList<TYearCount> TFiscalYearTasks::YearsWithTemplates() const
{
    QList<TYearCount> out;
    for (const TYearCount &y : years(u"SELECT L.idn, L.nazwa, L.databo, L.datazamkniecia, L.databz, "
                                     u"(SELECT COUNT(*) FROM wzordekr W WHERE W.rok = L.idn), "
                                     u"(SELECT COUNT(*) FROM wzordekr_alokacje A WHERE A.rok = L.idn) "
                                     u"FROM lata_obrachunkowe L ORDER BY L.idn"_s))
        if (y.Ile > 0 || y.AlokIle > 0)
            out << y;
    return out;
}

// One missing kind is enough, so a year with 2 posting templates and no allocation ones is in this
// list and in YearsWithTemplates too.
QList<TYearCount> TFiscalYearTasks::YearsLackingTemplates() const
{
    QList<TYearCount> out;
    for (const TYearCount &y : years(u"SELECT L.idn, L.nazwa, L.databo, L.datazamkniecia, L.databz, "
                                     u"(SELECT COUNT(*) FROM wzordekr W WHERE W.rok = L.idn), "
                                     u"(SELECT COUNT(*) FROM wzordekr_alokacje A WHERE A.rok = L.idn) "
                                     u"FROM lata_obrachunkowe L ORDER BY L.idn"_s))
        if (y.Ile == 0 || y.AlokIle == 0)
            out << y;
    return out;
}

// Rows with rok 0 match no year unless one has idn 0, so they are not counted.
QList<TYearCount> TFiscalYearTasks::YearsWithCategories() const
{
    return years(u"SELECT L.idn, L.nazwa, L.databo, L.datazamkniecia, L.databz, COUNT(*), 0 FROM lata_obrachunkowe L "
                 u"JOIN katcols P ON P.rok = L.idn GROUP BY L.idn ORDER BY L.idn"_s);
}

// Any code other than 0 and 1 gives the error text, so 2 needs no case of its own. The two
// functions below follow the same rule.
QString TFiscalYearTasks::ChartResultText(int Wynik)
{
    switch (Wynik) {
    case 0: return u"Pomyślnie zakończono tworzenie planu kont."_s;
    case 1: return u"Nie jest możliwe tworzenie tego planu kont."_s;
    default: return u"Błąd podczas tworzenia planu kont."_s;
    }
}

QString TFiscalYearTasks::TemplatesResultText(int Wynik)
{
    switch (Wynik) {
    case 0: return u"Pomyślnie zakończono tworzenie wzorców."_s;
    case 1: return u"Nie jest możliwe tworzenie wzorców dekretacji."_s;
    default: return u"Błąd podczas tworzenia wzorców dekretacji."_s;
    }
}

QString TFiscalYearTasks::CategoriesResultText(int Wynik)
{
    switch (Wynik) {
    case 0: return u"Pomyślnie zakończono tworzenie kategorii kolumnowych."_s;
    case 1: return u"Nie jest możliwe tworzenie kategorii kolumnowych."_s;
    default: return u"Błąd podczas tworzenia kategorii kolumnowych."_s;
    }
}
