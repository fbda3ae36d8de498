#pragma once
// A documents controller over opng with its positions shell over oppo on the
// suite's database, as a document data module holds them, and the fixture
// of the controller tests (a user with levels, the settings store, saved
// document settings).

#include "trade/documents/tests/TestDocument.h"
#include "trade/documents/INgPoCOMDokumenty.h"
#include "trade/documents/OPNGInfo.h"
#include "trade/documents/RozliczeniaGUI.h"
#include "trade/documents/ShlPo.h"
#include "trade/documents/SubOperKontrahOP.h"

#include "support/ServerReads.h"
#include "support/WorkFixture.h"

#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "db/SqlConnection.h"
#include "settings/D_RegKelt.h"
#include "settings/RegKelt.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include "db/DataSet.h"

class DocumentUser : public IUser {
public:
    QString GetLogin() const override { return QStringLiteral("jan"); }
    int GetLevel(const QString &key) const override { return Levels.value(key, 0); }
    bool IsAdministrator() const override { return false; }
    QHash<QString, int> Levels;
};

inline TDateTime day(int y, int m, int d) { return EncodeDate(y, m, d); }

// A documents controller over opng with its positions shell over oppo, as a
// document data module holds them.
struct Document : TestDocument<TINgPoCOMDokumenty, TShlPo> {
    using TestDocument::TestDocument;
    // A new document of the kind: the parameters as a caller sets them.
    bool create(int rodzaj, double kurs = 0, int waluta = 0)
    {
        ctrl.NewParams.Rodzaj = rodzaj;
        ctrl.NewParams.Kurs = kurs;
        ctrl.NewParams.Waluta = waluta;
        return ctrl.ExecuteAction(17, Variant(), false);
    }
    void position(int usluga, double ilosc, const char *goods = "{T1}")
    {
        positions.Append();
        p("usluga")->SetAsInteger(usluga);
        p("Ilosc")->SetAsFloat(ilosc);
        p("idntowr")->SetAsString(QString::fromLatin1(goods));
        positions.Post();
    }
};

class DocumentController : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        for (const char *t : {"opng", "oppo", "kontrah", "platnosc", "IReg", "TowrNg", "user_account"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        exec("INSERT INTO platnosc (idn, nazwa, dni, rodzaj) VALUES (1, 'gotówka', 0, 0), (2, 'przelew', 14, 1)");
        store = std::make_shared<TDRegKelt>();
        Services::Install<IRegKelt>(store);
        user = std::make_shared<DocumentUser>();
        Services::Install<IUser>(user);
        saved = OPNGInfo();
    }
    void TearDown() override
    {
        OPNGInfo() = saved;
        Services::Install<IRegKelt>(nullptr);
        Services::Install<IUser>(nullptr);
        WorkFixture::TearDown();
    }
    void exec(const QString &sql) { conn->ExecuteDirect(sql); }
    void exec(const char *sql) { exec(QString::fromUtf8(sql)); }
    // Sales, purchases and the rest closed on `date` (YYYY-MM-DD), with the
    // closing dates' control on.
    void closePeriodsOn(const char *date)
    {
        exec("REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueB) VALUES (UUID(), "
             "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', 'Kontrola daty granicznej dok', 0, 1)");
        for (const char *key : {"DataZabrOperSprzedaz", "DataZabrOperZakupy", "DataZabrOper"})
            exec(QStringLiteral("REPLACE INTO IReg (GUID, IdPath, IdKey, Rok, ValueD) VALUES (UUID(), "
                                "'Kelt\\\\SYSTEM\\\\SORVAN\\\\OPNGINFOPATH', '%1', 0, '%2')")
                     .arg(QString::fromLatin1(key), QString::fromLatin1(date)));
    }
    QString shown() const { return services.Screen->Calls.join(QStringLiteral("\n")); }
    IRegKelt &reg() { return *store; }
    int shownCount(const QString &part) const { return services.Screen->Calls.filter(part).size(); }

    std::shared_ptr<TDRegKelt> store;
    std::shared_ptr<DocumentUser> user;
    TOPNGInfo saved;
};
