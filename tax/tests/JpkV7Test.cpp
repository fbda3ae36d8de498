// JPK_V7 files of several kinds of firms (monthly and quarterly, periods of
// the schema versions (3) and (2)) over generated documents (sales at every
// rate, exempt and not taxed, intra-community and export deliveries, a
// foreign buyer, a currency invoice, corrections, GTU codes and procedure
// marks, purchases with deductible tax and the three reverse-charge kinds):
// each file is valid against its official schema, and its declaration and
// control sums equal the sums worked out here from the documents. Then the
// JPK_V7 road of the wizard through the local JPK library.

#include "tax/XmlSchemaCheck.h"
#include "tax/declarations/DeclarationShells.h"
#include "tax/declarations/EDeclarationRun.h"
#include "tax/declarations/EDocText.h"
#include "tax/jpk_send/JpkLibrary.h"
#include "tax/jpk_send/JpkV7Kind.h"

#include "support/WorkFixture.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <QThread>

#include <map>
#include <thread>

namespace {

// Half away from zero, of whole grosze to whole złoty.
qint64 zl(qint64 gr) { return gr >= 0 ? (gr + 50) / 100 : -((-gr + 50) / 100); }
// VAT at 23% of an amount in grosze, rounded half away from zero: 3 gives (69 + 50) / 100 = 1 and
// 2 gives 96 / 100 = 0. Negatives are rounded on their absolute value, because integer division
// truncates toward zero: -3 must give -1, while (-69 + 50) / 100 would give 0.
qint64 vat23(qint64 gr) { return gr >= 0 ? (gr * 23 + 50) / 100 : -((-gr * 23 + 50) / 100); }

// One generated document, both as it is written to opng and as the expected sums are worked out
// from it. Amounts are whole grosze, so summing is exact; n and v pair the net and the tax of a
// rate, and rc is a reverse-charge net whose tax is computed where it is needed.
struct TDoc {
    bool sale = true;
    QString nip;        // with a country prefix for a foreign partner
    qint64 n23 = 0, v23 = 0, n8 = 0, v8 = 0, n5 = 0, v5 = 0, n0 = 0, zw = 0, np = 0, rc = 0;
    int typ = 0;        // 1 RO, 2 WEW, 3 FP
    QString gtu, flags;
    int waluta = 0;
    QString date;       // yyyy-MM-dd
};

// An empty or purely numeric number has no listed prefix and gives false, and so does PL, which is
// left out of the list on purpose of the cell choice below.
bool euPrefix(const QString &nip)
{
    static const QStringList eu = QStringLiteral("AT BE BG CY CZ DE DK EE EL ES FI FR HR HU IE IT LT LU LV MT NL PT RO SE "
                                                 "SI SK XI")
                                      .split(u' ');
    return eu.contains(nip.left(2));
}
// True for EU prefixes as well, so callers must ask euPrefix first to tell the EU from the rest.
// The size test also keeps at(0) away from an empty string.
bool foreign(const QString &nip) { return nip.size() > 2 && nip.at(0).isLetter() && nip.left(2) != QStringLiteral("PL"); }

// The declaration's cells worked out from the documents.
std::map<QString, qint64> expectedCells(const std::vector<TDoc> &docs)
{
    // Sums stay in grosze until all documents are in. Rounding each one first would drift: two
    // documents of 50 gr would give 1 + 1 = 2 zł instead of 1.
    std::map<QString, qint64> g;   // sums in grosze
    for (const TDoc &d : docs) {
        if (d.sale) {
            // A sale of type 3 adds to no cell, though its row is in opng. Purchases of type 3 do
            // count, so the test sits inside the sales branch.
            if (d.typ == 3)
                continue;
            g["P_19"] += d.n23, g["P_20"] += d.v23, g["P_17"] += d.n8, g["P_18"] += d.v8, g["P_15"] += d.n5,
                g["P_16"] += d.v5, g["P_10"] += d.zw, g["P_11"] += d.np;
            // The zero-rate net goes to one of three cells by partner: DE811907980 to P_21,
            // US123456789 to P_22, a domestic or empty number to P_13.
            g[euPrefix(d.nip) ? "P_21" : foreign(d.nip) ? "P_22" : "P_13"] += d.n0;
        } else {
            // Reverse charge enters both sides. With rc = 10000 from a DE partner, P_42 and P_23
            // grow by 10000 and P_43 and P_24 by 2300, so the deductible tax offsets the tax due.
            g["P_42"] += d.n23 + d.rc;
            g["P_43"] += d.v23 + vat23(d.rc);
            const char *base = euPrefix(d.nip) ? "P_23" : foreign(d.nip) ? "P_29" : "P_31";
            const char *tax = euPrefix(d.nip) ? "P_24" : foreign(d.nip) ? "P_30" : "P_32";
            g[base] += d.rc;
            g[tax] += vat23(d.rc);
        }
    }
    std::map<QString, qint64> p;
    for (const auto &[k, v] : g)
        p[k] = zl(v);
    // Totals add the cells already rounded to złoty, not the grosze: 1.40 zł in P_15 and 1.40 zł
    // in P_17 give 1 + 1 = 2, where rounding their sum would give 3. Reading a missing cell
    // through [] also inserts it as 0, so the caller later looks for it in the file as well.
    p["P_37"] = p["P_10"] + p["P_11"] + p["P_13"] + p["P_15"] + p["P_17"] + p["P_19"] + p["P_21"] + p["P_22"] + p["P_23"] +
                p["P_29"] + p["P_31"];
    p["P_38"] = p["P_16"] + p["P_18"] + p["P_20"] + p["P_24"] + p["P_30"] + p["P_32"];
    p["P_48"] = p["P_43"];
    // At most one of P_51 and P_53 is above zero. With P_38 = 100 and P_48 = 130, P_51 is 0 and
    // P_53 is 30; when the two are equal, both are 0.
    p["P_51"] = std::max<qint64>(p["P_38"] - p["P_48"], 0);
    p["P_53"] = p["P_51"] > 0 ? 0 : std::max<qint64>(p["P_48"] - p["P_38"], 0);
    return p;
}

// The values of the file's elements by local name (summed where repeated).
std::map<QString, double> fileValues(const QString &xml, const QStringList &names)
{
    std::map<QString, double> out;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        // Names are compared without their prefix. The requested elements must hold plain text, as
        // readElementText raises an error on a child element, and an error ends the loop with what
        // was read so far. An element absent from the file gets no entry in the map.
        if (r.readNext() == QXmlStreamReader::StartElement && names.contains(r.name().toString())) {
            const QString name = r.name().toString();
            out[name] += r.readElementText().toDouble();
        }
    }
    return out;
}

