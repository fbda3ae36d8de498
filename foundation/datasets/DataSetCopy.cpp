// Copying values between fields and datasets, and copying field settings.
#include "datasets/DataSetRoutines.h"
#include "datasets/DataSetsLogging_p.h"

#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"
#include "core/Exceptions.h"
#include "core/ScopeGuard.h"

#include <QtGlobal>

void AssignFieldFromDataSet(TField *target, const QString &fieldName, TDataSet *source)
{
    if (!target || !source || !source->Active())
        return;
    DataSetEnsureEdit(target->DataSet());
    target->SetValue(source->FieldByName(fieldName)->Value());
}

bool LocateByFieldValue(TField *field, const QString &fieldName, TDataSet *dataSet)
{
    if (!field || !dataSet || !dataSet->Active())
        return false;
    return dataSet->Locate(fieldName, field->Value());
}

void CopyFieldValue(const TField *source, TField *target)
{
    if (source && target)
        target->SetValue(source->Value());
}

void CopyFieldsByLists(TDataSet *source, TDataSet *target, const QString &sourceFields, const QString &targetFields)
{
    if (!source || !target)
        return;
    const QStringList from = sourceFields.split(u';', Qt::SkipEmptyParts);
    const QStringList to = targetFields.split(u';', Qt::SkipEmptyParts);
    if (from.isEmpty() || from.size() != to.size())
        return;
    for (qsizetype i = 0; i < from.size(); ++i)
        target->FieldByName(to[i].trimmed())->SetValue(source->FieldByName(from[i].trimmed())->Value());
}

void CopyMatchingFieldValues(TDataSet *target, TDataSet *source, TDataSet *fieldList, bool zeroForNullNumbers)
{
    if (!target || !source || !fieldList)
        return;
    for (const TField *listed : fieldList->Fields()) {
        const TField *s = source->FindField(listed->FieldName());
        TField *t = target->FindField(listed->FieldName());
        if (!s || !t)
            continue;
        if (zeroForNullNumbers && IsNumericFieldType(s->DataType()) && s->IsNull())
            t->SetValue(Variant(0));
        else
            t->SetValue(s->Value());
    }
}

void CopyMatchingFieldValuesDefault(TDataSet *target, TDataSet *source, TDataSet *fieldList)
{
    CopyMatchingFieldValues(target, source, fieldList, false);
}

void AppendDistinctValues(TDataSet *source, TDataSet *target, const QString &fieldName, const QString &displayFieldName)
{
    if (!source || !target)
        return;
    TControlsDisabled disabled(source);
    const TField *s = source->FieldByName(fieldName);
    TField *t = target->FieldByName(fieldName);
    TField *display = displayFieldName.isEmpty() ? nullptr : target->FieldByName(displayFieldName);
    Variant previous;
    bool first = true;
    for (source->First(); !source->Eof(); source->Next()) {
        const Variant value = s->Value();
        if (!first && value == previous)
            continue;
        first = false;
        previous = value;
        target->Append();
        t->SetValue(value);
        if (display)
            display->SetAsString(s->DisplayText());
        target->Post();
    }
    t->OnGetText = s->OnGetText;
}

void DeleteConsecutiveDuplicates(TDataSet *dataSet, const QString &fieldName)
{
    if (!dataSet)
        return;
    TControlsDisabled disabled(dataSet);
    const TField *f = dataSet->FieldByName(fieldName);
    dataSet->First();
    if (dataSet->Eof())
        return;
    Variant kept = f->Value();
    dataSet->Next();
    while (!dataSet->Eof()) {
        const Variant value = f->Value();
        if (value == kept) {
            // After the last row the cursor stays on the new last row, the
            // kept one, which must not be compared with itself.
            const bool last = dataSet->RecNo() == dataSet->RecordCount();
            dataSet->Delete();
            if (last)
                break;
        } else {
            kept = value;
            dataSet->Next();
        }
    }
}

