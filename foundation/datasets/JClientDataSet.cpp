#include "datasets/JClientDataSet.h"
#include "datasets/DBSortAgent.h"
#include "datasets/DBTreeController.h"
#include "datasets/VqDataSetProvider.h"

#include "connection/ConnectSupport.h"
#include "connection/SqlConnectionMy.h"
#include "connection/SqlErrorLog.h"
#include "connection/SqlWork.h"
#include "datasets/DataSetRoutines.h"
#include "datasets/FieldValidator.h"
#include "services/ScreenApplication.h"
#include "services/ScreenCursor.h"
#include "services/ShellServices.h"

#include <QScopeGuard>

TJClientDataSet::TJClientDataSet(TComponent *owner)
    : TClientDataSet(owner),
      m_sortAgent(std::make_unique<TDBSortAgent>(this)),
      m_treeController(std::make_unique<TDBTreeController>(this))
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

void TJClientDataSet::DoBeforeInsert()
{
    if (m_treeController->GetActive())
        m_treeController->BeforeInsert(this);
    if (m_shell)
        m_shell->DataSetBeforeInsert(this);
    TClientDataSet::DoBeforeInsert();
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
    if (m_treeController->GetActive())
        m_treeController->NewRecord(this);
    if (m_shell)
        m_shell->DataSetNewRecord(this);
    TClientDataSet::DoOnNewRecord();
}

// ---------------------------------------------------------------- opening

void TJClientDataSet::DoBeforeOpen()
{
    if (IConnectSupport *cs = ConnectSupport())
        cs->CheckStability();
    // The index comes off for the open and goes back on after it, so the
    // rows are loaded in the statement's order and sorted once.
    m_savedIndexFieldNames = IndexFieldNames();
    m_savedIndexName = IndexName();
    SetIndexName(QString());
    if (m_shell)
        m_shell->DataSetBeforeOpen(this);
    TClientDataSet::DoBeforeOpen();
}

void TJClientDataSet::DoAfterOpen()
{
    {
        const bool fetch = FetchOnDemand();
        SetFetchOnDemand(false);
        const auto fetchBack = qScopeGuard([&] { SetFetchOnDemand(fetch); });
        if (!m_savedIndexFieldNames.isEmpty())
            SetIndexFieldNames(m_savedIndexFieldNames);
        else if (!m_savedIndexName.isEmpty() && IndexDefs().IndexOf(m_savedIndexName) >= 0)
            SetIndexName(m_savedIndexName);
        // A freshly opened dataset stands on its first record in index order.
        SetCurrentPosition(0);
    }
    TClientDataSet::DoAfterOpen();
    if (m_shell)
        m_shell->DataSetAfterOpen(this);
}

void TJClientDataSet::DoOnCalcFields()
{
    if (IsCalcSuspended())
        return;
    if (m_shell)
        m_shell->DataSetCalcFields(this);
    TClientDataSet::DoOnCalcFields();
}

void TJClientDataSet::DoBeforePost()
{
    // A refused record ends the post silently: the validator has shown why.
    QString message;
    if (!CheckRecordValid(message, true))
        throw EAbort(QString());
    // A shell that refuses the post ends it without a message.
    if (m_shell && !m_shell->CanPost(this))
        throw EAbort(QString());
    if (m_shell)
        m_shell->DataSetBeforePost(this);
    TClientDataSet::DoBeforePost();
}

// The shell hears each of these events before the dataset's handler.
void TJClientDataSet::DoAfterPost()
{
    if (m_shell)
        m_shell->DataSetAfterPost(this);
    TClientDataSet::DoAfterPost();
}

void TJClientDataSet::DoAfterInsert()
{
    if (m_shell)
        m_shell->DataSetAfterInsert(this);
    TClientDataSet::DoAfterInsert();
}

void TJClientDataSet::DoBeforeDelete()
{
    if (m_shell)
        m_shell->DataSetBeforeDelete(this);
    TClientDataSet::DoBeforeDelete();
}

void TJClientDataSet::DoAfterDelete()
{
    if (m_shell)
        m_shell->DataSetAfterDelete(this);
    TClientDataSet::DoAfterDelete();
}

