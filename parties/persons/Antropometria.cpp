/*
 * Loads a person's measurements into an in-memory dataset for editing and writes the changed rows
 * back to umiejetnosci. The constructor defines the columns once; Open refills them for
 * PersonGUID, which must be set before it. Edits gather in the dataset's change log, from which
 * Save picks its statements before it calls Open again. The printed summary runs the same query
 * but reads the result directly, without the editable dataset.
 */
#include "parties/persons/Antropometria.h"

#include "connection/ConnectSupport.h"
#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"
#include "db/SqlConnection.h"

using namespace Qt::StringLiterals;

namespace {

// The person is tested in the join, not in the where clause, so a feature without a value still
// comes back, with idn and Opis null. Save takes such a null idn to mean that the person has no
// row yet.
const QString SizesOpenSQL =
    u"select u.idn, u.GUID_Pracownika, u.IdnDetalu, u.TypSlownika, u.Opis, oc.idn as oc_idn, oc.opis as labelka "
    "from osoby_cechy oc left join umiejetnosci u on u.GUID_Pracownika = :g and u.idndetalu = oc.idn "
    "where oc.klasa_cech = 8 and oc.wymagane = 1 order by oc.priorytet, oc.idn"_s;

// Gives null when there is no connection; both callers then behave as if the person had no rows.
std::unique_ptr<TClientDataSet> sizesReadRows(const QString &person)
{
    IConnectSupport *work = ConnectSupport();
    if (!work || !work->GetConnection())
        return nullptr;
    TParams p;
    p.CreateParam(ftString, u"g"_s).SetAsString(person);
    return work->OpenQueryOwned(SizesOpenSQL, &p);
}

// Cuts first and pads afterwards, so the result has exactly the given width: 182 at width 10
// becomes 182 and seven spaces.
QString sizesFit(const QString &text, int width) { return text.left(width).leftJustified(width, u' '); }

}   // namespace

TAntropometria::TAntropometria() : m_rows(std::make_unique<TClientDataSet>())
{
    for (auto [name, type, size] : {std::tuple{"idn", ftInteger, 0}, {"labelka", ftString, 150},
                                    {"GUID_Pracownika", ftString, 38}, {"IdnDetalu", ftInteger, 0},
                                    {"TypSlownika", ftInteger, 0}, {"Opis", ftString, 100}, {"oc_idn", ftInteger, 0}})
        m_rows->FieldDefs().Add(QString::fromLatin1(name), type, size);
    m_rows->CreateDataSet();
    // Hidden columns stay in the data because Save needs idn and oc_idn to choose and address its
    // statements.
    for (const char *hidden : {"idn", "GUID_Pracownika", "IdnDetalu", "TypSlownika", "oc_idn"})
        m_rows->FieldByName(QString::fromLatin1(hidden))->SetVisible(false);
    TField *label = m_rows->FieldByName(u"labelka"_s);
    label->SetDisplayLabel(u"Dana"_s);
    label->SetReadOnly(true);
    label->SetDisplayWidth(30);
    m_rows->FieldByName(u"Opis"_s)->SetDisplayLabel(u"Wartość"_s);
    m_rows->FieldByName(u"Opis"_s)->SetDisplayWidth(20);
}

TAntropometria::~TAntropometria() = default;

void TAntropometria::Open()
{
    m_rows->DisableControls();
    // Emptied before the person is tested, so without a person or a connection the dataset ends up
    // empty and keeps nothing of the previous person.
    m_rows->EmptyDataSet();
    if (!PersonGUID.isEmpty())
        if (auto rows = sizesReadRows(PersonGUID))
            for (rows->First(); !rows->Eof(); rows->Next()) {
                m_rows->Append();
                for (const char *name : {"idn", "labelka", "GUID_Pracownika", "IdnDetalu", "TypSlownika", "Opis",
                                         "oc_idn"}) {
                    const QString column = QString::fromLatin1(name);
                    // A read-only field takes its value from the statement.
                    TField *target = m_rows->FieldByName(column);
                    const bool readOnly = target->ReadOnly();
                    target->SetReadOnly(false);
                    target->SetValue(rows->FieldByName(column)->Value());
                    target->SetReadOnly(readOnly);
                }
                m_rows->Post();
            }
    // The rows just appended would otherwise count as changes, and Save would go through them all.
    m_rows->MergeChangeLog();
    m_rows->First();
    m_rows->EnableControls();
}

