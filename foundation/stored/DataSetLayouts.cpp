/*
 * Moves the arrangement of a dataset's fields, and for the container its sort too, between the
 * dataset and a storable text. TDataSetPropsContainer gathers it into collections and writes
 * itself as object text; reading reverses this and applies the result at once. TLayout does the
 * fields alone with one text line each, and TLayoutProfileStored triggers its store and apply
 * steps when a profile is saved or loaded. The collecting and applying methods do nothing in the
 * container without a dataset, while TLayout then stores an empty text.
 */
#include "stored/DataSetLayouts.h"

#include "text/TextRoutines.h"
#include "core/Conversions.h"
#include "core/Format.h"
#include "datasets/DBSortAgent.h"
#include "datasets/FieldFormats.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/IndexDefs.h"
#include "stored/ObjectText.h"

namespace {
// Empty for fields that are neither numeric nor date and time, which HasDisplayFormat rejects.
QString displayFormatOf(const TField *field)
{
    QString format;
    if (HasDisplayFormat(field))
        GetFieldDisplayFormat(field, format);
    return format;
}

// The label as set: empty while the field shows its name.
QString ownLabel(const TField *field)
{
    const QString label = field->DisplayLabel();
    return label == field->FieldName() ? QString() : label;
}
}   // namespace

std::shared_ptr<ILayout> NewLayout(TDataSet *dataSet) { return std::make_shared<TLayout>(dataSet); }

// ---------------------------------------------------------------- TDataSetPropsContainer

TDataSetPropsContainer::TDataSetPropsContainer(TComponent *owner)
    : TStoredComponent(owner),
      m_fields(std::make_unique<TFieldPropsCollection>(this)),
      m_aggFields(std::make_unique<TAggFieldPropsCollection>(this)),
      m_indexDefs(std::make_unique<TIndexDefs>(this))
{
    m_fields->SetPropName(QStringLiteral("Fields"));
    m_aggFields->SetPropName(QStringLiteral("AggFields"));
    m_indexDefs->SetPropName(QStringLiteral("IndexDefs"));
    StoreAsText = true;
    SetStored_Type(201);
    SetDescryption(QStringLiteral("Description"));
}

TDataSetPropsContainer::~TDataSetPropsContainer() = default;

void TDataSetPropsContainer::SetFields(TFieldPropsCollection *value)
{
    // As in the two setters below, null leaves the owned collection unchanged.
    if (value)
        m_fields->Assign(value);
}

void TDataSetPropsContainer::SetAggFields(TAggFieldPropsCollection *value)
{
    if (value)
        m_aggFields->Assign(value);
}

void TDataSetPropsContainer::SetIndexDefs(TIndexDefs *value)
{
    if (value)
        m_indexDefs->Assign(value);
}

TDataSetPropsContainer *TDataSetPropsContainer::SetDataSet(TDataSet *dataSet)
{
    m_dataSet = dataSet;
    // Returns the container so that calls can be chained.
    return this;
}

void TDataSetPropsContainer::CollectFromDataSet()
{
    TDataSet *ds = m_dataSet;
    if (!ds)
        return;
    m_fields->ReadFromDataSet(ds);
    m_aggFields->ReadFromDataSet(ds);
    TDBSortAgent agent(ds);
    if (TIndexDefs *defs = agent.GetIndexDefs()) {
        m_indexDefs->BeginUpdate();
        // Ends the update even if copying throws, so the collection is not left in its updating
        // state.
        const TFinally end([this] { m_indexDefs->EndUpdate(); });
        m_indexDefs->Assign(defs);
        // DescFields are set item by item after the copy, paired by position. Testing both counts
        // keeps the index valid in either collection.
        for (int i = 0; i < defs->Count() && i < m_indexDefs->Count(); ++i)
            m_indexDefs->Items(i)->SetDescFields(defs->Items(i)->DescFields());
    }
    IndexName = agent.GetIndexName();
    IndexFieldNames = agent.GetIndexFieldNames();
    agent.ReadCurrentSort();
    // The sort lines become a single line: A=0 and B=1 give "A=0;B=1", the form SortByFieldList
    // gets back in ApplyToDataSet.
    IndexInfo = LinesToSemicolons(agent.SortList().join(QLatin1String("\r\n")));
}

