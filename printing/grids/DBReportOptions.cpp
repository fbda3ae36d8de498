/*
 * Keeps the options of a grid report between runs and turns the grouping choice into a condition
 * for the report. Load and Save each use a temporary TPropsContainer bound to the report's key and
 * must agree on the item names and text formats. The title history is separate: one row of the
 * history dataset serves all reports, whatever their key. An Exception while the profile is loaded
 * or saved, or while the history is written, is logged and not passed on.
 */
#include "printing/grids/DBReportOptions.h"

#include <algorithm>

#include "core/Exceptions.h"
#include "db/DataSet.h"
#include "stored/JProfile.h"
#include "stored/PropsContainer.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "sorvan/D_Sorvan.h"
#include "settings/RegKelt.h"
#include "connection/ConnectSupport.h"
#include "db/SqlConnection.h"

#include <QRegularExpression>

QString TDBReportOptions::GroupCondition(const QString &dataSetName) const
{
    // Past this check at least one of the field and the expression is set, so the expression
    // returned last is not empty.
    if (!Grouping())
        return QStringLiteral("1=0");
    if (!GroupField.isEmpty())
        return QStringLiteral("%1.\"%2\"").arg(dataSetName, GroupField);
    return GroupExpr;
}

namespace {

// The options' items: a flag in Active, a text in TextA.
struct TDBReportOptionFlag {
    // Pairs an item name with a pointer to the member it stands for, so Load and Save can run over
    // the same table.
    const char *Name;
    bool TDBReportOptions::*Value;
};
// A flag added here is both saved and loaded. The names are the keys in stored profiles, so
// renaming one cuts it off from values saved earlier.
constexpr TDBReportOptionFlag dbReportOptionFlags[] = {
    {"LP", &TDBReportOptions::ShowLP},
    {"LocalLP", &TDBReportOptions::LocalLP},
    {"WordWrapTitle", &TDBReportOptions::WordWrapTitle},
    {"FitLastColumn", &TDBReportOptions::FitLastColumn},
    {"SumAgg_Active", &TDBReportOptions::SumAgg},
    {"SumFolio_Active", &TDBReportOptions::SumFolio},
    {"PrintNumericFieldAsSummary", &TDBReportOptions::PrintNumericFieldAsSummary},
    {"PrintPageNo", &TDBReportOptions::PrintPageNo},
    {"PrintDateStamp", &TDBReportOptions::PrintDateStamp},
    {"Landscape", &TDBReportOptions::Landscape},
    {"Group_Active", &TDBReportOptions::GroupActive},
    {"Group_ShowFooter", &TDBReportOptions::GroupShowFooter},
    {"Group_BreakPage", &TDBReportOptions::GroupBreakPage},
    {"Group_ShowFieldInHeader", &TDBReportOptions::GroupShowFieldInHeader},
    {"Group_ShowFieldLabelInHeader", &TDBReportOptions::GroupShowFieldLabelInHeader},
};

void dbReportBindContainer(TPropsContainer &c, const QString &key)
{
    c.setObjectName(QStringLiteral("PropsContainerStyle"));
    c.SetName(c.objectName());
    // The key "Towary" is stored as "DBReport_Towary". Load and Save both bind through this
    // function, so they address the same entry.
    c.SetStored_IdStored(QStringLiteral("DBReport_") + key);
}

}   // namespace