void TJClientDataSet::DoAfterScroll()
{
    if (m_shell)
        m_shell->DataSetAfterScroll(this);
    TClientDataSet::DoAfterScroll();
}

bool TJClientDataSet::ScrollObserved() const
{
    return TClientDataSet::ScrollObserved() || (m_shell && m_shell->ObservesScroll());
}

void TJClientDataSet::ensureWireCharset()
{
    // Sent only when the server's last report says another statement changed
    // the session's character set: texts cross the wire in Windows-1250.
    IConnectSupport *cs = ConnectSupport();
    if (cs && cs->GetConnection() && cs->GetConnection()->Connected() && !cs->GetConnection()->SessionHasWireCharset())
        cs->ExecSQL(QStringLiteral("SET NAMES `cp1250`"));
}

void TJClientDataSet::openCursorOnce(bool infoQuery)
{
    SetIndexFieldNames(QString());
    // The rows are read in the wire's character set whatever ran before.
    ensureWireCharset();
    TClientDataSet::OpenCursor(infoQuery);
    m_lastTempKey = 0;
}

void TJClientDataSet::OpenCursor(bool infoQuery)
{
    const TScreenCursorPush wait(crkSQLWait);
    // A failed open leaves the index settings for the next one.
    auto keepIndex = qScopeGuard([this] {
        if (!m_savedIndexFieldNames.isEmpty())
            SetIndexFieldNames(m_savedIndexFieldNames);
        else if (!m_savedIndexName.isEmpty())
            SetIndexName(m_savedIndexName);
    });
    openCursorChecked(infoQuery);
    keepIndex.dismiss();
}

void TJClientDataSet::openCursorChecked(bool infoQuery)
{
    try {
        openCursorOnce(infoQuery);
    } catch (EAbort &) {
        throw;
    } catch (Exception &e) {
        const bool nested = LostConnectionHandling();
        if (IsLostConnectionError(e)) {
            // Reconnected (or still handling an outer break): once more, or,
            // inside the handling, no cursor at all.
            if (nested)
                throw EAbort(QString());
            openCursorOnce(infoQuery);
            return;
        }
        LogSQLError(CommandText(), e.Message(), Name());
        if (LostConnectionBeingHandled())
            throw EAbort(QString());
        throw;
    }
}

void TJClientDataSet::InternalOpen()
{
    const bool hadFields = FieldCount() > 0;
    BeforeInternalOpen();
    if (hadFields)
        BindValidatorToFields();
    TClientDataSet::InternalOpen();
    if (!hadFields)
        BindValidatorToFields();
    AfterInternalOpen();
    applyKeyText();
}

void TJClientDataSet::AfterInternalOpen()
{
    // The provider's rows are in the store (a streamed result has been read
    // to its end, so the connection is free again): the session's character
    // set is made the wire's again for the statements that follow, should
    // the statement have changed it.
    ensureWireCharset();
    AfterOpenCursor();
}

void TJClientDataSet::InternalClose()
{
    BeforeInternalClose();
    TClientDataSet::InternalClose();
    AfterInternalClose();
    if (m_shell)
        m_shell->DataSetAfterClose(this);
}

// ---------------------------------------------------------------- the field validator

void TJClientDataSet::SetValidator(TFieldValidatorPersist *validator)
{
    if (validator == m_validator)
        return;
    // The old validator forgets this dataset with the link by which each hears
    // of the other's end: kept, it would outlive the dataset pointing at it.
    if (m_validator) {
        m_validator->ForgetDataSet(this);
        m_validator->RemoveFreeNotification(this);
    }
    m_validator = validator;
    if (m_validator) {
        m_validator->FreeNotification(this);
        m_validator->AttachDataSet(this);
    } else {
        Constraints().Clear();
    }
}

void TJClientDataSet::Notification(TComponent *component, TOperation operation)
{
    TClientDataSet::Notification(component, operation);
    if (operation == opRemove && component == m_validator)
        m_validator = nullptr;
}

void TJClientDataSet::BindValidatorToFields()
{
    if (!m_validator || FieldCount() == 0)
        return;
    m_validator->PrepareForDataSet(this);
    for (TField *field : Fields())
        if (m_validator->IsListRuleField(field))
            field->OnValidate = [this](TField *f) { ValidateField(f); };
}

