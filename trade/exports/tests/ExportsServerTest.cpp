// The exports' server routines and their clients against the suite's
// server, with a station of the program's role, also as an attacker
// holding that role: the e-invoice XML, the month's registers, eDD files
// and moving positions between goods receipt notes.

#include "trade/exports/tests/ExportsFixture.h"

#include "trade/exports/DocumentExports.h"
#include "trade/exports/EddFiles.h"
#include "trade/exports/MovePositions.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

// The texts of the elements of the XML by name, in document order; empty
// when it is not well formed.
QMultiMap<QString, QString> xmlElements(const QString &Xml, QString *Error = nullptr)
{
    QMultiMap<QString, QString> texts;
    QXmlStreamReader r(Xml);
    QString name;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement)
            name = r.name().toString();
        else if (t == QXmlStreamReader::Characters && !r.isWhitespace() && !name.isEmpty())
            texts.insert(name, r.text().toString());
        else if (t == QXmlStreamReader::EndElement)
            name.clear();
    }
    if (r.hasError()) {
        if (Error)
            *Error = r.errorString();
        return {};
    }
    return texts;
}

}   // namespace

class Exports : public ExportsFixture {
protected:
    void SetUp() override
    {
        ExportsFixture::SetUp();
        for (const char *sql : {
                 // A numbered VAT invoice of Jan's shop: 23 % and exempt positions.
                 "INSERT INTO opng SET idn = 1, GUID = '{F1}', rodzaj = 1, ugrpGUID = '{SKLEP}', nrdokfin = 'FV/12/2024', "
                 "datawystaw = '2024-02-10', datasprzed = '2024-02-09', dataplatnosci = '2024-02-24', kontrGUID = '{K1}', "
                 "kontrsymbol = 'A-1', KontrNazwa = 'Odbiorca \"Ala\" & <Kot>', Kontrnip = 'PL 526 000 12 46', "
                 "KontrAdres = 'Długa 1, 00-001 Warszawa', netto = 30, vat = 4.6, brutto = 34.6",
                 "INSERT INTO oppo SET GUID = '{P11}', GUIDNg = '{F1}', idnoper = 1, idnOperfin = 1, lp = 1, rodzaj = 1, "
                 "towrsymb = 'G1', towrnazwa = 'Śruba <M6> & \"nakrętka\"', jednostka = 'szt.', ilosc = 2, cenanet = 10, "
                 "wartnet = 20, wartvat = 4.6, wartbrt = 24.6, idnvat = 15, waga = 0.5",
                 "INSERT INTO oppo SET GUID = '{P12}', GUIDNg = '{F1}', idnoper = 1, idnOperfin = 1, lp = 2, rodzaj = 1, "
                 "towrsymb = 'U1', towrnazwa = 'Usługa', jednostka = 'usł.', ilosc = 1, cenanet = 10, wartnet = 10, "
                 "wartvat = 0, wartbrt = 10, idnvat = 3",
                 // Its correction, a WZ, an unnumbered invoice, another group's invoice.
                 "INSERT INTO opng SET idn = 2, GUID = '{F2}', rodzaj = 3, ugrpGUID = '{JAN}', nrdokfin = 'FVK/1/2024', "
                 "datawystaw = '2024-02-20', korektaGUID = '{F1}', kontrGUID = '{K2}', KontrNazwa = 'Kunde GmbH', "
                 "Kontrnip = 'DE123456789', netto = -10, vat = -2.3, brutto = -12.3",
                 "INSERT INTO oppo SET GUID = '{P21}', GUIDNg = '{F2}', lp = 1, rodzaj = 3, towrnazwa = 'Śruba', "
                 "ilosc = -1, cenanet = 10, wartnet = -10, wartvat = -2.3, wartbrt = -12.3, idnvat = 15",
                 "INSERT INTO opng SET idn = 3, GUID = '{W3}', rodzaj = 10, ugrpGUID = '{SKLEP}', nrdokmag = 'WZ/3/2024', "
                 "datawystaw = '2024-02-11'",
                 "INSERT INTO oppo SET GUID = '{P31}', GUIDNg = '{W3}', lp = 1, rodzaj = 10, ilosc = 1, idnvat = 15",
                 "INSERT INTO opng SET idn = 4, GUID = '{F4}', rodzaj = 1, ugrpGUID = '{SKLEP}', nrdokfin = '', "
                 "datawystaw = '2024-03-01'",
                 "INSERT INTO oppo SET GUID = '{P41}', GUIDNg = '{F4}', lp = 1, rodzaj = 1, ilosc = 1, idnvat = 15",
                 "INSERT INTO opng SET idn = 5, GUID = '{F5}', rodzaj = 1, ugrpGUID = '{BIURO}', nrdokfin = 'FV/5/2024', "
                 "datawystaw = '2024-02-12'",
                 "INSERT INTO oppo SET GUID = '{P51}', GUIDNg = '{F5}', lp = 1, rodzaj = 1, ilosc = 1, idnvat = 15",
             })
            exec(QString::fromUtf8(sql));
    }
};