// Puts a known firm and an empty set of documents and filings into the work database, then offers
// the steps the tests share: writing documents, inserting a declaration and generating its XML.
// The local library is installed for the tests that send.
class JpkV7 : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        LogProgramSession();
        // Some tests count or read these tables without a WHERE clause, so rows left by an earlier
        // test would break them.
        for (const char *t : {"e_doc_log", "e_doc_po", "e_doc_ng", "zelto_dekl_jpkv7", "opng"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // The backslashes are escaped twice, once for C++ and once for SQL: four in the source
        // reach the server as two and stand for one in the stored path.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM IReg WHERE IdPath = 'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy'"));
        // The firm's name carries quotes, an ampersand, angle brackets and Polish letters, so the
        // generated file shows whether they are escaped and encoded properly. Both values go into
        // one arg call, which does not scan inserted text for placeholders.
        for (const auto &[key, value] : {std::pair{"NIP", "873-000-12-46"}, std::pair{"Pelna_nazwa", "Zakład \"Łąka\" & Syn <S.A.>"},
                                         std::pair{"Email", "biuro@laka.pl"},
                                         std::pair{"US_GUID", "{5A7C0000-0000-4000-8000-000000000202}"}})
            conn->ExecuteDirect(QStringLiteral("INSERT INTO IReg (GUID, IdPath, IdKey, Rok, ValueA) VALUES (UUID(), "
                                               "'Kelt\\\\SYSTEM\\\\SORVAN\\\\DaneFirmy', '%1', 0, '%2')")
                                    .arg(QLatin1String(key), conn->EscapeString(QString::fromUtf8(value))));
        library = std::make_shared<TLocalJpkLibrary>(spool.path());
        SetJpkLibrary(library);
    }
    void TearDown() override
    {
        SetJpkLibrary(nullptr);
        WorkFixture::TearDown();
    }

    // Writes one document to opng; n makes its number and the partner's name. The kind follows the
    // sign of n23: 1 or 3 for a sale, 5 or 7 for a purchase.
    void addDoc(const TDoc &d, int n)
    {
        const QString rodzaj = d.sale ? (d.n23 < 0 ? QStringLiteral("3") : QStringLiteral("1"))
                                      : (d.n23 < 0 ? QStringLiteral("7") : QStringLiteral("5"));
        // Grosze to a decimal text with a dot, as SQL expects: 12345 gives 123.45 and -7 gives
        // -0.07.
        const auto c = [](qint64 gr) { return QString::number(double(gr) / 100.0, 'f', 2); };
        // The arg calls fill the placeholders in number order, so a new column means renumbering
        // and moving its argument together. A currency document gets the rate 4.25 and its net
        // converted back by it: 42500 gr becomes 42500 * 100 / 425 = 10000, written as 100.00.
        conn->ExecuteDirect(
            QStringLiteral("INSERT INTO opng (GUID, rodzaj, nrdokfin, datawystaw, datasprzed, datawplywu, data_vat, Kontrnip, "
                           "KontrNazwa, tabwartnetto10, tabwartvat10, tabwartnetto11, tabwartvat11, tabwartnetto9, "
                           "tabwartvat9, tabwartnetto5, tabwartnetto6, tabwartnetto4, tabwartnetto14, jpkTyp, jpkgtu, "
                           "jpkflags, waluta, kurs, nettowal) VALUES (UUID(), %1, 'FV %2/2026', '%3', '%3', '%3', '%3', '%4', "
                           "'Kontrahent %2 Żółć & <Co>', %5, %6, %7, %8, %9, %10, %11, %12, %13, %14, %15, '%16', '%17', "
                           "%18, %19, %20)")
                .arg(rodzaj)
                .arg(n)
                .arg(d.date, d.nip, c(d.n23), c(d.v23), c(d.n8), c(d.v8), c(d.n5))
                .arg(c(d.v5), c(d.n0), c(d.zw), c(d.np), c(d.rc))
                .arg(d.typ)
                .arg(d.gtu, d.flags)
                .arg(d.waluta)
                .arg(d.waluta ? QStringLiteral("4.2500") : QStringLiteral("0"))
                .arg(d.waluta ? c((d.n23 + d.n0) * 100 / 425) : QStringLiteral("0")));
    }

    // Generated documents of a month: every rate, partners at home, in the
    // EU and outside it, corrections, a currency invoice, marks and types.
    std::vector<TDoc> generate(quint32 seed, const QString &month)
    {
        // A fixed seed gives the same documents on every run. Adding, dropping or reordering a
        // draw below changes all the documents that follow it.
        QRandomGenerator rng(seed);
        const QStringList partners = {QStringLiteral("5260250995"), QStringLiteral("DE811907980"),
                                      QStringLiteral("US123456789"), QStringLiteral("CZ27082440"), QStringLiteral("")};
        std::vector<TDoc> docs;
        for (int i = 0; i < 24; ++i) {
            TDoc d;
            // Every third document is a purchase: 16 sales and 8 purchases out of 24.
            d.sale = i % 3 != 2;
            d.nip = partners.at(rng.bounded(partners.size()));
            // Days run from 01 to 27, so the date is valid in any month.
            d.date = month + QStringLiteral("-%1").arg(1 + rng.bounded(27), 2, 10, QLatin1Char('0'));
            // Drawn once per document, so all amounts of a correction are negative together.
            const qint64 sign = rng.bounded(6) == 0 ? -1 : 1;   // a correction now and then
            // From 1 to 499999 grosze before the sign, the upper bound being exclusive. An amount
            // is therefore never zero, and each sale has a net at 23%.
            const auto amount = [&] { return sign * qint64(rng.bounded(1, 500000)); };
            if (d.sale) {
                d.n23 = amount(), d.v23 = vat23(d.n23);
                // The tax at 8% and 5% is cut, not rounded: 199 * 8 / 100 = 15. That does no harm
                // to the comparison, because the expected sums take the tax stored on the document
                // rather than working it out again.
                if (rng.bounded(2))
                    d.n8 = amount(), d.v8 = d.n8 * 8 / 100;
                if (rng.bounded(3) == 0)
                    d.n5 = amount(), d.v5 = d.n5 * 5 / 100;
                if (rng.bounded(3) == 0)
                    d.n0 = amount();
                if (rng.bounded(4) == 0)
                    d.zw = amount();
                if (rng.bounded(5) == 0)
                    d.np = amount();
                d.typ = QList<int>{0, 0, 0, 1, 2, 3}.at(rng.bounded(6));
                // Codes come with and without the GTU_ prefix, singly and as a list, so the
                // generator has to accept each form.
                d.gtu = QList<QString>{QString(), QStringLiteral("GTU_01,GTU_12"), QStringLiteral("06"),
                                       QStringLiteral("GTU_13")}.at(rng.bounded(4));
                d.flags = QList<QString>{QString(), QStringLiteral("TP"), QStringLiteral("MR_T,I_42")}.at(rng.bounded(3));
                d.waluta = d.nip.startsWith(QStringLiteral("DE")) ? 2 : 0;
            } else {
                d.n23 = amount(), d.v23 = vat23(d.n23);
                // About a third of the purchases become reverse charge. Their ordinary net and tax
                // are cleared, so a purchase carries either n23 and v23 or rc, not both.
                if (rng.bounded(3) == 0) {
                    d.rc = amount();
                    d.n23 = d.v23 = 0;
                }
                d.typ = QList<int>{0, 0, 1, 3}.at(rng.bounded(4));
                d.flags = rng.bounded(4) == 0 ? QStringLiteral("IMP") : QString();
            }
            // Each seed has a block of a hundred numbers: seed 2026 gives 2600 to 2623 and seed
            // 2027 starts at 2700, so the months of one quarter do not share document numbers.
            addDoc(d, int(seed % 1000) * 100 + i);
            docs.push_back(d);
        }
        return docs;
    }

    // The GUID is built from the arguments, such as {JPK-2026-3-1-1}, so a second call with the
    // same ones would repeat it. Purpose 2 is a correction and is given a reason text; the first
    // filing gets an empty one.
    QString declaration(int year, int month, int kind, int purpose = 1)
    {
        const QString guid = QStringLiteral("{JPK-%1-%2-%3-%4}").arg(year).arg(month).arg(kind).arg(purpose);
        InsertJpkV7Declaration(guid, year, month, purpose, kind, purpose == 2 ? QStringLiteral("Korekta: zła stawka") : QString());
        return guid;
    }

    // Runs the stored procedure directly, without the wizard, and reads back the newest stored
    // content of that declaration; the descending idn matters once a declaration has been
    // generated more than once.
    QString generated(const QString &guid)
    {
        conn->ExecuteDirect(QStringLiteral("CALL e_dekl_vat_tools('jpkv7.xml.create.202201', '0', '0', '%1', @x, '0', '0')")
                                .arg(guid));
        return probe(QStringLiteral("SELECT content FROM e_doc_po WHERE src_guid = '%1' ORDER BY idn DESC LIMIT 1").arg(guid));
    }

    // Declared ahead of the library, so the directory outlives the fixture's hold on it.
    QTemporaryDir spool, folder;
    std::shared_ptr<TLocalJpkLibrary> library;
};

