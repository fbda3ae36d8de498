/*
 * Drives the documents window and its section editor from a form sheet written to a temporary
 * folder down to the rows of xml_form_values. The fixture clears that table and points the program
 * data folder at its own directory, so a test has to call FindDefinitions before it asks for a
 * form or a version. Editing in the documents window goes through a replaceable RunEditor
 * callback, which lets versions be made without showing an editor. Questions, warnings and opened
 * files are read back from the recorded calls of services.Screen, which the tests clear before the
 * step they measure.
 */
#include "support/Picture.h"
#include "support/WorkFixture.h"
#include "core/Cp1250.h"
#include "datasets/DataSetRoutines.h"
#include "services/ServiceRegistry.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "dialogs/EXMLFormDocuments.h"
#include "dialogs/EXMLFormEditor.h"
#include "dialogs/FRSectionEdit.h"
#include "grids/JDBGrid.h"
#include "records/DBEdit.h"
#include "services/SystemInfo.h"
#include "xmlform/XMLForm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QListWidget>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// Two of the three fields are required, and they sit in different top-level sections: Nr_KUWH in
// "Karta", Warunki in 2.1 under "Warunki". The text is UTF-8 here although its header says
// windows-1250, so whoever writes it to disk has to encode it first. One saved version of this
// sheet takes three rows, one for a field.
const char *const kAgreement = R"(<?xml version="1.0" encoding="windows-1250"?>
<FORMULARZ><SETTINGS Title="Karta uzgodnień" FormId="KUWH"/><FIELDS>
  <ITEM FieldName="Nr_KUWH" DisplayLabel="Numer karty" Required="-1"/>
  <ITEM FieldName="Uwagi" DisplayLabel="Uwagi" DataType="ftMemo"/>
  <ITEM FieldName="Warunki" DisplayLabel="Warunki cenowe" Required="-1"/>
</FIELDS><SECTIONS>
  <SECTION Title="Karta" Number="1"><EDITFIELDS>
    <EDITOR FieldName="Nr_KUWH" Left="8" Top="-1" Width="200"/>
    <EDITOR FieldName="Uwagi" EditDataType="edtMemo" Left="8" Top="-1" Width="300"/>
  </EDITFIELDS></SECTION>
  <SECTION Title="Warunki" Number="2"><SECTION Title="Ceny" Number="2.1"><EDITFIELDS>
    <EDITOR FieldName="Warunki" Left="8" Top="-1" Width="200"/>
  </EDITFIELDS></SECTION></SECTION>
</SECTIONS><DATA/></FORMULARZ>)";

// An editor run of the documents window that numbers the card: "K/1" on
// its first run, "K/2" on the next, and so on (runs counts them).
std::function<bool(TXMLForm *)> xmlFormNumberingEditor(int &runs)
{
    // The counter is captured by reference, so it has to outlive the window that holds this
    // callback.
    return [&runs](TXMLForm *form) {
        TClientDataSet values;
        form->LoadValuesIntoDataSet(&values);
        // A version without values gives an empty dataset, which needs a new record; a stored one
        // gives a record to change, so the other fields keep their values.
        if (values.IsEmpty())
            values.Append();
        else
            values.Edit();
        // The counter is raised before it is used: with runs at 0 the first call stores "K/1" and
        // leaves runs at 1.
        values.FieldByName(QStringLiteral("Nr_KUWH"))->SetAsString(QStringLiteral("K/%1").arg(++runs));
        values.Post();
        // Nothing reaches the form until this call; the dataset is a local copy that goes when the
        // callback returns.
        form->StoreValuesFromDataSet(&values);
        return true;
    };
}