// The invoice's XML: well formed, every text of the data escaped, the
// seller from the firm's data, the buyer's Polish NIP without its prefix,
// sums per rate; written as FV_12_2024.xml into a folder made for it.
TEST_F(Exports, AnInvoicesEInvoiceXmlIsWrittenUnderItsNumber)
{
    const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(u"{F1}"_s);
    ASSERT_TRUE(xml.Made()) << xml.Xml.toStdString();
    EXPECT_EQ(xml.Name, u"FV/12/2024"_s);
    QString error;
    const QMultiMap<QString, QString> e = xmlElements(xml.Xml, &error);
    ASSERT_FALSE(e.isEmpty()) << error.toStdString() << "\n" << xml.Xml.toStdString();
    EXPECT_TRUE(xml.Xml.contains(u"<Faktura xmlns=\"http://crd.gov.pl/wzor/2025/06/25/13775/\">"_s));
    EXPECT_EQ(e.values(u"NIP"_s), (QStringList{u"5260001246"_s, u"8730001246"_s}));   // last inserted first
    EXPECT_EQ(e.values(u"Nazwa"_s), (QStringList{u"Odbiorca \"Ala\" & <Kot>"_s, u"Tarnik & Syn <Sp. z o.o.>"_s}));
    EXPECT_EQ(e.value(u"P_1"_s), u"2024-02-10"_s);
    EXPECT_EQ(e.value(u"P_2"_s), u"FV/12/2024"_s);
    EXPECT_EQ(e.value(u"P_6"_s), u"2024-02-09"_s);
    EXPECT_EQ(e.value(u"P_13_1"_s), u"20.00"_s);
    EXPECT_EQ(e.value(u"P_14_1"_s), u"4.60"_s);
    EXPECT_EQ(e.value(u"P_13_7"_s), u"10.00"_s);
    EXPECT_EQ(e.value(u"P_15"_s), u"34.60"_s);
    EXPECT_EQ(e.value(u"P_19"_s), u"1"_s);
    EXPECT_EQ(e.value(u"RodzajFaktury"_s), u"VAT"_s);
    EXPECT_EQ(e.values(u"P_7"_s), (QStringList{u"Usługa"_s, u"Śruba <M6> & \"nakrętka\""_s}));
    EXPECT_EQ(e.values(u"P_12"_s), (QStringList{u"zw"_s, u"23"_s}));
    EXPECT_EQ(e.value(u"Termin"_s), u"2024-02-24"_s);

    QTemporaryDir dir;
    const QString folder = dir.path() + u"/a/b/Pliki_KSEF"_s;
    const QString path = TDocumentExports::WriteKsefFile(folder, xml.Name, xml.Xml);
    EXPECT_EQ(path, folder + u"/FV_12_2024.xml"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), xml.Xml);
}

