// The summary returns' definitions: the registers a definition names
// decide which documents the server's VAT-27 and VAT-UE take and into
// which part (rows compared with what the test works out from generated
// documents); a definition naming no register, or one from a later day,
// leaves every register's documents in; nodes 44016 and 44021 list the
// definitions and only edit them, and the editor's choice lands on the
// server.

#include "TaxMainWindowFixture.h"

#include "tax/D_eDeklaracje.h"
#include "tax/declarations/DeclarationShells.h"
#include "tax/vat27/Vat27.h"
#include "tax/windows/definitions/DBPlacesDefDekl.h"
#include "tax/windows/definitions/EDef_VAT.h"

#include "controls/DBKeyCombo.h"
#include "controls/JDBControls.h"

#include "db/Field.h"

#include <QAction>
#include <QRandomGenerator>

#include <map>

namespace {

// Adds six registers, 901 to 906, to the server's list, which the definitions name and the
// documents refer to. Tests store a definition and sales, have a declaration worked out, and
// compare its rows with their own expectation.
class VatDefinitions : public TaxMainWindowFixture {
protected:
    void AdoptModules() override
    {
        LogProgramSession();
        ApplicationModules().Adopt(std::make_unique<TDeDeklaracje>(), QStringLiteral("DeDeklaracje"));
        // The definitions are emptied as well, since one left from before could decide which
        // documents count.
        for (const char *t : {"zelto_dekl_vat27_poz", "zelto_dekl_vat27", "zelto_dekl_vat_ue_poz", "zelto_dekl_vat_ue", "opng",
                              "zelto_dekl_vat27_def", "zelto_dekl_vatue_def"})
            conn->ExecuteDirect(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Numbers left by a run that did not reach TearDown would stand beside or clash with the
        // ones inserted next.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM rejestry_vat WHERE idn BETWEEN 901 AND 906"));
        conn->ExecuteDirect(QStringLiteral("INSERT INTO rejestry_vat (idn, nazwa) VALUES (901, 'Sprzedaż krajowa A'), "
                                           "(902, 'Usługi B'), (903, 'Inne C'), (904, 'WDT trójstronne'), (905, 'WNT'), "
                                           "(906, 'Usługi UE')"));
    }
    void TearDown() override
    {
        conn->ExecuteDirect(QStringLiteral("DELETE FROM opng"));
        // The registers are taken out again because rejestry_vat is not emptied as a whole; only
        // this range belongs to these tests.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM rejestry_vat WHERE idn BETWEEN 901 AND 906"));
        TaxMainWindowFixture::TearDown();
    }
    // Writes one document. The VAT-27 test gives its sum as amount, which goes to tabwartnetto14;
    // the VAT-UE test leaves that at 0 and gives netto. With positions set, the document also gets
    // a line in oppo.
    void sale(int rv, const QString &nip, double amount, const QString &flags, bool positions, const QString &date,
              int rodzaj = 1, double netto = 0)
    {
        // The counter makes the GUID known here, so that the oppo line can name its document.
        const QString guid = QStringLiteral("{DEF-%1}").arg(++m_docs);
        conn->ExecuteDirect(QStringLiteral("INSERT INTO opng (GUID, rodzaj, RV_Id, Kontrnip, KontrNazwa, jpkflags, tabwartnetto14, "
                                           "netto, data_vat) VALUES ('%1', %2, %3, '%4', 'Nabywca', '%5', %6, %7, '%8')")
                                .arg(guid)
                                .arg(rodzaj)
                                .arg(rv)
                                .arg(nip, flags, QString::number(amount, 'f', 2), QString::number(netto, 'f', 2), date));
        if (positions)
            conn->ExecuteDirect(QStringLiteral("INSERT INTO oppo (GUID, GUIDNg, rodzaj) VALUES (UUID(), '%1', %2)").arg(guid).arg(rodzaj));
    }
    // The rows by part and buyer with the sum in whole grosze, the same shape as the maps the test
    // fills. An unknown declaration gives an empty map.
    std::map<std::pair<int, QString>, qint64> vat27Rows(const QString &guid)
    {
        std::map<std::pair<int, QString>, qint64> out;
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT grupa, kontrNIP, ROUND(kwota * 100) FROM zelto_dekl_vat27_poz "
                                                   "WHERE deklGUID = '%1'").arg(guid));
        for (int i = 0; r && i < r->RowCount(); ++i)
            out[{VarToStr(r->Value(i, 0)).toInt(), VarToStr(r->Value(i, 1))}] = VarToStr(r->Value(i, 2)).toLongLong();
        return out;
    }
    // A row becomes one text, such as "C|DE811907980|1251|0": part, country with number, whole
    // amount, and the triangular mark. The query sorts these texts, so the lists can be compared
    // in a fixed order.
    QStringList vatUeRows(const QString &guid)
    {
        QStringList out;
        auto r = conn->ExecuteQuery(QStringLiteral("SELECT CONCAT(grupa, '|', kraj, nip, '|', ROUND(kwota), '|', typ_dostawy) "
                                                   "FROM zelto_dekl_vat_ue_poz WHERE deklGUID = '%1' ORDER BY 1").arg(guid));
        for (int i = 0; r && i < r->RowCount(); ++i)
            out << VarToStr(r->Value(i, 0));
        return out;
    }
    int m_docs = 0;
};