// Gives a test an empty values table and a Reports folder with one form definition and one
// unrelated XML file.
class XMLFormDocuments : public WorkFixture {
protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        // Some tests count rows without naming a counterparty, so rows left by an earlier test
        // would spoil their totals.
        ConnectSupport()->ExecSQL(QStringLiteral("DELETE FROM xml_form_values"));
        LogProgramSession();
        SetProgramDataFolder(dir.path());
        QDir().mkpath(dir.filePath(QStringLiteral("Reports")));
        QFile file(dir.filePath(QStringLiteral("Reports/Forms_KUWH.xml")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes have to match the encoding named in the XML header; the "ń" of the title shows
        // whether the reader honours it.
        file.write(Cp1250Encode(QString::fromUtf8(kAgreement)));
        QFile other(dir.filePath(QStringLiteral("Reports/inny.xml")));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // Well-formed XML without SETTINGS, which the search for definitions has to pass over.
        // Both files are flushed and closed when their QFile objects go at the end of SetUp,
        // before a test body reads them.
        other.write("<raport/>");
    }
    void TearDown() override
    {
        // The folder setting outlives the fixture, so it is reset before dir removes the directory
        // it points to.
        SetProgramDataFolder(QString());
        WorkFixture::TearDown();
    }
    QTemporaryDir dir;
};

}   // namespace

TEST_F(XMLFormDocuments, EditorDemandsRequiredFieldsOfEverySection)
{
    TXMLForm form;
    form.LoadDefinitionText(QString::fromUtf8(kAgreement), false);
    TEXML_Form_Editor editor;
    ASSERT_TRUE(editor.Prepare(&form, nullptr));
    EXPECT_EQ(editor.Caption(), QStringLiteral("Edytor formularzy - \"Karta uzgodnień\""));
    // Three SECTION elements give two frames, because the nested 2.1 belongs to the frame of its
    // top-level section.
    ASSERT_EQ(editor.Frames().size(), 2u);
    EXPECT_EQ(editor.Frames()[1]->objectName(), QStringLiteral("FRSectionEdit1"));
    QTreeWidgetItem *root = editor.Tree()->topLevelItem(0);
    EXPECT_EQ(root->text(0), QStringLiteral("Sekcje edycji"));
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(root->child(1)->child(0)->text(0), QStringLiteral("2.1. Ceny"));
    editor.show();
    EXPECT_TRUE(SavePicture(&editor, QStringLiteral("EXML_Form_Editor.png")));
    EXPECT_TRUE(SaveLargePicture(&editor, QStringLiteral("EXML_Form_Editor_large.png")));

    TDataSet *values = editor.GetDataSet();
    ASSERT_EQ(values->RecordCount(), 1);
    values->Edit();
    // Fills the required field of the first section and leaves Warunki blank, so the refusal below
    // can come from the second section alone.
    values->FieldByName(QStringLiteral("Nr_KUWH"))->SetAsString(QStringLiteral("K/7"));
    values->Post();
    services.Screen->Calls.clear();
    // Setting the result to mrOk runs the check of required fields; on a refusal the form stays
    // untouched and the editor can be used further, as the second attempt below does.
    editor.SetModalResult(mrOk);
    EXPECT_EQ(services.Screen->Calls,
              QStringList{QStringLiteral("Warning:Nie uzupełniono wartości pola:\r\n\"Warunki cenowe\"")})
        << "the second top-level section is demanded too";
    EXPECT_EQ(editor.Pages()->currentIndex(), 1) << "its page is shown";
    EXPECT_TRUE(form.GetDataXML().isEmpty()) << "nothing stored";

    values->Edit();
    values->FieldByName(QStringLiteral("Warunki"))->SetAsString(QStringLiteral("cennik B"));
    values->Post();
    editor.SetModalResult(mrOk);
    EXPECT_TRUE(form.GetDataXML().contains(QStringLiteral("cennik B")));
}