// A correction names the corrected invoice; a buyer of another EU country
// is named by its country code and number.
TEST_F(Exports, ACorrectionNamesTheCorrectedInvoice)
{
    const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(u"{F2}"_s);
    ASSERT_TRUE(xml.Made()) << xml.Xml.toStdString();
    const QMultiMap<QString, QString> e = xmlElements(xml.Xml);
    EXPECT_EQ(e.value(u"RodzajFaktury"_s), u"KOR"_s);
    EXPECT_EQ(e.value(u"NrFaKorygowanej"_s), u"FV/12/2024"_s);
    EXPECT_EQ(e.value(u"DataWystFaKorygowanej"_s), u"2024-02-10"_s) << xml.Xml.toStdString();
    EXPECT_EQ(e.value(u"KodUE"_s), u"DE"_s);
    EXPECT_EQ(e.value(u"NrVatUE"_s), u"123456789"_s);
    EXPECT_EQ(e.value(u"P_13_1"_s), u"-10.00"_s);
}

// The server refuses what it must not make, with its reason, and writes
// no file for it.
TEST_F(Exports, TheServerRefusesAnEInvoiceWithItsReason)
{
    exec(u"INSERT INTO oppo SET GUID = '{P13}', GUIDNg = '{F2}', lp = 2, rodzaj = 3, ilosc = 1, idnvat = 6"_s);   // 12 %
    const struct {
        const char *guid, *reason;
    } cases[] = {
        {"{W3}", "E-fakturę tworzy się tylko dla faktury VAT sprzedaży albo jej korekty."},
        {"{F4}", "Dokument nie ma jeszcze numeru faktury."},
        {"{F5}", "Nie ma takiego dokumentu albo nie masz do niego dostępu."},
        {"{NONE}", "Nie ma takiego dokumentu albo nie masz do niego dostępu."},
        {"{F2}", "Pozycje dokumentu mają stawkę VAT, której struktura e-faktury nie przewiduje."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.guid);
        const TDocumentExports::TKsefXml xml = TDocumentExports::CreateKsefXml(QString::fromLatin1(c.guid));
        EXPECT_TRUE(xml.Answered);
        EXPECT_EQ(xml.Status, 1);
        EXPECT_EQ(xml.Xml, QString::fromUtf8(c.reason));
    }
    exec(u"DELETE FROM IReg WHERE IdKey = 'NIP'"_s);
    EXPECT_EQ(TDocumentExports::CreateKsefXml(u"{F1}"_s).Xml, u"W danych firmy brak poprawnego NIP-u sprzedawcy (10 cyfr)."_s);
    // A connection with no program session sees nothing.
    EXPECT_EQ(value(u"SELECT 1"_s), u"1"_s);
    auto noSession = roleConnection();
    auto r = noSession->ExecuteQuery(u"CALL zelto_ef_xml('create.ef.xml', '{F1}', '', '', '', '', '', '', '', '')"_s);
    ASSERT_TRUE(r && r->RowCount() == 1);
    EXPECT_EQ(VarToStr(r->Value(0, 0)), u"1"_s);
}

// The month's registers: the documents the person sees, issued in the
// period; a period that is no period is refused.
TEST_F(Exports, TheMonthsRegistersHoldTheDocumentsOfTheMonth)
{
    int n = 0;
    const QString xml = TDocumentExports::OptimaExport(QDate(2024, 2, 1), QDate(2024, 2, 29), &n);
    EXPECT_EQ(n, 2) << "the invoice and its correction; not the WZ, the unnumbered one, another group's";
    const QMultiMap<QString, QString> e = xmlElements(xml);
    ASSERT_FALSE(e.isEmpty()) << xml.toStdString();
    EXPECT_EQ(e.values(u"NUMER"_s), (QStringList{u"FVK/1/2024"_s, u"FV/12/2024"_s}));
    EXPECT_TRUE(e.values(u"NAZWA"_s).contains(u"Odbiorca \"Ala\" & <Kot>"_s));
    EXPECT_EQ(TDocumentExports::OptimaExport(QDate(2024, 3, 1), QDate(2024, 3, 31), &n).contains(u"<DOKUMENT>"_s), false);
    for (const char *sql : {"CALL drux2optima('data.prepare', '2024-02-30', '2024-03-01', '', @t)",
                            "CALL drux2optima('data.prepare', '2024-02-01'' OR 1=1 -- ', '2024-03-01', '', @t)",
                            "CALL drux2optima('data.prepare', '2020-01-01', '2024-01-01', '', @t)",
                            "CALL drux2optima('drop', '', '', '', @t)"})
        EXPECT_FALSE(refused(QString::fromLatin1(sql)).isEmpty()) << sql;
    // The session's table names another group's document: it stays out.
    station->ExecuteDirect(u"CALL drux2optima('data.prepare', '2024-02-01', '2024-02-29', '', @t)"_s);
    station->ExecuteDirect(u"INSERT INTO t_drux2optima (GUID) VALUES ('{F5}')"_s);
    auto r = station->ExecuteQuery(u"CALL drux2optima('xml.create', '', '', '', @t)"_s);
    ASSERT_TRUE(r && r->RowCount() == 1);
    EXPECT_FALSE(VarToStr(r->Value(0, 0)).contains(u"FV/5/2024"_s));
}

