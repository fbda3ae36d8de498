/*
 * Holds the parts of a stored query and copies, compares and replaces them. TSQBPersist owns its
 * parts for life, and its setters copy into them, so pointers to the parts stay valid. SQL is kept
 * as lists of lines and read as one text joined with CR LF. The list setters and SetSQLTextChanged
 * fire Changed, which reaches the virtual PropertiesChanged through OnChange; Reset, Assign and
 * the other text setters stay silent.
 */
#include "datasets/SQBPersist.h"

#include "objects/Guid.h"
#include "text/TextRoutines.h"
#include "core/Exceptions.h"
#include "datasets/FieldDefsCollection.h"

namespace {
QString linesText(const QStringList &lines) { return lines.join(QLatin1String("\r\n")); }
}   // namespace

void TSubPropsInfo::Changed()
{
    // Changed may be called with no handler set, as on a TSQBInfo used by itself.
    if (OnChange)
        OnChange(this);
}

// ---------------------------------------------------------------- TSQBInfo

void TSQBInfo::Reset()
{
    Descryption.clear();
    Title.clear();
    // Each call gives a new id, so the reset statement does not keep the identity of the one held
    // before.
    InternalId = NewGUIDString();
    Version.clear();
    VersionGUI.clear();
    ExternalFileName.clear();
    SQBReadOnly = false;
    // A newly constructed TSQBInfo has these three flags false, so construction alone does not
    // give the state of a new statement.
    UseFilters = ShowFilters = ShowParams = true;
    SQBType = sqtQuery;
    UseDefaultDataBase = true;
    m_sql.clear();
    m_sqlInit.clear();
    m_sqlFinal.clear();
    View_Grouping = View_Filtered = View_Navigator = View_Indicator = View_Footer = false;
    View_Header = true;
}

void TSQBInfo::Assign(const TPersistent *source)
{
    // The cast gives null for another class as well as for a null source; both go to the base
    // class. OnChange is not copied, so the target keeps its own handler. Members are copied by
    // hand: a new one needs a line here and in Reset.
    const auto *o = qobject_cast<const TSQBInfo *>(source);
    if (!o) {
        TSubPropsInfo::Assign(source);
        return;
    }
    Descryption = o->Descryption;
    Version = o->Version;
    VersionGUI = o->VersionGUI;
    Title = o->Title;
    // The copy takes the source's id too, so both then carry the same InternalId.
    InternalId = o->InternalId;
    ExternalFileName = o->ExternalFileName;
    UseDefaultDataBase = o->UseDefaultDataBase;
    UseFilters = o->UseFilters;
    ShowFilters = o->ShowFilters;
    ShowParams = o->ShowParams;
    SQBReadOnly = o->SQBReadOnly;
    SQBType = o->SQBType;
    m_sql = o->m_sql;
    m_sqlInit = o->m_sqlInit;
    m_sqlFinal = o->m_sqlFinal;
    View_Grouping = o->View_Grouping;
    View_Filtered = o->View_Filtered;
    View_Navigator = o->View_Navigator;
    View_Indicator = o->View_Indicator;
    View_Footer = o->View_Footer;
    View_Header = o->View_Header;
}

// An empty list and a list of one empty line both join to an empty text, so the sizes are compared
// as well; going from one to the other fires Changed.
void TSQBInfo::setLines(QStringList &target, const QStringList &lines)
{
    // Lines that differ only by an empty last line give another text.
    if (linesText(target) == linesText(lines) && target.size() == lines.size())
        return;
    target = lines;
    Changed();
}

QString TSQBInfo::SQLInitText() const { return linesText(m_sqlInit); }
void TSQBInfo::SetSQLInitText(const QString &text) { m_sqlInit = TextToLines(text); }
QString TSQBInfo::SQLFinalText() const { return linesText(m_sqlFinal); }
void TSQBInfo::SetSQLFinalText(const QString &text) { m_sqlFinal = TextToLines(text); }

void TSQBInfo::SetSQLTextChanged(const QString &text)
{
    // The comparison is with the CR LF join, so the same lines separated by bare LF count as
    // different and fire Changed.
    if (text == GetSQLText())
        return;
    m_sql = TextToLines(text);
    Changed();
}

QStringList TSQBInfo::GetSQLOf(int kind) const
{
    return kind == sqkInitial ? m_sqlInit : kind == sqkFinal ? m_sqlFinal : m_sql;
}

void TSQBInfo::SetSQLOf(const QStringList &lines, int kind)
{
    // The conditional yields a reference to the chosen member, so setLines changes the stored list
    // and not a copy.
    setLines(kind == sqkInitial ? m_sqlInit : kind == sqkFinal ? m_sqlFinal : m_sql, lines);
}

QString TSQBInfo::GetSQLText() const { return linesText(m_sql); }

void TSQBInfo::SetSQLText(const QString &text) { m_sql = TextToLines(text); }

QString TSQBInfo::GetSQLTextOf(int kind) const { return linesText(GetSQLOf(kind)); }