void TDataSetPropsContainer::ApplyToDataSet()
{
    TDataSet *ds = m_dataSet;
    if (!ds)
        return;
    m_fields->ApplyToDataSet(ds);
    m_aggFields->ApplyToDataSet(ds);
    // Re-sorting must not fetch further packets.
    auto *cds = qobject_cast<TClientDataSet *>(ds);
    const bool fetchOnDemand = cds && cds->FetchOnDemand();
    if (cds)
        cds->SetFetchOnDemand(false);
    // Puts the old setting back on every way out, exceptions included. The agent below is declared
    // later and so destroyed earlier, while fetching is still off.
    const TFinally restore([&] {
        if (cds)
            cds->SetFetchOnDemand(fetchOnDemand);
    });
    // Comes before the sort because FindIndexDef below may look for an index created here.
    CreateFieldIndexes(m_indexDefs.get(), ds);
    TDBSortAgent agent(ds);
    // The first setting that is not empty wins. IndexInfo has a direction for each field; the
    // other field-based ways sort ascending.
    if (!IndexInfo.isEmpty()) {
        agent.SortByFieldList(IndexInfo);
    } else if (!IndexFieldNames.isEmpty()) {
        agent.SortByField(IndexFieldNames, TDBSortAgent::sdAscending, false);
    } else if (!IndexName.isEmpty()) {
        // The name is tried as an index first and then as a field; if it is neither, no sort is
        // applied.
        if (agent.FindIndexDef(IndexName))
            agent.SetIndexName(IndexName);
        else if (ds->FindField(IndexName))
            agent.SortByField(IndexName, TDBSortAgent::sdAscending, false);
    }
}

void TDataSetPropsContainer::WritePropsToText()
{
    TStoredComponent::WritePropsToText();
    // Must run before ObjectToText, which writes the container's properties as they stand at that
    // moment.
    CollectFromDataSet();
    PropsText = ObjectToText(this);
}

void TDataSetPropsContainer::ReadPropsFromText()
{
    TStoredComponent::ReadPropsFromText();
    // Emptied first so that a text without these two properties does not leave their earlier
    // values behind.
    IndexFieldNames.clear();
    IndexName.clear();
    // The header is adapted to this container first, because the next call looks the object up by
    // Name().
    PropsText = SetObjectHeader(PropsText, this);
    ReadObjectByName(PropsText, Name(), this);
    ApplyToDataSet();
}

void TDataSetPropsContainer::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TDataSetPropsContainer *>(source);
    if (!o)
        return;
    // The dataset is not copied, so the target goes on describing its own.
    m_fields->Assign(o->m_fields.get());
    m_aggFields->Assign(o->m_aggFields.get());
    m_indexDefs->Assign(o->m_indexDefs.get());
    IndexName = o->IndexName;
    IndexFieldNames = o->IndexFieldNames;
    Visual_LineHorizontal = o->Visual_LineHorizontal;
    Visual_LineVertical = o->Visual_LineVertical;
    Visual_Color = o->Visual_Color;
    Visual_ColorTag = o->Visual_ColorTag;
    IndexInfo = o->IndexInfo;
}

TPersistLayout::TPersistLayout(TComponent *owner) : TDataSetPropsContainer(owner) { SaveInitialProps(); }

// ---------------------------------------------------------------- TLayout

QString TLayoutProfileStored::GetStoredProps()
{
    if (!m_layout)
        return QString();
    // Refreshes the text first, so the profile gets the dataset's present state and not the text
    // last set.
    m_layout->StoreLayout();
    return m_layout->GetLayoutText();
}

void TLayoutProfileStored::SetStoredProps(const QString &text)
{
    TProfileStored::SetStoredProps(text);
    if (!m_layout)
        return;
    m_layout->SetLayoutText(text);
    m_layout->ApplyLayout();
}

TLayout::TLayout(TDataSet *dataSet) : m_dataSet(dataSet), m_profileStored(std::make_unique<TLayoutProfileStored>(this))
{}

TLayout::~TLayout() = default;