TEST_F(XMLFormDocuments, VersionsOfACounterparty)
{
    TEXMLFormDocuments documents(QStringLiteral("{KONTR-1}"), QStringLiteral("Formularze XML kontrahenta"));
    int runs = 0;
    documents.RunEditor = xmlFormNumberingEditor(runs);
    documents.FindDefinitions();
    ASSERT_EQ(documents.Definitions()->count(), 1) << "only files with SETTINGS";
    EXPECT_EQ(documents.Definitions()->currentText(), QStringLiteral("Forms_KUWH.xml"));
    EXPECT_EQ(documents.Form()->Title, QStringLiteral("Karta uzgodnień")) << "read as Windows-1250";
    EXPECT_EQ(documents.Versions()->StateText(), TEXMLFormDocuments::NoDocumentsText);

    // The two editor runs store K/1 and K/2. Copying does not run the editor, so version 3 repeats
    // K/2 and runs stays at 2.
    ASSERT_TRUE(documents.NewVersion());
    ASSERT_TRUE(documents.NewVersion());
    documents.CopyVersion();
    QAbstractItemModel *versions = documents.Versions()->model();
    ASSERT_EQ(versions->rowCount(), 3);
    ASSERT_EQ(versions->columnCount(), 1);
    EXPECT_EQ(versions->index(2, 0).data().toString(), QStringLiteral("Dokument wer.  3"));
    EXPECT_EQ(documents.Versions()->currentIndex().row(), 2) << "the newest version is chosen";
    // Joining the versions in order into one string checks their number, order and values in a
    // single comparison.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Ver, '=', ftString) ORDER BY Ver) FROM xml_form_values "
                                   "WHERE Model = 'KUWH' AND Parent_GUID = '{KONTR-1}' AND Pak_FieldName = 'Nr_KUWH'")),
              QStringLiteral("1=K/1,2=K/2,3=K/2"));

    documents.Versions()->setCurrentIndex(versions->index(0, 0));
    // This is the third editor run, so version 1 turns from K/1 into K/3. No answer to the
    // new-version question is queued here, and the values are replaced in place.
    ASSERT_TRUE(documents.EditVersion());
    EXPECT_EQ(documents.Versions()->currentIndex().row(), 0) << "the edited version stays chosen";
    EXPECT_EQ(probe(QStringLiteral("SELECT ftString FROM xml_form_values WHERE Ver = '1' AND Pak_FieldName = 'Nr_KUWH'")),
              QStringLiteral("K/3"));
    // Three versions of three fields make 9 rows; an edit that added rows instead of replacing
    // them would give more.
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values")), QStringLiteral("9"));
    documents.show();
    EXPECT_TRUE(SavePicture(&documents, QStringLiteral("EXMLFormDocuments.png")));
    EXPECT_TRUE(SaveLargePicture(&documents, QStringLiteral("EXMLFormDocuments-large.png")));
}

// An edited version saved as a new one lands after the greatest stored
// version (the version after the edited one is stored already and keeps its
// values); "Drukuj..." writes the chosen version's values into a PDF file
// opened on the desktop.
TEST_F(XMLFormDocuments, AnEditedVersionSavedAsNewNeverLandsOnAStoredOne)
{
    TEXMLFormDocuments documents(QStringLiteral("{KONTR-2}"), QStringLiteral("Formularze XML kontrahenta"));
    int runs = 0;
    documents.RunEditor = xmlFormNumberingEditor(runs);
    documents.FindDefinitions();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(documents.NewVersion());
    QAbstractItemModel *versions = documents.Versions()->model();
    // Row 1 is version 2, chosen because version 3 after it is already taken.
    documents.Versions()->setCurrentIndex(versions->index(1, 0));
    services.Screen->Calls.clear();
    // Queues a yes to the question whether to save as a new version.
    services.Screen->Answers = {true};
    ASSERT_TRUE(documents.EditVersion());
    EXPECT_EQ(services.Screen->Calls.filter(TEXMLFormDocuments::NewVersionQuestion).size(), 1);
    // The fourth editor run gives K/4. Counting on from the edited version would give 2 + 1 = 3
    // and overwrite K/3; counting from the greatest gives 3 + 1 = 4, and version 2 keeps K/2.
    EXPECT_EQ(probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Ver, '=', ftString) ORDER BY Ver) FROM xml_form_values "
                                   "WHERE Parent_GUID = '{KONTR-2}' AND Pak_FieldName = 'Nr_KUWH'")),
              QStringLiteral("1=K/1,2=K/2,3=K/3,4=K/4"));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM xml_form_values WHERE Ver = '4'")), QStringLiteral("3"))
        << "every field of the sheet is a row of the new version";
    EXPECT_EQ(documents.Versions()->currentIndex().row(), 3) << "the new version is chosen";

    const QString pdf = dir.filePath(QStringLiteral("druk.pdf"));
    // With a file name set, the printout goes to that path, where its size can be checked.
    documents.PrintFileName = pdf;
    services.Screen->Calls.clear();
    documents.PrintFormDocument();
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("ShellOpen:") + pdf).size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
}