void SetFieldValueOnAllRecords(TDataSet *dataSet, const QString &fieldName, const Variant &value)
{
    if (!dataSet)
        return;
    TField *f = dataSet->FieldByName(fieldName);
    QString bookmark;
    DataSetDisableAndBookmark(dataSet, false, bookmark);
    const TFinally restore([&] { DataSetRestoreAndEnable(dataSet, bookmark); });
    const TOnFailure cancel([&] { DataSetCancelEdit(dataSet); });
    // The records are taken before the first change: a new value may move
    // a record in an index or out of a filter, and walking with Next
    // would then skip records.
    std::vector<TBookmark> records;
    for (dataSet->First(); !dataSet->Eof(); dataSet->Next())
        records.push_back(dataSet->GetBookmark());
    for (const TBookmark &b : records) {
        if (!dataSet->BookmarkValid(b))
            continue;
        dataSet->GotoBookmark(b);
        dataSet->Edit();
        f->SetValue(value);
        dataSet->Post();
    }
}

namespace {

// The display format of a numeric or date-time field; nullptr for others.
const QString *displayFormatOf(const TField *f)
{
    if (auto *n = qobject_cast<const TNumericField *>(f))
        return &n->DisplayFormat();
    if (auto *d = qobject_cast<const TDateTimeField *>(f))
        return &d->DisplayFormat();
    return nullptr;
}

void setDisplayFormat(TField *f, const QString &format)
{
    if (auto *n = qobject_cast<TNumericField *>(f))
        n->SetDisplayFormat(format);
    else if (auto *d = qobject_cast<TDateTimeField *>(f))
        d->SetDisplayFormat(format);
}

bool sameFormatFamily(const TField *a, const TField *b)
{
    return (qobject_cast<const TNumericField *>(a) && qobject_cast<const TNumericField *>(b)) ||
        (qobject_cast<const TDateTimeField *>(a) && qobject_cast<const TDateTimeField *>(b));
}

}   // namespace

void CopyFieldDisplaySettings(TDataSet *source, TDataSet *target)
{
    if (!source || !target)
        return;
    for (const TField *s : source->Fields()) {
        TField *t = target->FindField(s->FieldName());
        if (!t)
            continue;
        t->SetDisplayLabel(s->DisplayLabel());
        t->SetVisible(s->Visible());
        t->SetDisplayWidth(s->DisplayWidth());
        auto *sn = qobject_cast<const TNumericField *>(s);
        auto *tn = qobject_cast<TNumericField *>(t);
        if (sn && tn) {
            tn->SetDisplayFormat(sn->DisplayFormat());
            tn->SetEditFormat(sn->EditFormat());
        }
    }
}

void CopyLookupSettings(const TField *source, TField *target)
{
    if (!source || !target)
        return;
    target->SetLookupDataSet(source->LookupDataSet());
    target->SetLookupCache(source->LookupCache());
    target->SetLookupKeyFields(source->LookupKeyFields());
    target->SetLookupResultField(source->LookupResultField());
    target->SetKeyFields(source->KeyFields());
}

void CopyFieldProperties(TDataSet *source, TDataSet *target, bool withFormats)
{
    if (!source || !target)
        return;
    try {
        for (const TField *s : source->Fields()) {
            if (s->FieldKind() != fkData)
                continue;
            TField *t = target->FindField(s->FieldName());
            if (!t)
                continue;
            // A kind or size may change only on a closed dataset, so an
            // unchanged one is not set again.
            if (t->FieldName().compare(QStringLiteral("GUID"), Qt::CaseInsensitive) == 0 &&
                t->FieldKind() != s->FieldKind())
                t->SetFieldKind(s->FieldKind());
            t->SetProviderFlags(s->ProviderFlags());
            t->SetReadOnly(s->ReadOnly());
            if (!target->Active()) {
                t->SetAutoGenerateValue(s->AutoGenerateValue());
                if (t->Size() != s->Size())
                    t->SetSize(s->Size());
                CopyLookupSettings(s, t);
            }
            if (withFormats && sameFormatFamily(s, t))
                setDisplayFormat(t, *displayFormatOf(s));
            t->SetDefaultExpression(s->DefaultExpression());
            if (t->Lookup() != s->Lookup())
                t->SetLookup(s->Lookup());
            t->SetAlignment(s->Alignment());
            t->SetDisplayLabel(s->DisplayLabel());
            t->SetDisplayWidth(s->DisplayWidth());
        }
    } catch (const Exception &) {
        // The copy only adjusts settings: a failure leaves the rest as it was.
        LogIgnoredError(lcDataSets(), QStringLiteral("Kopiowanie właściwości pól zbioru %1").arg(target->Name()));
    }
}