bool TDBReportOptions::Load(const QString &key, TDataSet *dataSet)
{
    IProfile *store = Profiles();
    if (!store)
        return false;
    TPropsContainer c;
    dbReportBindContainer(c, key);
    // Settings that cannot be read leave the defaults; the report is made.
    try {
        store->LoadLastUsed(&c);
    } catch (const Exception &e) {
        qWarning("DBReport_%s: %s", qPrintable(key), qPrintable(e.Message()));
        return false;
    }
    // The items are the container's own block of the stored text.
    c.RestoreProps();
    // An empty collection is taken as nothing stored, and the method leaves before it touches any
    // option.
    if (c.PropsContainerCollection()->Count() == 0)
        return false;
    for (const TDBReportOptionFlag &f : dbReportOptionFlags)
        this->*f.Value = c.ItemForName(QLatin1String(f.Name))->Active;
    const QString margins = c.ItemForName(QStringLiteral("Margins"))->TextA;
    // "12 10 12 10" sets left, top, right and bottom in that order. Text with any other number of
    // parts leaves the margins as they were.
    if (const QStringList m = margins.split(u' '); m.size() == 4)
        Margins = QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
    if (const QString style = c.ItemForName(QStringLiteral("StyleId"))->TextA; !style.isEmpty())
        StyleId = style;
    bool paperStored = false;
    const QStringList custom = c.ItemForName(QStringLiteral("PaperMM"))->TextA.split(u' ');
    // Without exactly two parts the size is invalid, with negative sides, and so fails the test
    // for at least 10 mm below.
    const QSizeF customMM = custom.size() == 2 ? QSizeF(custom[0].toDouble(), custom[1].toDouble()) : QSizeF();
    // Zero is itself a page size id, so the success flag, not the value, tells whether a number
    // was stored. A custom paper of "100 5" is refused for its 5 mm side, and the paper set before
    // stays.
    if (const int paper = c.ItemForName(QStringLiteral("Paper"))->TextA.toInt(&paperStored);
        paperStored && paper >= 0 && paper <= QPageSize::LastPageSize &&
        (paper != QPageSize::Custom || (customMM.width() >= 10 && customMM.height() >= 10))) {
        Paper = QPageSize::PageSizeId(paper);
        PaperMM = Paper == QPageSize::Custom ? customMM : QSizeF();
    }
    // Missing or unreadable text counts as 0, and a stored 7 becomes 2.
    WordWrapMemoType = std::clamp(c.ItemForName(QStringLiteral("WordWrapMemoType"))->TextA.toInt(), 0, 2);
    // A field the dataset no longer has groups nothing; a field kept while
    // grouping was off comes back only where the station says so.
    const QString field = c.ItemForName(QStringLiteral("Group_Field"))->TextA;
    // GroupActive must already hold its stored value, which the flag loop above has set. The
    // station's setting is asked for only when grouping is off. Without a dataset the field is
    // cleared.
    GroupField = dataSet && dataSet->FindField(field) && (GroupActive || ForceGroupField()) ? field : QString();
    return true;
}

// Title, PrinterName, TitleHistory and GroupExpr are not written, so Load leaves them as they are.
void TDBReportOptions::Save(const QString &key) const
{
    IProfile *store = Profiles();
    if (!store)
        return;
    TPropsContainer c;
    dbReportBindContainer(c, key);
    for (const TDBReportOptionFlag &f : dbReportOptionFlags)
        c.ItemForName(QLatin1String(f.Name))->Active = this->*f.Value;
    c.ItemForName(QStringLiteral("Margins"))->TextA =
        QStringLiteral("%1 %2 %3 %4").arg(Margins.left()).arg(Margins.top()).arg(Margins.right()).arg(Margins.bottom());
    c.ItemForName(QStringLiteral("Group_Field"))->TextA = GroupField;
    c.ItemForName(QStringLiteral("StyleId"))->TextA = StyleId;
    c.ItemForName(QStringLiteral("WordWrapMemoType"))->TextA = QString::number(WordWrapMemoType);
    c.ItemForName(QStringLiteral("Paper"))->TextA = QString::number(int(Paper));
    // The size is written only for custom paper, the one case in which Load uses it.
    if (Paper == QPageSize::Custom)
        c.ItemForName(QStringLiteral("PaperMM"))->TextA =
            QStringLiteral("%1 %2").arg(PaperMM.width()).arg(PaperMM.height());
    // The reverse of Load's order: the items go into the container's stored form before the
    // profile is saved.
    c.StoreProps();
    try {
        store->SaveProfile(&c);
    } catch (const Exception &e) {
        qWarning("DBReport_%s: %s", qPrintable(key), qPrintable(e.Message()));
    }
}