TEST_F(JpkV7, FilesOfSeveralFirmsAreValidAndTheirSumsAreTheDocuments)
{
    // Year and month decide the schema version, kind 1 is monthly and 2 quarterly. A quarterly
    // filer's file has the declaration part in the quarter's last month, hence false for August.
    const struct {
        const char *name;
        int year, month, kind, purpose;
        const char *form;
        bool declared;
    } firms[] = {
        {"monthly, schema (3)", 2026, 3, 1, 1, "Schemat_JPK_V7M(3)_v1-0E.xsd", true},
        {"monthly correction, schema (3)", 2026, 4, 1, 2, "Schemat_JPK_V7M(3)_v1-0E.xsd", true},
        {"monthly, schema (2)", 2025, 11, 1, 1, "Schemat_JPK_V7M(2)_v1-0.xsd", true},
        {"quarterly, quarter's end, schema (3)", 2026, 6, 2, 1, "Schemat_JPK_V7K(3)_v1-0E.xsd", true},
        {"quarterly, inside a quarter, schema (3)", 2026, 8, 2, 1, "Schemat_JPK_V7K(3)_v1-0E.xsd", false},
        {"quarterly, schema (2)", 2025, 9, 2, 1, "Schemat_JPK_V7K(2)_v1-0E.xsd", true},
    };
    quint32 seed = 2026;
    for (const auto &f : firms) {
        SCOPED_TRACE(f.name);
        // The firms share one table, so the previous firm's documents have to go before the next
        // are generated.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        std::vector<TDoc> docs;
        // A quarterly declaration sums its quarter; the records are the month's.
        const int first = f.kind == 2 ? f.month - (f.month - 1) % 3 : f.month;
        std::vector<TDoc> monthDocs;
        // For June the first month is 6 - 5 % 3 = 4, so April to June are generated; for August it
        // is 8 - 7 % 3 = 7. A monthly filer goes round once. The seed moves on each time, so no
        // two months hold the same documents.
        for (int m = first; m <= f.month; ++m) {
            auto part = generate(seed++, QStringLiteral("%1-%2").arg(f.year).arg(m, 2, 10, QLatin1Char('0')));
            docs.insert(docs.end(), part.begin(), part.end());
            if (m == f.month)
                monthDocs = part;
        }
        const QString xml = generated(declaration(f.year, f.month, f.kind, f.purpose));
        TXmlSchemaCheck check(QString::fromLatin1(f.form));
        // Stops here if the schema did not load, as the validity result below would mean nothing.
        ASSERT_TRUE(check.Loaded());
        EXPECT_EQ(check.Check(xml.toUtf8()), QStringList()) << xml.left(3000).toStdString();
        // The form recognised from the file's own content must be the one expected for the period,
        // not merely one it happens to validate against.
        EXPECT_EQ(TXmlSchemaCheck::JpkV7FormOf(xml.toUtf8()), QString::fromLatin1(f.form));
        EXPECT_TRUE(xml.contains(QStringLiteral("Zakład &quot;Łąka&quot; &amp; Syn &lt;S.A.&gt;")));
        EXPECT_EQ(xml.contains(QStringLiteral("<tns:Deklaracja>")), f.declared);

        const auto cells = expectedCells(docs);
        QStringList names;
        for (const auto &[k, v] : cells)
            names << k;
        names << QStringLiteral("PodatekNalezny") << QStringLiteral("PodatekNaliczony")
              << QStringLiteral("LiczbaWierszyZakupow");
        const auto got = fileValues(xml, names);
        if (f.declared) {
            for (const auto &[k, v] : cells) {
                SCOPED_TRACE(k.toStdString());
                const auto it = got.find(k);
                // A cell left out of the file counts as 0, so an omitted element passes only where
                // the documents give nothing for it.
                EXPECT_EQ(it == got.end() ? 0 : qint64(it->second), v);
            }
        }
        // The control sums are the month's records.
        qint64 due = 0, input = 0;
        int bought = 0;
        for (const TDoc &d : monthDocs) {
            // The records are checked in grosze and for the last month alone, unlike the
            // declaration, which is rounded to złoty and may span a quarter.
            if (d.sale && d.typ != 3)
                due += d.v23 + d.v8 + d.v5;
            if (!d.sale) {
                // The tax on a reverse-charge purchase is both due and deductible, so it is added
                // to both sums: rc = 10000 adds 2300 to each.
                due += vat23(d.rc);
                input += d.v23 + vat23(d.rc);
                // One row for each purchase with any amount, whatever its type.
                bought += d.n23 != 0 || d.v23 != 0 || d.rc != 0 ? 1 : 0;
            }
        }
        // The tolerance takes up the error of binary fractions but is well below 0.01, so a
        // difference of one grosz still fails. A control sum missing from the file makes at()
        // throw.
        EXPECT_NEAR(got.at(QStringLiteral("PodatekNalezny")), double(due) / 100.0, 0.001);
        EXPECT_NEAR(got.at(QStringLiteral("PodatekNaliczony")), double(input) / 100.0, 0.001);
        EXPECT_EQ(qint64(got.at(QStringLiteral("LiczbaWierszyZakupow"))), bought);
        // The reason for a correction belongs to the declaration part, so it needs both the
        // purpose and a declaration.
        EXPECT_EQ(xml.contains(QStringLiteral("<tns:P_ORDZU>Korekta: zła stawka</tns:P_ORDZU>")), f.purpose == 2 && f.declared);
    }
}

