#include "parties/registers/windows/KontrahForwarders.h"

#include "parties/registers/windows/DBPlacesKontrahent.h"

#include "dictionaries/slowniki/windows/ESpedycje.h"

#include "connection/ConnectSupport.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/Params.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString forwarderText(const TDataSet *row)
{
    return row->FieldByName(u"symbol"_s)->AsString() + u';' + row->FieldByName(u"Nazwa"_s)->AsString();
}

QList<QPair<QString, QString>> forwarders()
{
    QList<QPair<QString, QString>> entries;
    IConnectSupport *work = ConnectSupport();
    std::unique_ptr<TClientDataSet> rows = work
        ? work->OpenQueryOwned(u"SELECT GUID, symbol, Nazwa FROM kontrah WHERE spedytor <> 0 ORDER BY symbol"_s)
        : nullptr;
    if (!rows)
        return entries;
    for (rows->First(); !rows->Eof(); rows->Next())
        entries.append({rows->FieldByName(u"GUID"_s)->AsString(), forwarderText(rows.get())});
    return entries;
}

bool chooseCounterparty(TField *field, const QString &caption, QString &text)
{
    TDBPlacesKontrahent *place = PlaceKontrahent();
    if (!place || !place->GUI_ChoiceForField(field, caption))
        return false;
    text.clear();
    if (IConnectSupport *work = ConnectSupport()) {
        TParams p;
        p.CreateParam(ftString, u"g"_s).SetValue(field->AsString());
        if (auto row = work->OpenQueryOwned(u"SELECT symbol, Nazwa FROM kontrah WHERE GUID = :g"_s, &p);
            row && !row->IsEmpty())
            text = forwarderText(row.get());
    }
    return true;
}

class TCounterpartyForwarders : public IForwarders {
public:
    QList<QPair<QString, QString>> List() override { return forwarders(); }
    bool Choose(TField *Field, const QString &Caption, QString &Text) override
    {
        return chooseCounterparty(Field, Caption, Text);
    }
};

}   // namespace

void InstallForwarderHooks() { Services::Install<IForwarders>(std::make_shared<TCounterpartyForwarders>()); }

void RemoveForwarderHooks() { Services::Install<IForwarders>(nullptr); }