void TSQBInfo::SetSQLTextOf(const QString &text, int kind)
{
    (kind == sqkInitial ? m_sqlInit : kind == sqkFinal ? m_sqlFinal : m_sql) = TextToLines(text);
}

// ---------------------------------------------------------------- parameters

TSQBParamPersist::TSQBParamPersist() : m_param(std::make_unique<TVqParamPersist>()) {}

void TSQBParamPersist::SetParamTypeProp(int v)
{
    // The range is tested before the cast, so -1 raises and the parameter keeps its old type.
    if (v < ptUnknown || v > ptResult)
        throw EConvertError(QStringLiteral("Nieprawidłowa wartość właściwości ParamType: %1").arg(v));
    m_param->SetParamType(TParamType(v));
}

TSQBParamPersist::~TSQBParamPersist() = default;

void TSQBParamPersist::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TSQBParamPersist *>(source);
    if (!o) {
        TCollectionItem::Assign(source);
        return;
    }
    m_param->Assign(o->m_param.get());
    // The bracket lasts to the end of the function and covers the value and the label; the
    // parameter's own copy is made before it opens.
    const TCollectionUpdate update(Collection());
    SetParamValue(o->ParamValue());
    DisplayLabel = o->DisplayLabel;
}

// The factory makes the items as TSQBParamPersist, which is what the static_casts in GetItem and
// AddParam rely on.
TSQBParamsPersist::TSQBParamsPersist(TPersistent *owner)
    : TCollection(&TSQBParamPersist::staticMetaObject, FactoryOf<TSQBParamPersist>(), owner)
{}

// Names match without regard to case; of duplicates the first is returned, and nullptr when none
// matches.
TSQBParamPersist *TSQBParamsPersist::FindParam(const QString &name) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetItem(i)->ParamName().compare(name, Qt::CaseInsensitive) == 0)
            return GetItem(i);
    return nullptr;
}

int TSQBParamsPersist::FilterParamCount() const
{
    int n = 0;
    // A parameter counts when its FilterName is not empty: with one such among three, this gives 1
    // and PlainParamCount 2.
    for (int i = 0; i < Count(); ++i)
        n += GetItem(i)->FilterName().isEmpty() ? 0 : 1;
    return n;
}

void TSQBParamsPersist::ToParams(TParams &params) const
{
    // Earlier contents are dropped, so the result holds just this collection's parameters, in its
    // order.
    params.Clear();
    for (int i = 0; i < Count(); ++i)
        params.AddParam(GetItem(i)->Param());
}

// ---------------------------------------------------------------- TSQBPersist

TSQBPersist::TSQBPersist(TComponent *owner)
    : TJStoredComponentPersist(owner),
      m_properties(std::make_unique<TSQBInfo>()),
      m_fieldDefs(std::make_unique<TFieldDefsCollection>(this)),
      m_params(std::make_unique<TSQBParams>(this)),
      m_paramsHash(std::make_unique<TSQBParams>(this))
{
    // The names given to the three collections match the published property names; Params and
    // ParamsHash share a class and are told apart by name.
    m_fieldDefs->SetPropName(QStringLiteral("FieldDefsCollection"));
    m_params->SetPropName(QStringLiteral("Params"));
    m_paramsHash->SetPropName(QStringLiteral("ParamsHash"));
    // Capturing this is sound because m_properties is owned and dies with it. The call is virtual,
    // so a descendant's override receives the change.
    m_properties->OnChange = [this](QObject *sender) { PropertiesChanged(sender); };
}

// Defined here because the header only declares TFieldDefsCollection, and unique_ptr needs the
// full type to delete it.
TSQBPersist::~TSQBPersist() = default;

void TSQBPersist::SetProperties(TSQBInfo *value)
{
    // Null is ignored and leaves the present contents, here and in the three setters below.
    if (value)
        m_properties->Assign(value);
}

void TSQBPersist::SetFieldDefsCollection(TFieldDefsCollection *value)
{
    if (value)
        m_fieldDefs->Assign(value);
}

void TSQBPersist::SetParams(TSQBParams *value)
{
    if (value)
        m_params->Assign(value);
}

void TSQBPersist::SetParamsHash(TSQBParams *value)
{
    if (value)
        m_paramsHash->Assign(value);
}

void TSQBPersist::Assign(const TPersistent *source)
{
    const auto *o = qobject_cast<const TSQBPersist *>(source);
    if (!o) {
        TJStoredComponentPersist::Assign(source);
        return;
    }
    // TSQBInfo's copy fires no Changed, so a descendant following the texts gets no
    // PropertiesChanged from it.
    m_properties->Assign(o->m_properties.get());
    m_fieldDefs->Assign(o->m_fieldDefs.get());
    m_params->Assign(o->m_params.get());
    m_paramsHash->Assign(o->m_paramsHash.get());
}

void TSQBPersist::PropertiesChanged(QObject *) {}