TEST_F(JpkV7, TheWizardGeneratesValidatesSendsAndStoresTheReceiptInOneRun)
{
    generate(7, QStringLiteral("2026-03"));
    const QString g = declaration(2026, 3, 1);
    // The connection may still hold a table of this name, and the CREATE would then fail.
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tb_zelto_dekl_jpkv7"));
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE tb_zelto_dekl_jpkv7 (idn INT, GUID VARCHAR(38))"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO tb_zelto_dekl_jpkv7 VALUES (0, '%1')").arg(g));
    QStringList log;
    QString shownCaption, shown;
    // Every action gets a new TEDeclarationRun, so nothing passes between steps in the run object;
    // what the next step knows comes from the database and the library. The sources must be
    // prepared and opened before the marks are applied, and the action comes last. The log is
    // cleared just before it, so it holds the lines of that action alone.
    const auto step = [&](const QString &action, bool test = false) {
        TEDeclarationRun run(JpkV7DeclKind(), QStringLiteral("jpkv7"));
        run.Action = action;
        run.TestGateway = test;
        run.ReceiptPauseMs = 0;
        run.OnLog = [&](const QString &l) { log << l; };
        run.OnShowText = [&](const QString &c, const QString &t) { shownCaption = c, shown = t; };
        run.PrepareSources();
        auto c = run.OpenSources();
        run.ApplyMarks(c.get());
        log.clear();
        run.RunAction();
    };
    const auto status = [&] { return probe(QStringLiteral("SELECT status FROM e_doc_ng WHERE Src_GUID = '%1'").arg(g)); };

    step(EDoc::ActCreateXml);
    EXPECT_EQ(status(), QStringLiteral("CREATE"));
    EXPECT_GE(traced(QStringLiteral("'jpkv7.xml.create.202602'")), 1) << "the key carries the form's version";
    step(EDoc::ActCheckXml);
    EXPECT_EQ(shownCaption, QStringLiteral("Walidacja struktury XML"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Plik jest zgodny ze schematem Schemat_JPK_V7M(3)_v1-0E.xsd"))) << shown.toStdString();

    // Statuses other than 100..199 leave the document as it was.
    for (int s : {99, 200}) {
        library->ScriptSend(s, QStringLiteral("odpowiedź %1").arg(s));
        library->ScriptReceipt(404, QStringLiteral("nie gotowe"));
        step(EDoc::ActSend);
        EXPECT_EQ(status(), QStringLiteral("CREATE")) << s;
    }
    // One action takes the document from CREATE to UPO: the send and the receipt fetch both happen
    // in it.
    step(EDoc::ActSend, true);
    EXPECT_EQ(status(), QStringLiteral("UPO")) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Wysłano do bramki testowej: JPKV7_2026_3.xml"))) << log.join(u'\n').toStdString();
    // The stored number keeps the TEST: prefix, so a later fetch by that number alone goes to the
    // test gateway. The declaration row must hold the same text.
    const QString ref = probe(QStringLiteral("SELECT Respond_No FROM e_doc_ng WHERE Src_GUID = '%1'").arg(g));
    EXPECT_TRUE(ref.startsWith(QStringLiteral("TEST:LOKALNA-JPK-"))) << ref.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT DocumentID FROM zelto_dekl_jpkv7 WHERE GUID = '%1'").arg(g)), ref);
    // Confirmed: not even offered for a send again.
    step(EDoc::ActSend);
    EXPECT_EQ(log, QStringList());
}

TEST_F(JpkV7, AStatusCheckLaterAsksByTheStoredNumberAndAMissingFormGivesTheFirstKey)
{
    const QString g = declaration(2026, 5, 1);
    // Without a form id the procedure key falls back to 202010, as the trace below shows, where a
    // normal 2026 declaration gets 202602.
    conn->ExecuteDirect(QStringLiteral("UPDATE zelto_dekl_jpkv7 SET e_Doc_Def_ID = 0 WHERE GUID = '%1'").arg(g));
    conn->ExecuteDirect(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS tb_zelto_dekl_jpkv7"));
    conn->ExecuteDirect(QStringLiteral("CREATE TEMPORARY TABLE tb_zelto_dekl_jpkv7 (idn INT, GUID VARCHAR(38))"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO tb_zelto_dekl_jpkv7 VALUES (0, '%1')").arg(g));
    QStringList log;
    const auto step = [&](const QString &action) {
        TEDeclarationRun run(JpkV7DeclKind(), QStringLiteral("jpkv7"));
        run.Action = action;
        run.ReceiptPauseMs = 0;
        run.OnLog = [&](const QString &l) { log << l; };
        run.PrepareSources();
        auto c = run.OpenSources();
        run.ApplyMarks(c.get());
        log.clear();
        run.RunAction();
    };
    step(EDoc::ActCreateXml);
    EXPECT_GE(traced(QStringLiteral("'jpkv7.xml.create.202010'")), 1);
    // The file itself is accepted but its receipt is not ready, so the document stops at SENT
    // instead of UPO.
    library->ScriptReceipt(404, QStringLiteral("Przetwarzanie trwa"));
    step(EDoc::ActSend);
    EXPECT_EQ(probe(QStringLiteral("SELECT status FROM e_doc_ng WHERE Src_GUID = '%1'").arg(g)), QStringLiteral("SENT"));
    EXPECT_TRUE(log.contains(QStringLiteral("Status: 404 - Przetwarzanie trwa"))) << log.join(u'\n').toStdString();
    // Sent, its receipt not ready: a second send sends nothing.
    const int spooled = int(QDir(spool.path()).entryList(QDir::Files).size());
    // The files in the spool directory are counted before and after, so a repeated send would show
    // even if the log were right.
    step(EDoc::ActSend);
    EXPECT_EQ(log, QStringList{QStringLiteral("Brak podpisanego dokumentu w bazie")});
    EXPECT_EQ(int(QDir(spool.path()).entryList(QDir::Files).size()), spooled);
    // This run is a new object, so the number it asks by has to come from the database.
    step(EDoc::ActGetRespond);
    EXPECT_EQ(probe(QStringLiteral("SELECT status FROM e_doc_ng WHERE Src_GUID = '%1'").arg(g)), QStringLiteral("UPO"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM e_doc_po WHERE `Mode` = 'GET_RESPOND' AND src_guid = '%1'").arg(g)),
              QStringLiteral("1"));
}

TEST_F(JpkV7, TwoStationsMakingTheFirstFilingOfAPeriodAtOnceMakeOne)
{
    // Station A holds its new declaration in an open transaction while B
    // makes the same period's: B waits for A and is then told the period is
    // taken; nothing is left half made.
    TSQLConnection a, b;
    // Transactions and locks belong to a connection, so each station needs its own, apart from the
    // fixture's.
    for (TSQLConnection *c : {&a, &b}) {
        c->SetParams(ConnectionParams());
        c->Open();
    }
    a.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    a.ExecuteDirect(QStringLiteral("CALL e_dekl_vat_tools('jpkv7.data.insert', '2026', '9', '{ST-A}', @r, '1', '1')"));
    QString refusal;
    // B's call blocks until A commits, so it needs its own thread: made on this one, the COMMIT
    // below would never be reached. The exception is caught inside, since one leaving a thread's
    // function ends the program.
    std::thread second([&] {
        try {
            b.ExecuteDirect(QStringLiteral("CALL e_dekl_vat_tools('jpkv7.data.insert', '2026', '9', '{ST-B}', @r, '1', '1')"));
        } catch (const std::exception &e) {
            refusal = QString::fromUtf8(e.what());
        }
    });
    // Gives B time to reach the lock. Should B start later than that, it finds the committed row
    // and is refused all the same.
    QThread::msleep(300);
    a.ExecuteDirect(QStringLiteral("COMMIT"));
    // The text B writes may be read only after the join.
    second.join();
    EXPECT_TRUE(refusal.contains(QStringLiteral("Deklaracja za wskazany okres już istnieje"))) << refusal.toStdString();
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(GUID) FROM zelto_dekl_jpkv7 WHERE rok = 2026 AND miesiac = 9")),
              QStringLiteral("{ST-A}"));
    // A correction of the period is another filing.
    b.ExecuteDirect(QStringLiteral("CALL e_dekl_vat_tools('jpkv7.data.insert', '2026', '9', '{ST-K}', @r, '2', '1')"));
    // The first filing of A and the correction, purpose 2, stand side by side.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zelto_dekl_jpkv7 WHERE rok = 2026 AND miesiac = 9")), QStringLiteral("2"));
}

TEST_F(JpkV7, AGenerationKilledBeforeItsEndLeavesNothing)
{
    generate(11, QStringLiteral("2026-07"));
    const QString g = declaration(2026, 7, 1);
    // A connection of its own, because it will be killed and the fixture's must live on to look at
    // the result.
    TSQLConnection station;
    station.SetParams(ConnectionParams());
    station.Open();
    // Keeps the procedure's writes uncommitted after the call has returned, so that ending the
    // connection rolls them back.
    station.ExecuteDirect(QStringLiteral("START TRANSACTION"));
    station.ExecuteDirect(
        QStringLiteral("CALL e_dekl_vat_tools('jpkv7.xml.create.202602', '0', '0', '%1', @x, '0', '0')").arg(g));
    conn->ExecuteDirect(QStringLiteral("KILL %1").arg(station.ConnectionId()));
    // KILL returns before the server has finished with the connection, so the list of processes is
    // polled until the id is gone, for at most 50 * 20 ms = 1 s. Counting sooner could meet a
    // rollback still under way.
    for (int i = 0; i < 50 && probe(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1")
                                          .arg(station.ConnectionId())) != QStringLiteral("0");
         ++i)
        QThread::msleep(20);
    // The three tables were emptied in SetUp, so any row here would come from the killed
    // generation.
    EXPECT_EQ(probe(QStringLiteral("SELECT (SELECT COUNT(*) FROM e_doc_ng) + (SELECT COUNT(*) FROM e_doc_po) + "
                                   "(SELECT COUNT(*) FROM e_doc_log)")),
              QStringLiteral("0"));
    // Made whole on its own.
    EXPECT_TRUE(generated(g).contains(QStringLiteral("<tns:SprzedazWiersz>")));
    EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(status, '|', filename) FROM e_doc_ng")), QStringLiteral("CREATE|JPKV7_2026_7.xml"));
}

}   // namespace