void TLayout::StoreLayout()
{
    QStringList lines;
    // A field named NAZWA with no label or format of its own gives "NAZWA=NAZWA|0|_|_|20|0|1|0|0"
    // at index 0, width 20, editable, visible, with alignment and tag 0.
    if (TDataSet *ds = m_dataSet)
        for (const TField *f : ds->Fields())
            lines << f->FieldName() + u'=' +
                    Format(QStringLiteral("%s|%d|%s|%s|%d|%d|%d|%d|%d"),
                           {Variant(f->FieldName()), Variant(f->Index()), Variant(EmptyToUnderscore(ownLabel(f))),
                            Variant(EmptyToUnderscore(displayFormatOf(f))), Variant(f->DisplayWidth()),
                            Variant(f->ReadOnly() ? 1 : 0), Variant(f->Visible() ? 1 : 0), Variant(int(f->Alignment())),
                            Variant(f->Tag())});
    m_layoutText = lines.join(QLatin1String("\r\n"));
}

QString TLayout::UpgradeLine(const QString &line)
{
    // A line in the current form has eight bars, so more than six, not counting the last
    // character, means there is nothing to convert.
    if (QStringView(line).left(line.size() - 1).count(u'|') > 6)
        return line;
    QString result = line;
    result.replace(u';', u'|');
    const qsizetype zero = result.indexOf(QLatin1String("0|\""));
    if (zero < 0)
        return line;
    // A display format with sections keeps its ";" separators.
    const qsizetype marker = result.indexOf(QLatin1String("|###"));
    const qsizetype quote = zero + 2;
    const qsizetype end = result.indexOf(u'|', quote);
    // Turns the bars inside the format back into semicolons. A=A;3;Label;###0;"-";20 first becomes
    // A=A|3|Label|###0|"-"|20; the loop runs from after the bar before ### to the bar after "-",
    // which gives A=A|3|Label|###0;"-"|20. Starting after the marker keeps the bar that separates
    // label and format.
    if (marker >= 0)
        for (qsizetype i = marker + 1; i < (end < 0 ? result.size() : end); ++i)
            if (result[i] == u'|')
                result[i] = u';';
    return result;
}

void TLayout::ApplyLayout()
{
    TDataSet *ds = m_dataSet;
    if (!ds)
        return;
    // Controls are enabled again only if they were disabled here, so a caller that had already
    // disabled them keeps that state.
    const bool wasDisabled = ds->ControlsDisabled();
    if (!wasDisabled)
        ds->DisableControls();
    const TFinally enable([&] {
        if (!wasDisabled)
            ds->EnableControls();
    });
    struct TWanted {
        TField *field;
        int index;
    };
    // Positions are collected and applied after the other settings, since moving one field shifts
    // the indexes of others.
    std::vector<TWanted> wanted;
    for (const QString &raw : TextToLines(m_layoutText)) {
        const QString line = UpgradeLine(raw);
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // The name before "=" decides the field; the copy of the name in the first part is not
        // read.
        TField *f = ds->FindField(line.left(eq));
        if (!f)
            continue;
        const QStringList parts = line.mid(eq + 1).split(u'|');
        auto part = [&](int i) { return i < parts.size() ? UnderscoreToEmpty(parts[i]) : QString(); };
        // A missing or unreadable number falls back to the field's current value, so a short line
        // changes only what it contains.
        auto number = [&](int i, int current) { return StrToIntDef(part(i), current); };
        const QString label = part(2);
        f->SetDisplayLabel(label.isEmpty() ? QStringLiteral(" ") : label);
        if (HasDisplayFormat(f))
            SetFieldDisplayFormat(f, part(3));
        f->SetDisplayWidth(number(4, f->DisplayWidth()));
        f->SetReadOnly(number(5, f->ReadOnly() ? 1 : 0) != 0);
        f->SetVisible(number(6, f->Visible() ? 1 : 0) != 0);
        f->SetAlignment(::TAlignment(number(7, int(f->Alignment()))));
        f->SetTag(number(8, f->Tag()));
        wanted.push_back({f, number(1, f->Index())});
    }
    const int count = ds->Fields().Count();
    // Positions are filled in rising order, so a later move does not disturb the places already
    // filled. If two lines ask for the same position the first one takes it, and positions outside
    // the field count are ignored.
    for (int position = 0; position < count; ++position)
        for (const TWanted &w : wanted)
            if (w.index == position) {
                w.field->SetIndex(position);
                break;
            }
}
