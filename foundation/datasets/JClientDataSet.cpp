#include "datasets/JClientDataSet.h"
#include "datasets/DBSortAgent.h"
#include "datasets/VqDataSetProvider.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlErrorLog.h"
#include "connection/SqlWork.h"
#include "services/ShellServices.h"

TJClientDataSet::TJClientDataSet(TComponent *owner)
    : TClientDataSet(owner),
      m_sortAgent(std::make_unique<TDBSortAgent>(this))
{}

TJClientDataSet::~TJClientDataSet() = default;

// ---------------------------------------------------------------- temporary keys

void TJClientDataSet::SetUseTempKeys(bool on)
{
    if (on == m_tempKeys)
        return;
    m_tempKeys = on;
    applyKeyText();
}

void TJClientDataSet::applyKeyText()
{
    TField *key = m_keyFieldName.isEmpty() ? nullptr : FindField(m_keyFieldName);
    if (!key)
        return;
    if (m_tempKeys) {
        key->OnGetText = [](TField *f, QString &text, bool) {
            if (f->IsNull()) {
                text.clear();
                return;
            }
            const double v = f->AsFloat();
            text = v < 0 ? QStringLiteral("Nowy") : v == 0 ? QStringLiteral("<Nowy>") : f->AsString();
        };
        key->SetProviderFlags(key->ProviderFlags() | pfInKey);
    } else {
        key->OnGetText = nullptr;
    }
}

void TJClientDataSet::SetTempKeyProvider(TDataSetProvider *provider, const QString &keyFieldName)
{
    if (!keyFieldName.isEmpty())
        m_keyFieldName = keyFieldName;
    SetUseTempKeys(true);
    if (!provider)
        return;
    if (auto *vq = qobject_cast<TVqDataSetProvider *>(provider)) {
        vq->SetKeyFieldName(m_keyFieldName);
        vq->SetTempKeys(true);
    } else {
        provider->BeforeUpdateRecord = [this](TComponent *, TDataSet *, TDeltaRecord &delta, TUpdateKind kind,
                                              bool &applied) { TempKeyBeforeUpdateRecord(delta, kind, applied); };
    }
}

void TJClientDataSet::TempKeyBeforeUpdateRecord(TDeltaRecord &delta, TUpdateKind kind, bool &applied) const
{
    if (!UsesTempKeys())
        return;
    const int k = delta.IndexOf(m_keyFieldName);
    if (k < 0 || delta.Field(k).AutoInc)
        return;
    if (kind == ukInsert) {
        const Variant &v = delta.NewValue(k);
        if (v.HasValue() && v.ToDouble() < 0)
            delta.SetNewValue(k, Variant(0));
    } else if (kind == ukModify) {
        const Variant &v = delta.NewValue(k);
        if (!v.IsEmpty() && !v.IsNull() && !(v == delta.OldValue(k)))
            applied = true;
    }
}

void TJClientDataSet::DoOnNewRecord()
{
    if (UsesTempKeys()) {
        TField *key = FindField(m_keyFieldName);
        if (key && key->DataType() != ftAutoInc && key->AutoGenerateValue() != arAutoInc) {
            --m_lastTempKey;
            key->SetAsInteger(m_lastTempKey);
        }
    }
    TClientDataSet::DoOnNewRecord();
}

// ---------------------------------------------------------------- opening

void TJClientDataSet::openCursorOnce(bool infoQuery)
{
    TClientDataSet::OpenCursor(infoQuery);
    m_lastTempKey = 0;
}

void TJClientDataSet::OpenCursor(bool infoQuery)
{
    if (!infoQuery)
        if (IConnectSupport *cs = ConnectSupport())
            cs->CheckStability();
    try {
        openCursorOnce(infoQuery);
    } catch (EAbort &) {
        throw;
    } catch (Exception &e) {
        const bool nested = LostConnectionHandling;
        if (IsLostConnectionError(e)) {
            // Reconnected (or still handling an outer break): once more, or,
            // inside the handling, no cursor at all.
            if (nested)
                throw EAbort(QString());
            openCursorOnce(infoQuery);
            return;
        }
        LogSQLError(CommandText(), e.Message(), Name());
        if (nested)
            throw EAbort(QString());
        throw;
    }
}

void TJClientDataSet::InternalOpen()
{
    BeforeInternalOpen();
    TClientDataSet::InternalOpen();
    AfterInternalOpen();
    applyKeyText();
}

void TJClientDataSet::BeforeInternalOpen()
{
    // The provider's statement has run and its rows are in the client: the
    // session's character set is set again for the statements that follow.
    IConnectSupport *cs = ConnectSupport();
    if (cs && cs->GetConnection())
        cs->ExecSQL(QStringLiteral("SET NAMES `cp1250`"));
}

void TJClientDataSet::AfterInternalOpen() { AfterOpenCursor(); }

void TJClientDataSet::InternalClose()
{
    BeforeInternalClose();
    TClientDataSet::InternalClose();
    AfterInternalClose();
}

// ---------------------------------------------------------------- applying

void TJClientDataSet::DoBeforeApplyUpdates()
{
    // Only once the shell has handed the work object its connection.
    IConnectSupport *cs = ConnectSupport();
    if (cs && cs->GetConnection())
        cs->ExecSQLText(StabilityCallSQL());
    TClientDataSet::DoBeforeApplyUpdates();
}

void TJClientDataSet::DoAfterApplyUpdates()
{
    TClientDataSet::DoAfterApplyUpdates();
    IConnectSupport *cs = ConnectSupport();
    if (cs && cs->GetConnection())
        cs->ExecSQLText(StabilityCallSQL());
}