// eDD: the checked rows the person sees, each with its status; files only
// for "OK" rows with a name inside the folder; a second run writes none.
TEST_F(Exports, EddFilesAreWrittenForThePreparedRowsOnly)
{
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tb_opng (lp INT AUTO_INCREMENT PRIMARY KEY, idn INT, GUID VARCHAR(38))"_s);
    station->ExecuteDirect(u"INSERT INTO tb_opng (GUID) VALUES ('{F1}'), ('{W3}'), ('{F4}'), ('{F5}'), ('{NONE}'), "
                           "(NULL)"_s);
    std::unique_ptr<TClientDataSet> rows = TEddFiles::Prepare();
    ASSERT_TRUE(rows && rows->Active());
    QStringList seen;
    for (rows->First(); !rows->Eof(); rows->Next())
        seen << rows->FieldByName(u"guid"_s)->AsString() + u'=' + rows->FieldByName(u"Status_xml"_s)->AsString() + u'=' +
                    rows->FieldByName(u"Nazwa_pliku"_s)->AsString();
    seen.sort();
    EXPECT_EQ(seen, (QStringList{u"{F1}=OK=eDD_FV_12_2024.xml"_s, u"{F4}=Dokument nie ma numeru.="_s,
                                 u"{W3}=Dokument nie jest fakturą sprzedaży.="_s}))
        << "rows of another group and unknown GUIDs left out";
    ASSERT_TRUE(rows->Locate(u"guid"_s, u"{F4}"_s));

    // The client's copy: a row the server marked OK with no name, and one
    // whose name would leave the folder.
    rows->Edit();
    rows->FieldByName(u"Status_xml"_s)->SetAsString(u"OK"_s);
    rows->Post();
    ASSERT_TRUE(rows->Locate(u"guid"_s, u"{W3}"_s));
    rows->Edit();
    rows->FieldByName(u"Status_xml"_s)->SetAsString(u"OK"_s);
    rows->FieldByName(u"Nazwa_pliku"_s)->SetAsString(u"../poza.xml"_s);
    rows->Post();
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/edd"_s;
    EXPECT_THROW(TEddFiles::Generate(rows.get(), folder), Exception) << "a missing folder is not made";
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(TEddFiles::Generate(rows.get(), folder), 1);
    QStringList statuses;
    for (rows->First(); !rows->Eof(); rows->Next())
        statuses << rows->FieldByName(u"guid"_s)->AsString() + u'=' + rows->FieldByName(u"Status_xml"_s)->AsString();
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{u"{F1}=Plik utworzony"_s, u"{F4}=Brak nazwy pliku"_s,
                                     u"{W3}=Niedozwolona nazwa pliku"_s}));
    EXPECT_FALSE(QFile::exists(dir.path() + u"/poza.xml"_s));
    QFile file(folder + u"/eDD_FV_12_2024.xml"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_FALSE(xmlElements(xml).isEmpty()) << xml.toStdString();
    file.remove();
    EXPECT_EQ(TEddFiles::Generate(rows.get(), folder), 0) << "the rows already say \"Plik utworzony\"";
    EXPECT_FALSE(QFile::exists(folder + u"/eDD_FV_12_2024.xml"_s));

    EXPECT_EQ(TEddFiles::Apply(), u"Zapisano w dzienniku zdarzeń pliki eDD dokumentów: 1."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log WHERE miejsce = 2000 AND czynnosc = 3 AND GUIDlink = '{F1}' "
                    "AND info = 'Wygenerowano eDD: eDD_FV_12_2024.xml' AND osobaguid = '{JAN}'"_s),
              1);
}

