/*
 * Gives the grid of a register window the footer texts of three amount columns. The grid asks
 * column by column; the first question about a new list state reads the sums together, and the
 * following ones are answered from the cache that the callback keeps alive.
 */
#include "trade/registers/windows/KancelariaSums.h"

#include "trade/registers/KancelariaFilters.h"

#include "bases/F_DBChild.h"
#include "core/FormatFloat.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "grids/JDBGrid.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include <QLoggingCategory>
#include <memory>

using namespace Qt::StringLiterals;

namespace {
Q_LOGGING_CATEGORY(lcKancelariaSums, "tarnik.trade.registers.kancelaria")

struct TKancelariaSumsCache {
    QString Key;
    QHash<QString, QString> Texts;
};
}   // namespace

void AttachKancelariaSums(TFDBChild *Window)
{
    auto cache = std::make_shared<TKancelariaSumsCache>();
    Window->GL->SetColumnSummaries([Window, cache](TField *f) -> QString {
        // The lower-case name is also the key of the lookup below, so the sums have to come back
        // under lower-case names.
        const QString name = f ? f->FieldName().toLower() : QString();
        if (name != u"netto"_s && name != u"brutto"_s && name != u"ckwotawal"_s)
            return QString();
        TPersistentDataSetBrowseShell *shell = Window->Shell();
        TDataSet *ds = shell ? shell->GetDataSet() : nullptr;
        if (!ds || !ds->Active())
            return QString();
        QString statement;
        shell->GetCommandText(statement);
        // The same statement with 120 rows and then with 121 gives two different keys, so the sums
        // are read again.
        const QString key = statement + u'|' + QString::number(ds->RecordCount());
        if (key != cache->Key) {
            // The key is stored before the read, so a failed read is not repeated at every paint;
            // the footer stays empty until the key changes.
            cache->Key = key;
            cache->Texts.clear();
            try {
                const QHash<QString, Currency> sums = ReadKancelariaSums(statement);
                for (auto it = sums.begin(); it != sums.end(); ++it)
                    cache->Texts.insert(it.key(), FormatCurr(u"#,##0.00"_s, it.value()));
            } catch (const Exception &e) {
                qCWarning(lcKancelariaSums) << "the registry office's sums were not read:" << e.Message();
            }
        }
        return cache->Texts.value(name);
    });
}
