/*
 * Turns status bits into display text and picture numbers, and prepares position datasets by
 * renumbering rows and adding calculated money fields. The two status functions read the same bits
 * but test them in different orders, so text and picture are decided separately. The dataset
 * routines work directly on the caller's dataset; renumbering moves its cursor and posts rows
 * before going back to the starting row.
 */
#include "trade/documents/OperRoutines.h"

#include "trade/documents/DocumentDictionaries.h"

#include "datasets/ControlsDisabled.h"
#include "datasets/FieldFormats.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"

#include <QStringList>

using namespace Qt::StringLiterals;

QString OperStatusText(int Status)
{
    if (IDocumentDictionaries *dictionaries = DocumentDictionaries()) {
        const QString name = dictionaries->StatusName(Status);
        if (!name.isEmpty())
            return name;
    }
    QString text;
    // The first match wins, so 3 (sent and realised) is closed and never reaches the sent branch.
    // The issued bit only adds the suffix below: 9 gives "Wysłana (wydano)".
    if (Status & osCancelled)
        text = u"Anulowana"_s;
    else if ((Status & osSent) && (Status & osRealised))
        text = u"Zamknięta"_s;
    else if (Status & osSent)
        text = u"Wysłana"_s;
    else if (Status & osPacking)
        text = u"Pakowanie"_s;
    else if (Status == osRealised)
        text = u"Zrealizowana"_s;
    else
        text = u"Aktywna"_s;
    if (Status & osIssued)
        text += u" (wydano)"_s;
    return text;
}

int OperStatusIndex(int Status)
{
    if (Status & osCancelled)
        return 3;
    if ((Status & osSent) && (Status & osRealised))
        return 2;
    // Issued is tested before packing, so 24 (packing and issued) gives 1 and not 5.
    if (Status & (osSent | osIssued))
        return 1;
    if (Status & osPacking)
        return 5;
    return 0;
}

void ShowDocumentInUse() { ScreenWarning(DocumentInUseMessage); }

int RenumberLp(TDataSet *Positions)
{
    TControlsDisabled frozen(Positions);
    TField *lp = Positions->FieldByName(u"lp"_s);
    TField *guid = Positions->FieldByName(u"GUID"_s);
    const TBookmark here = Positions->GetBookmark();
    // The order is recorded as GUIDs before anything is written: in a dataset sorted by lp a
    // posted number can move its row, and a walk with Next could then skip or repeat rows.
    QStringList order;
    bool differs = false;
    for (Positions->First(); !Positions->Eof(); Positions->Next()) {
        order.append(guid->AsString());
        differs = differs || lp->AsInteger() != order.size();
    }
    int rewritten = 0;
    if (differs) {
        for (int i = 0; i < order.size(); ++i) {
            if (!Positions->Locate(u"GUID"_s, order[i]) || lp->AsInteger() == i + 1)
                continue;
            Positions->Edit();
            lp->SetAsInteger(i + 1);
            Positions->Post();
            ++rewritten;
        }
    }
    if (here.IsValid())
        Positions->GotoBookmark(here);
    return rewritten;
}

void AddPositionCalcFields(TDataSet *DataSet)
{
    // The captions hold Polish letters and are decoded as UTF-8; the field names are plain ASCII.
    static const std::pair<const char *, const char *> fields[] = {
        {"CCenaZWspolPlatnosc", "Cena wyl"}, {"CCenaNetzRab", "Cena z rabatem"}, {"Cwartnet", "Wart.Netto"},
        {"Cwartvat", "Podatek"},             {"Cwartbrt", "Wart.Brutto"},       {"Ccenabrt", "Cena brutto"},
        {"CIlosc", "Ilość"},                 {"CWartRabat", "Wart.rab"}};
    for (const auto &[name, label] : fields) {
        EnsureFloatFieldFormatted(DataSet, fkCalculated, QString::fromLatin1(name), u"###,##0.00"_s,
                                  QString::fromUtf8(label));
    }
}

QString IntToStrOrEmpty(int Value) { return Value == 0 ? QString() : QString::number(Value); }
