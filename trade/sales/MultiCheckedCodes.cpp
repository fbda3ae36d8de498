/*
 * Turns a text of codes into check marks on a dataset and back again. With GTU_01 and GTU_07 in
 * the list, "GTU_07, GTU_01" checks those two rows and is read back as "GTU_01;GTU_07". Both
 * directions walk the whole list with its own cursor, so the caller's current row is lost and the
 * list ends on its first row.
 */
#include "trade/sales/MultiCheckedCodes.h"

#include "db/ClientDataSet.h"
#include "db/DataSet.h"
#include "db/Field.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList CodesOfText(const QString &Text)
{
    // A run of separators splits only once, and empty parts at either end are dropped: "; GTU_01,,
    // GTU_02" gives two codes. The expression is static, so it is built on the first call only.
    static const QRegularExpression separators(u"[;,\\s]+"_s);
    return Text.split(separators, Qt::SkipEmptyParts);
}

void CheckCodes(TDataSet *List, const QString &Text)
{
    if (!List || !List->Active())
        return;
    const QStringList codes = CodesOfText(Text);
    for (List->First(); !List->Eof(); List->Next()) {
        // The comparison is exact and case-sensitive; "gtu_01" does not check GTU_01.
        const int checked = codes.contains(List->FieldByName(u"value"_s)->AsString()) ? 1 : 0;
        TField *mark = List->FieldByName(u"checked"_s);
        // A null mark is written even when the result is 0, so each row ends as 0 or 1. A row that
        // is already right is not edited.
        if (mark->IsNull() || mark->AsInteger() != checked) {
            List->Edit();
            mark->SetAsInteger(checked);
            List->Post();
        }
    }
    List->First();
}

QString CheckedCodesText(TDataSet *List)
{
    QStringList checked;
    if (!List || !List->Active())
        return {};
    for (List->First(); !List->Eof(); List->Next())
        if (List->FieldByName(u"checked"_s)->AsInteger() == 1)
            checked << List->FieldByName(u"value"_s)->AsString();
    List->First();
    return checked.join(u';');
}

std::unique_ptr<TClientDataSet> NewGtuCodes()
{
    static const std::pair<const char *, const char *> codes[] = {
        {"GTU_01", "Dostawa napojów alkoholowych"},
        {"GTU_02", "Dostawa paliw (art. 103 ust. 5aa)"},
        {"GTU_03", "Dostawa oleju opałowego, olejów smarowych i pozostałych olejów"},
        {"GTU_04", "Dostawa wyrobów tytoniowych, suszu tytoniowego, płynu do papierosów elektronicznych"},
        {"GTU_05", "Dostawa odpadów"},
        {"GTU_06", "Dostawa urządzeń elektronicznych oraz części i materiałów do nich"},
        {"GTU_07", "Dostawa pojazdów oraz części samochodowych"},
        {"GTU_08", "Dostawa metali szlachetnych oraz nieszlachetnych"},
        {"GTU_09", "Dostawa leków oraz wyrobów medycznych"},
        {"GTU_10", "Dostawa budynków, budowli i gruntów"},
        {"GTU_11", "Usługi przenoszenia uprawnień do emisji gazów cieplarnianych"},
        {"GTU_12", "Usługi o charakterze niematerialnym (doradcze, księgowe, prawne, marketingowe i podobne)"},
        {"GTU_13", "Usługi transportowe i gospodarki magazynowej"},
    };
    // The fields must be defined before CreateDataSet, and the dataset created before rows are
    // appended. Each record gives its values in the order of the field definitions.
    auto list = std::make_unique<TClientDataSet>();
    list->FieldDefs().Add(u"value"_s, ftString, 10);
    list->FieldDefs().Add(u"opis"_s, ftString, 120);
    list->CreateDataSet();
    for (const auto &[value, opis] : codes)
        list->AppendRecord({Variant(QString::fromLatin1(value)), Variant(QString::fromUtf8(opis))});
    list->First();
    return list;
}