// A lookup field of a sheet whose LookUpSource names a dictionary chooses
// from that dictionary's rows, shown by LookUpDisplay or the second column.
TEST_F(XMLFormDocuments, LookupFieldsChooseFromTheProgramsDictionaries)
{
    TClientDataSet payments;
    CreateDataSetField(DefaultFieldClass(ftInteger), &payments, QStringLiteral("idn"), DefaultProviderFlags, fkData,
                       QStringLiteral("idn"));
    // The second column, which is the display field when a sheet names none.
    CreateDataSetField(DefaultFieldClass(ftString), &payments, QStringLiteral("nazwa"), DefaultProviderFlags, fkData,
                       QStringLiteral("nazwa"))
        ->SetSize(40);
    payments.CreateDataSet();
    payments.AppendRecord({Variant(1), Variant(QStringLiteral("Gotówka"))});
    // Knows one dictionary, whatever the letter case of its name, and answers null for others. It
    // holds a reference, so the dataset has to outlive it.
    struct PaymentsOnly : IXMLFormLookupSources {
        explicit PaymentsOnly(TDataSet &Payments) : payments(Payments) {}
        TDataSet *LookupSource(const QString &Name) override
        {
            return Name.compare(QLatin1String("cdsPlatnosc"), Qt::CaseInsensitive) == 0 ? &payments : nullptr;
        }
        TDataSet &payments;
    };
    // Declared after payments and therefore destroyed before the dataset its source refers to.
    const Services::TInstalled<IXMLFormLookupSources> installed(std::make_shared<PaymentsOnly>(payments));
    // Replaces the definition written by SetUp, since opening with WriteOnly truncates the file.
    // The new text is plain ASCII and needs no encoding.
    QFile file(dir.filePath(QStringLiteral("Reports/Forms_KUWH.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<FORMULARZ><SETTINGS Title="Zamowienie" FormId="ZAM"/><FIELDS>
  <ITEM FieldName="Platnosc" DataType="ftInteger" EditDataType="edtLookUp" LookUpField="idn" LookUpSource="cdsPlatnosc"/>
  <ITEM FieldName="Inna" EditDataType="edtLookUp" LookUpField="idn" LookUpSource="cdsNieMa" LookUpDisplay="x"/>
</FIELDS><SECTIONS/><DATA/></FORMULARZ>)");
    // FindDefinitions reads the file while this object still exists, so the buffered text has to
    // be written out now.
    file.close();
    TEXMLFormDocuments documents(QStringLiteral("{KONTR-3}"), QStringLiteral("Formularze"));
    documents.FindDefinitions();
    ASSERT_NE(documents.Form(), nullptr);
    // Lookup names are turned into data sources here, so the checks on the fields have to follow
    // this call.
    documents.Form()->BindHostLists();
    TRepFieldPropsItem *known = documents.Form()->FPC()->GetItem(0);
    ASSERT_NE(known->LookupDataSource, nullptr);
    EXPECT_EQ(known->LookupDataSource->DataSet(), &payments);
    EXPECT_EQ(known->LookUpDisplay, QStringLiteral("nazwa"));
    // A name that no dictionary answers to leaves the data source null and the display field as
    // the sheet gave it.
    TRepFieldPropsItem *unknown = documents.Form()->FPC()->GetItem(1);
    EXPECT_EQ(unknown->LookupDataSource, nullptr);
    EXPECT_EQ(unknown->LookUpDisplay, QStringLiteral("x"));
}