// The attacker's own tables: a table of checked rows of another shape, a
// prepared table naming another group's document.
TEST_F(Exports, EddReadsTheSessionsTablesAsDataOnly)
{
    station->ExecuteDirect(u"CREATE TEMPORARY TABLE tb_opng (x INT)"_s);
    std::unique_ptr<TClientDataSet> rows = TEddFiles::Prepare();
    ASSERT_TRUE(rows && rows->Active());
    EXPECT_TRUE(rows->IsEmpty());
    station->ExecuteDirect(u"INSERT INTO t_opng_edd (guid, Nazwa_pliku, Status_xml) VALUES ('{F5}', 'x.xml', 'OK'), "
                           "('{F1}', 'y''); DROP TABLE opng; --', 'OK')"_s);
    TEddFiles::Apply();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM log WHERE GUIDlink = '{F5}'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM opng"_s), 5);
    station->ExecuteDirect(u"DROP TEMPORARY TABLE t_opng_edd"_s);
    EXPECT_EQ(TEddFiles::Apply(), u"Brak przygotowanych dokumentów eDD."_s);
}

// The EDI sending status: only a value of the dictionary, a document the
// person sees, the right on the server, outside an open transaction.
TEST_F(Exports, TheEdiStatusTakesOnlyWhatTheRulesAllow)
{
    const auto call = [&](const char *guid, const char *v) {
        auto r = station->ExecuteQuery(u"CALL opng_status_edi_zmien('%1', %2)"_s.arg(QLatin1String(guid), QLatin1String(v)));
        return r && r->RowCount() == 1 ? VarToStr(r->Value(0, 0)) + u'|' + VarToStr(r->Value(0, 1)) : QString();
    };
    EXPECT_EQ(call("{F1}", "2"), u"0|Brak uprawnienia \"Zmiana_statusu_wysylki_eDD\" - Zmiany statusu wysyłki eDD"_s);
    GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"Zmiana_statusu_wysylki_eDD"_s, 1);
    EXPECT_EQ(call("{F5}", "2"), u"0|Nie ma takiego dokumentu albo nie masz do niego dostępu."_s);
    EXPECT_EQ(call("{F1}", "99"), u"0|Nie ma takiego statusu wysyłki."_s);
    station->ExecuteDirect(u"START TRANSACTION"_s);
    EXPECT_EQ(refused(u"CALL opng_status_edi_zmien('{F1}', 2)"_s),
              u"Statusu wysyłki nie zmienia się wewnątrz otwartej transakcji."_s);
    station->ExecuteDirect(u"ROLLBACK"_s);
    EXPECT_EQ(value(u"SELECT GROUP_CONCAT(statusEDI ORDER BY idn) FROM opng"_s), u"0,0,0,0,0"_s);
    EXPECT_EQ(call("{F1}", "4"), u"1|"_s);
    EXPECT_EQ(value(u"SELECT CONCAT(o.statusEDI, '|', l.info) FROM opng o JOIN log l ON l.GUIDlink = o.GUID "
                    "WHERE o.GUID = '{F1}' AND l.czynnosc = 130"_s),
              u"4|Zmiana statusu wysyłki eDD na: \"Błąd wysyłki\""_s);
    DropServerRights(*admin, Db().Name(), u"{JAN}"_s);
    GrantServerRight(*admin, Db().Name(), u"{JAN}"_s, u"opng|rodzaj|MG"_s, 4);
    admin->ExecuteDirect(u"INSERT IGNORE INTO %1.grupy_osob (osobaGUID, grupaGUID) VALUES ('{JAN}', '{SKLEP}')"_s.arg(auth()));
}