bool TDBReportOptions::ForceGroupField()
{
    IConnectSupport *work = ConnectSupport();
    // The settings are asked for only over an open connection; each earlier test guards the next
    // call against a null pointer.
    IRegKelt *settings = work && work->GetConnection() && work->GetConnection()->Connected() ? RegKelt() : nullptr;
    if (!settings)
        return false;
    try {
        return settings->ReadBool(QStringLiteral("WymuszajPoleGrupowaniaWRaportach"), false, QStringLiteral("Wydruki"));
    } catch (const std::exception &e) {
        qWarning("WymuszajPoleGrupowaniaWRaportach: %s", e.what());
        return false;
    }
}

namespace {

// These two numbers together identify the single history row that holds the titles.
constexpr int titleHistorySysId = -1;
constexpr int titleHistorySubId = 1001;
constexpr int titleHistoryLength = 20;

TClientDataSet *titleHistoryDataSet()
{
    TDSorvan *module = DSorvan();
    TClientDataSet *h = module ? module->cdsHistoria() : nullptr;
    // A missing module, a missing dataset and a closed one all give null, so callers need only one
    // test.
    return h && h->Active() ? h : nullptr;
}

bool locateTitleHistory(TClientDataSet *h)
{
    // Walks the rows from the first and, when it succeeds, leaves the dataset standing on the row
    // found. Both callers depend on that position for reading or editing.
    for (h->First(); !h->Eof(); h->Next())
        if (h->FieldByName(QStringLiteral("sysid"))->AsInteger() == titleHistorySysId &&
            h->FieldByName(QStringLiteral("subid"))->AsInteger() == titleHistorySubId)
            return true;
    return false;
}

}   // namespace

QStringList TDBReportOptions::LoadTitleHistory()
{
    TClientDataSet *h = titleHistoryDataSet();
    if (!h || !locateTitleHistory(h))
        return {};
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    // Empty lines are dropped, and both kinds of line break are accepted.
    return h->FieldByName(QStringLiteral("history"))->AsString().split(lineBreak, Qt::SkipEmptyParts);
}

void TDBReportOptions::SaveTitleHistory(const QStringList &titles)
{
    TClientDataSet *h = titleHistoryDataSet();
    if (!h)
        return;
    try {
        // An existing row is edited in place; only when there is none is a new one appended with
        // its two key numbers, so repeated saves do not pile up rows.
        if (locateTitleHistory(h)) {
            h->Edit();
        } else {
            h->Append();
            h->FieldByName(QStringLiteral("sysid"))->SetAsInteger(titleHistorySysId);
            h->FieldByName(QStringLiteral("subid"))->SetAsInteger(titleHistorySubId);
        }
        // Of 25 titles the first 20 are kept. With the latest title first, the oldest ones fall
        // off.
        h->FieldByName(QStringLiteral("history"))->SetAsString(titles.mid(0, titleHistoryLength).join(u'\n'));
        h->Post();
        // The flush comes after Post, when the row is complete. The module cannot be null here,
        // because the dataset came from it.
        DSorvan()->FlushHistory();
    } catch (const Exception &e) {
        // The report is made all the same; the history waits for the next one.
        if (h->State() != dsBrowse)
            h->Cancel();
        qWarning("Historia tytułów raportów: %s", qPrintable(e.Message()));
    }
}

// The list is taken by value, so the caller's own list does not change. For A, B, C and the title
// B the result is B, A, C.
QStringList TDBReportOptions::TitleOnTop(QStringList titles, const QString &title)
{
    titles.removeAll(title);
    // A blank title is not added, though an equal entry has already been removed above.
    if (!title.trimmed().isEmpty())
        titles.prepend(title);
    return titles;
}