// The same sales are worked out twice in one declaration, first with a definition that names
// registers and then with the same definition emptied.
TEST_F(VatDefinitions, TheVat27DefinitionsRegistersChooseTheDocumentsAndTheirPart)
{
    // Generated sales of March: registers 901 (goods), 902 (services), 903
    // (named by no definition); with and without positions and the USL mark.
    QRandomGenerator rng(44016);
    // Both expectations are filled from the same sales in one pass, one for each state of the
    // definition.
    std::map<std::pair<int, QString>, qint64> withDefinition, without;
    const QStringList buyers = {QStringLiteral("5260250995"), QStringLiteral("7791011327"), QStringLiteral("8730001246")};
    for (int i = 0; i < 40; ++i) {
        // bounded(3) gives 0 to 2, so the registers are 901, 902 and 903.
        const int rv = 901 + rng.bounded(3);
        const bool positions = rng.bounded(2) == 1, usl = rng.bounded(2) == 1;
        const qint64 gr = 100 + rng.bounded(500000);
        const QString nip = buyers.at(rng.bounded(buyers.size()));
        sale(rv, nip, double(gr) / 100.0, usl ? QStringLiteral("USL") : QString(), positions, QStringLiteral("2026-03-14"));
        const int byFlag = usl ? 2 : 1;
        without[{byFlag, nip}] += gr;
        // Positions make the USL mark decide the part; without them the register does. A sale in
        // 902 with neither positions nor the mark counts in part 2 here, but in part 1 when no
        // register is named. Register 903 drops out altogether.
        if (rv != 903)
            withDefinition[{positions ? byFlag : rv == 901 ? 1 : 2, nip}] += gr;
    }
    // A definition from a later day does not hold for March; the one from
    // January does.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_vat27_def (GUID, DateFrom, RV_id_T1, RV_id_U2) VALUES "
                                       "('{D-JAN}', '2026-01-01', 901, 902), ('{D-JUN}', '2026-06-01', 903, 0)"));
    // March falls after {D-JAN} and before {D-JUN}. Were the June definition taken, the sales of
    // 903 would come in and those of 901 and 902 would go.
    Vat27::Insert(QStringLiteral("{V27-DEF}"), 2026, 3, 1, 1);
    EXPECT_EQ(vat27Rows(QStringLiteral("{V27-DEF}")), withDefinition);
    // A definition naming no register takes every register, by the mark.
    conn->ExecuteDirect(QStringLiteral("UPDATE zelto_dekl_vat27_def SET RV_id_T1 = 0, RV_id_U2 = 0 WHERE GUID = '{D-JAN}'"));
    // The declaration already exists, so working it out again must replace its rows: the old ones
    // lacked 903 and had some sales in the other part.
    Vat27::Calculate(QStringLiteral("{V27-DEF}"));
    EXPECT_EQ(vat27Rows(QStringLiteral("{V27-DEF}")), without);
}

// Five sales belong to the declaration and three do not. The comparison takes the whole list, so a
// sale wrongly let in would show as another row or a changed amount.
TEST_F(VatDefinitions, TheVatUeDefinitionsRegistersMakeItsPartsAndTriangularMarks)
{
    // Each part gets a register of its own: 901 for the C rows, 904 for the C rows with the
    // triangular mark, 905 for D and 906 for E.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_vatue_def (GUID, DateFrom, RV_id_WDT_1, RV_id_WDT_T, RV_id_WNT_2, "
                                       "RV_id_USL_UE_3) VALUES ('{D-UE}', '2026-01-01', 901, 904, 905, 906)"));
    const QString day = QStringLiteral("2026-03-20");
    // This sale and the next make one row: 1000.40 + 250.30 = 1250.70, rounded to 1251. Rounding
    // each document first would give 1000 + 250 = 1250.
    sale(901, QStringLiteral("DE811907980"), 0, {}, false, day, 1, 1000.40);
    sale(901, QStringLiteral("DE811907980"), 0, {}, false, day, 1, 250.30);
    // The same buyer as above, but register 904 gives the triangular mark, so the 300 stands in a
    // row of its own.
    sale(904, QStringLiteral("DE811907980"), 0, {}, false, day, 1, 300);
    // The acquisition is a document of rodzaj 5, unlike the sales around it; 480.60 rounds up to
    // 481.
    sale(905, QStringLiteral("CZ12345678"), 0, {}, false, day, 5, 480.60);
    // Rounds down, 99.49 to 99.
    sale(906, QStringLiteral("FR40303265045"), 0, {}, false, day, 1, 99.49);
    sale(903, QStringLiteral("IT00743110157"), 0, {}, false, day, 1, 700);           // no part names register 903
    sale(901, QStringLiteral("5260250995"), 0, {}, false, day, 1, 700);              // a domestic buyer
    sale(901, QStringLiteral("DE811907980"), 0, {}, false, QStringLiteral("2026-04-02"), 1, 700);   // another month
    EXPECT_EQ(InsertVatUeDeclaration(QStringLiteral("{UE-DEF}"), 2026, 3, QStringLiteral("VAT-UE"), 1, QString()),
              QStringLiteral("OK"));
    EXPECT_EQ(vatUeRows(QStringLiteral("{UE-DEF}")),
              (QStringList{QStringLiteral("C|DE811907980|1251|0"), QStringLiteral("C|DE811907980|300|1"),
                           QStringLiteral("D|CZ12345678|481|0"), QStringLiteral("E|FR40303265045|99|0")}));
}