void TJClientDataSet::ValidateField(TField *field)
{
    if (m_validator)
        m_validator->ValidateField(field);
}

bool TJClientDataSet::CheckRecordValid(QString &message, bool showMessages)
{
    message.clear();
    return !m_validator || m_validator->ValidateRecord(this, vmPost, showMessages, message);
}

bool TJClientDataSet::CheckApplyRulesValid(QString &message, bool showMessages)
{
    message.clear();
    return !m_validator || m_validator->ValidateApplyRules(this, showMessages, message);
}

// ---------------------------------------------------------------- applying

int TJClientDataSet::ApplyUpdates(int maxErrors)
{
    const TScreenCursorPush wait(crkSQLWait);
    return TClientDataSet::ApplyUpdates(maxErrors);
}

QString TJClientDataSet::UpdateErrorText(TDataSet *dataSet, const EUpdateError &error, TUpdateKind updateKind)
{
    const QString kind = updateKind == ukModify ? QStringLiteral("Modyfikacja")
        : updateKind == ukInsert                ? QStringLiteral("Wstawianie")
                                                : QStringLiteral("Usuwanie");
    return QStringLiteral("zapisu danych na serwerze (%1).\r\n\r\nNazwa Providera: \"%2\"\r\nBłąd zapisu nr: %3")
        .arg(kind, dataSet ? dataSet->Name() : QString(), QString::number(error.ErrorCode()));
}

void TJClientDataSet::ShowUpdateError(TDataSet *dataSet, const EUpdateError &error, TUpdateKind updateKind)
{
    ScreenErrorReport(UpdateErrorText(dataSet, error, updateKind), &error);
}

QString TJClientDataSet::RefusalReason(const EUpdateError &error)
{
    switch (error.ErrorCode()) {
    case 1451: return QStringLiteral("Pozycja jest używana w innych danych i nie może zostać usunięta ani zmieniona.");
    case 1062:
    case 1586: return QStringLiteral("Pozycja o takiej wartości już istnieje.");
    case 1452: return QStringLiteral("Wskazana pozycja powiązana nie istnieje.");
    case 1406: return QStringLiteral("Tekst jest za długi dla pola.");
    case 1048:
    case 1364: return QStringLiteral("Wymagane pole nie ma wartości.");
    default: return error.Message().isEmpty() ? QStringLiteral("Serwer nie przyjął zmian.") : error.Message();
    }
}

QString TJClientDataSet::RefusedChangeText(const EUpdateError &error)
{
    return QStringLiteral("Zmiany nie zostały zapisane na serwerze.\r\n%1").arg(RefusalReason(error));
}

namespace {
// The stability call around an apply. Only once the shell has handed the work
// object its connection; not inside a transaction (a document's save applies
// several datasets in one), where the server does nothing with the call.
void stabilityCallAroundApply()
{
    IConnectSupport *cs = ConnectSupport();
    TSQLConnection *connection = cs ? cs->GetConnection() : nullptr;
    if (connection && !connection->SessionInTransaction())
        cs->ExecSQLText(StabilityCallSQL(connection->ConnectionId()));
}
}   // namespace

void TJClientDataSet::DoBeforeApplyUpdates()
{
    stabilityCallAroundApply();
    TClientDataSet::DoBeforeApplyUpdates();
}

void TJClientDataSet::DoAfterApplyUpdates()
{
    TClientDataSet::DoAfterApplyUpdates();
    stabilityCallAroundApply();
}

// ---------------------------------------------------------------- record helpers

void TJClientDataSet::CalcActiveRecord()
{
    if (!Active() || ActiveRow() < 0)
        return;
    CalculateFields();
    DataEvent(deRecordChange);
}

void TJClientDataSet::ReapplyFilter() { RefreshDataSetFilter(this); }

void TJClientDataSet::SaveBookmark() { DataSetDisableAndBookmark(this, false, m_savedBookmark); }

bool TJClientDataSet::RestoreBookmark() { return DataSetRestoreAndEnable(this, m_savedBookmark); }

void TJClientDataSet::DoChoiceForField(TField *field, TField *lookupField)
{
    if (field && ChoiceForField)
        ChoiceForField(field, lookupField);
}
