// Searching rows: the next row whose text matches, and the first row of a
// sorted dataset whose text starts with a given text.
#include "datasets/DataSetRoutines.h"

#include "db/Collation.h"
#include "datasets/ControlsDisabled.h"
#include "db/DataSet.h"

namespace {

bool isTextField(const TField *f)
{
    const TFieldType t = f->DataType();
    return IsStringFieldType(t) || t == ftMemo || t == ftWideMemo || t == ftFmtMemo;
}

}   // namespace

TField *FindNextMatchingRecord(TDataSet *dataSet, bool forward, bool skipCurrent, const QString &value,
                               TLocateOptions options)
{
    if (!dataSet || !dataSet->Active())
        return nullptr;
    dataSet->CheckBrowseMode();
    if (dataSet->IsEmpty())
        return nullptr;
    // The texts compare as the server compares them: a contained text as
    // LIKE '%value%' does, a whole text as "=" does.
    const bool contained = options & loPartialKey;
    const bool ignoreCase = options & loCaseInsensitive;
    const TLikePattern containing = TLikePattern::Containing(contained ? value : QString());
    auto matches = [&](const QString &fieldText) {
        return contained ? containing.Match(fieldText, ignoreCase) : PolishEquals(fieldText, value, ignoreCase);
    };
    std::vector<TField *> fields;
    for (TField *f : dataSet->Fields())
        if (isTextField(f))
            fields.push_back(f);
    TControlsDisabled disabled(dataSet);
    const TBookmark start = dataSet->GetBookmark();
    const int step = forward ? 1 : -1;
    // A move that does not move ends the walk, so the first and the last
    // row are tested whatever the Bof and Eof flags say.
    if (!skipCurrent || dataSet->MoveBy(step) != 0) {
        do {
            for (TField *f : fields)
                if (matches(f->AsString()))
                    return f;
        } while (dataSet->MoveBy(step) != 0);
    }
    if (dataSet->BookmarkValid(start))
        dataSet->GotoBookmark(start);
    return nullptr;
}

namespace {

// String, numeric and date-time fields (and their descendants) can be
// searched by their text.
bool isSortedTextField(const TField *f)
{
    return qobject_cast<const TStringField *>(f) || qobject_cast<const TNumericField *>(f) ||
        qobject_cast<const TDateTimeField *>(f);
}

}   // namespace

bool LocateTextSorted(TDataSet *dataSet, const QString &text, const QString &fieldName, QString &foundText,
                      bool caseInsensitive)
{
    if (!DataSetHasData(dataSet))
        return false;
    const TField *f = dataSet->FindField(fieldName);
    if (!f || !isSortedTextField(f))
        return false;
    TControlsDisabled disabled(dataSet);
    dataSet->CheckBrowseMode();
    if (text.isEmpty()) {
        dataSet->First();
        foundText = f->AsString();
        return true;
    }
    const TBookmark start = dataSet->GetBookmark();
    // The row's text cut to the length of the searched one, in the server's
    // collation: one weight per character, so the cut texts keep the order of
    // the rows (sorted by the server or by a client index). Case counts only
    // after the weights, so the range is searched ignoring case and, for a
    // search with case, walked to its first row of the same case.
    auto compareAt = [&](int recNo, bool ignoreCase) {
        dataSet->SetRecNo(recNo);
        const QString rowText = f->AsString();
        return PolishCompare(QStringView(rowText).left(text.size()), text, ignoreCase);
    };
    int low = 1, high = dataSet->RecordCount() + 1;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (compareAt(mid, true) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    // Comparing pads the shorter text with blanks, so the range may hold
    // rows shorter than a key that ends in blanks ("G" for "G "): a row is
    // found only when it begins with the key as LIKE 'key%' finds it.
    for (int recNo = low; recNo <= dataSet->RecordCount() && compareAt(recNo, true) == 0; ++recNo) {
        if (PolishStartsWith(f->AsString(), text, caseInsensitive)) {
            foundText = f->AsString();
            return true;
        }
    }
    if (dataSet->BookmarkValid(start))
        dataSet->GotoBookmark(start);
    return false;
}

bool LocateTextSortedCI(TDataSet *dataSet, const QString &text, const QString &fieldName, QString &foundText,
                        bool caseSensitive)
{
    return LocateTextSorted(dataSet, text, fieldName, foundText, !caseSensitive);
}