// Both nodes go through the same steps; only the window, the table and the field names differ.
TEST_F(VatDefinitions, TheNodesListTheDefinitionsAndTheEditorSavesTheChosenRegisters)
{
    // One definition in each table is enough, and the final query relies on it, as it reads the
    // table without a condition.
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_vat27_def (GUID, DateFrom) VALUES ('{D-27}', '2013-04-01')"));
    conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_vatue_def (GUID, DateFrom) VALUES ('{D-UE}', '2004-05-01')"));
    for (const int sysId : {TDBPlacesDefDekl::Vat27SysId, TDBPlacesDefDekl::VatUeSysId}) {
        SCOPED_TRACE(sysId);
        const bool vat27 = sysId == TDBPlacesDefDekl::Vat27SysId;
        // The field that is set to a register and must keep it; the one emptied with Delete is
        // another, chosen further down.
        const QString field = vat27 ? QStringLiteral("RV_id_U1") : QStringLiteral("RV_id_WNT_T");
        inRegisterWindow(sysId, [&](QWidget *dialog, TFDBChild *browse) {
            EXPECT_FALSE(browse->GetPresentEnabled(vprNew)) << "the definitions are only edited";
            EXPECT_FALSE(browse->GetPresentEnabled(vptDelete));
            EXPECT_TRUE(browse->GetPresentEnabled(vptEdit));
            bool edited = false;
            // Set up before ExecuteEdit opens the editor; the edited flag then proves that the
            // steps ran.
            WhenModalShown(
                [&](QWidget *w) {
                    auto *editor = qobject_cast<TEDefVatRegisters *>(w);
                    ASSERT_NE(editor, nullptr) << w->metaObject()->className();
                    edited = true;
                    EXPECT_EQ(editor->Caption(), vat27 ? TEDef_VAT27::Description().Caption : TEDef_VAT_UE::Description().Caption);
                    // The editor keeps its combos under the names of the fields they edit.
                    TDBKeyCombo *combo = editor->Registers.value(field);
                    ASSERT_NE(combo, nullptr);
                    combo->setCurrentIndex(combo->findData(QStringLiteral("902")));
                    // Qt sends activated only for a user's choice and not for setCurrentIndex, so
                    // the test sends it itself to have the choice taken as one made by hand.
                    emit combo->activated(combo->currentIndex());
                    // Delete empties another cell the row had.
                    TDBKeyCombo *other = editor->Registers.value(vat27 ? QStringLiteral("RV_id_T1") : QStringLiteral("RV_id_WDT_1"));
                    // Register 901 is chosen first so that Delete has something to empty; position
                    // 0 is the empty choice.
                    other->setCurrentIndex(other->findData(QStringLiteral("901")));
                    emit other->activated(other->currentIndex());
                    QTest::keyClick(other, Qt::Key_Delete);
                    EXPECT_EQ(other->currentIndex(), 0);
                    editor->grab().save(RegisterPicture(vat27 ? QStringLiteral("def-vat27_100.png") : QStringLiteral("def-vatue_100.png")));
                    editor->ActionApplyUpdatesAndExit->trigger();
                },
                dialog);
            browse->ExecuteEdit();
            EXPECT_TRUE(edited);
            dialog->grab().save(RegisterPicture(vat27 ? QStringLiteral("def-vat27-list.png") : QStringLiteral("def-vatue-list.png")));
        });
        // The chosen register is stored as 902 and the emptied cell as 0. A NULL there would make
        // the whole CONCAT NULL, so the check also tells the two apart.
        EXPECT_EQ(probe(QStringLiteral("SELECT CONCAT(%1, '|', %2) FROM %3")
                            .arg(field, vat27 ? QStringLiteral("RV_id_T1") : QStringLiteral("RV_id_WDT_1"),
                                 vat27 ? QStringLiteral("zelto_dekl_vat27_def") : QStringLiteral("zelto_dekl_vatue_def"))),
                  QStringLiteral("902|0"));
    }
}

}   // namespace
