#include "trade/sales/MultiCheckedCodes.h"

#include "db/DataSet.h"
#include "db/Field.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QStringList CodesOfText(const QString &Text)
{
    static const QRegularExpression separators(u"[;,\\s]+"_s);
    return Text.split(separators, Qt::SkipEmptyParts);
}

void CheckCodes(TDataSet *List, const QString &Text)
{
    if (!List || !List->Active())
        return;
    const QStringList codes = CodesOfText(Text);
    for (List->First(); !List->Eof(); List->Next()) {
        const int checked = codes.contains(List->FieldByName(u"value"_s)->AsString()) ? 1 : 0;
        TField *mark = List->FieldByName(u"checked"_s);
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