int TAntropometria::ChangeCount() const
{
    // An edit not yet posted is missing from the change log, so it is reported as 1 here, whatever
    // the log holds.
    if (m_rows->State() == dsEdit || m_rows->State() == dsInsert)
        return 1;
    return m_rows->ChangeCount();
}

int TAntropometria::Save()
{
    // Posting brings the value still being typed into the change log, which the loop below depends
    // on.
    if (m_rows->State() == dsEdit)
        m_rows->Post();
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *conn = work ? work->GetConnection() : nullptr;
    if (!conn)
        throw EDatabaseError(u"Brak połączenia z bazą danych."_s);
    int statements = 0;
    for (m_rows->First(); !m_rows->Eof(); m_rows->Next()) {
        if (m_rows->UpdateStatus() == usUnmodified)
            continue;
        const QString value = m_rows->FieldByName(u"Opis"_s)->AsString();
        TField *idnField = m_rows->FieldByName(u"idn"_s);
        // A null idn becomes 0, the mark of a feature without a stored row.
        const int idn = idnField->IsNull() ? 0 : idnField->AsInteger();
        TParams p;
        // The value and idn choose the statement: 182 with no idn inserts, 182 with idn 7 updates
        // row 7, and an empty value with idn 7 deletes it. An empty value with no idn runs nothing
        // and is not counted.
        if (!value.isEmpty() && idn < 1) {
            // The statements mark their places with ? and not with names, so parameters must be
            // created in the order of the marks.
            p.CreateParam(ftString, u"v"_s).SetAsString(value);
            p.CreateParam(ftString, u"g"_s).SetAsString(PersonGUID);
            p.CreateParam(ftInteger, u"c"_s).SetValue(m_rows->FieldByName(u"oc_idn"_s)->Value());
            conn->Execute(u"INSERT INTO umiejetnosci SET opis = ?, GUID_Pracownika = ?, IdnDetalu = ?, "
                          "TypSlownika = 8"_s,
                          &p);
        } else if (!value.isEmpty()) {
            p.CreateParam(ftString, u"v"_s).SetAsString(value);
            p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(idn));
            conn->Execute(u"UPDATE umiejetnosci SET opis = ? WHERE idn = ?"_s, &p);
        } else if (idn > 0) {
            p.CreateParam(ftInteger, u"i"_s).SetValue(Variant(idn));
            conn->Execute(u"DELETE FROM umiejetnosci WHERE idn = ?"_s, &p);
        } else {
            continue;
        }
        ++statements;
    }
    m_rows->MergeChangeLog();
    // Reading again brings in the idn of inserted rows; without it a later change to such a row
    // would insert a second one.
    Open();
    return statements;
}

QString AnthropometricSummary(const QString &PersonGUID)
{
    if (PersonGUID.isEmpty())
        return QString();
    auto rows = sizesReadRows(PersonGUID);
    QString text;
    int entries = 0;
    // With no connection rows is null: First is skipped, the loop ends at once and the text stays
    // empty.
    for (rows ? rows->First() : void(); rows && !rows->Eof(); rows->Next()) {
        const QString value = rows->FieldByName(u"Opis"_s)->AsString();
        if (value.isEmpty())
            continue;
        text += sizesFit(rows->FieldByName(u"labelka"_s)->AsString(), 20) + u": "_s + sizesFit(value, 10);
        // Only printed entries are counted, so skipped features do not shift the breaks: five
        // values give one break, after the third, and 161 characters in all.
        if (++entries % 3 == 0)
            text += u'\r';
    }
    return text;
}
