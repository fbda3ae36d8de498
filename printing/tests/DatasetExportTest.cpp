// The dataset export: the kind, screen and file asked in turn (the clipboard
// asks neither), every kind's file holding the rows the server keeps, the
// spreadsheet's 256 columns with its warning and every field visible again
// after it, empty texts, the file names, and nothing at all without the
// right "Eksport_Danych".

#include "PrintingFixture.h"

#include "printing/PrintingModules.h"
#include "printing/grids/DIDBExport.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "grids/DBExportService.h"

#include <QApplication>
#include <QClipboard>
#include <QScopeGuard>
#include <QXmlStreamReader>

#include <unzip.h>

namespace {

// A part of a zip file (a spreadsheet's sheet).
QByteArray dbExportZipPart(const QString &zipName, const char *part)
{
    unzFile zip = unzOpen64(QFile::encodeName(zipName).constData());
    if (!zip)
        return {};
    QByteArray data;
    if (unzLocateFile(zip, part, 0) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buffer[65536];
        int n;
        while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
            data.append(buffer, n);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return data;
}

// The texts of the first sheet's cells by reference ("B2"), inline and
// shared strings read through the shared-string table.
QMap<QString, QString> sheetCells(const QString &file)
{
    QStringList shared;
    {
        QXmlStreamReader xml(dbExportZipPart(file, "xl/sharedStrings.xml"));
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
                shared << xml.readElementText();
    }
    QMap<QString, QString> cells;
    QXmlStreamReader xml(dbExportZipPart(file, "xl/worksheets/sheet1.xml"));
    QString ref, type;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("c")) {
            ref = xml.attributes().value(QLatin1String("r")).toString();
            type = xml.attributes().value(QLatin1String("t")).toString();
        } else if (xml.name() == QLatin1String("v")) {
            const QString v = xml.readElementText();
            cells[ref] = type == QLatin1String("s") ? shared.value(v.toInt()) : v;
        } else if (xml.name() == QLatin1String("t")) {
            cells[ref] = xml.readElementText();
        }
    }
    return cells;
}

class DatasetExport : public PrintingFixture {
public:
    static void SetUpTestSuite() { SetUpDemoSuite(); }

protected:
    void SetUp() override
    {
        PrintingFixture::SetUp();
        SetDataExportAllowed(true);
    }
    void TearDown() override
    {
        SetDataExportAllowed(true);
        Services::Install<IDBExportService>(nullptr);
        PrintingFixture::TearDown();
    }
    std::unique_ptr<TClientDataSet> counterparties()
    {
        return std::unique_ptr<TClientDataSet>(work->OpenQuery(
            QStringLiteral("SELECT symbol, nazwa, nip, kredyt, zalozona FROM kontrah ORDER BY symbol")));
    }
    // The server's counterparties as "symbol|nazwa" lines.
    QStringList serverNames()
    {
        TSQLConnection c;
        c.SetParams(conn->Params());
        c.Open();
        QStringList names;
        auto r = c.ExecuteQuery(QStringLiteral("SELECT symbol, nazwa FROM kontrah ORDER BY symbol"));
        for (int i = 0; r && i < r->RowCount(); ++i)
            names << VarToStr(r->Value(i, 0)) + u'|' + VarToStr(r->Value(i, 1));
        return names;
    }
    static QString fileText(const QString &name)
    {
        QFile f(name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

}   // namespace

// Each kind through the dialog of the program's grids: the kind asked in
// the list, the screen asked except for the clipboard, the file proposed as
// "Podglad_<login>..." in the documents folder; the file holds every
// counterparty the server keeps.
TEST_F(DatasetExport, EveryKindThroughTheDialogHoldsTheServersRows)
{
    RegisterPrintingModules();
    auto *service = dynamic_cast<TDIDBExport *>(DBExportService());
    ASSERT_TRUE(service);
    auto rows = counterparties();
    const QStringList names = serverNames();
    ASSERT_GT(names.size(), 2);
    struct Case {
        int kind;
        const char *extension;
        // The text the file shows a name by (the spreadsheet's is read from its cells).
        QString (*text)(const QString &);
    };
    QString (*const plain)(const QString &) = &DatasetExport::fileText;
    const Case cases[] = {
        {TDIDBExport::ekHTML, "html", plain},     {TDIDBExport::ekXML, "xml", plain},
        {TDIDBExport::ekExcel, "xlsx", nullptr},  {TDIDBExport::ekWord, "doc", nullptr},
        {TDIDBExport::ekTXT, "txt", plain},       {TDIDBExport::ekCSV, "csv", plain},
        {TDIDBExport::ekTAB, "txt", plain},       {TDIDBExport::ekRTF, "rtf", nullptr},
        {TDIDBExport::ekDIF, "dif", plain},       {TDIDBExport::ekSYLK, "slk", plain},
        {TDIDBExport::ekExcelNative, "xlsx", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extension);
        SCOPED_TRACE(c.kind);
        services.Screen->Calls.clear();
        services.Screen->Values.push_back(Variant(c.kind));
        services.Screen->Answers.push_back(false);   // not on the screen
        const QString name = folder.filePath(QStringLiteral("kontrahenci_%1").arg(c.kind));
        services.Screen->Values.push_back(Variant(name));
        service->SetDataSet(rows.get());
        ASSERT_TRUE(service->Run()) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_EQ(services.Screen->Calls.value(0),
                  QStringLiteral("RadioChoice:Zestaw ma być eksportowany do: |") + TDIDBExport::KindCaptions().join(u';'));
        EXPECT_EQ(services.Screen->Calls.value(1), QStringLiteral("Question:Czy wyświetlić na ekran?"));
        EXPECT_TRUE(services.Screen->Calls.value(2).startsWith(QStringLiteral("SaveFile:")));
        EXPECT_EQ(service->WrittenFile(), name + u'.' + QLatin1String(c.extension));
        QString text;
        if (c.kind == TDIDBExport::ekExcel || c.kind == TDIDBExport::ekExcelNative) {
            const auto cells = sheetCells(service->WrittenFile());
            EXPECT_EQ(cells.value(QStringLiteral("B1")), rows->FieldByName(QStringLiteral("nazwa"))->DisplayLabel());
            for (int r = 0; r < names.size(); ++r)
                text += cells.value(QStringLiteral("A%1").arg(r + 2)) + u'|' + cells.value(QStringLiteral("B%1").arg(r + 2)) +
                        u'\n';
        } else if (c.text) {
            text = c.text(service->WrittenFile());
        } else {
            // RTF: the characters outside ASCII are escapes; the symbols are plain.
            text = fileText(service->WrittenFile());
        }
        for (const QString &n : names) {
            const QString symbol = n.section(u'|', 0, 0), nazwa = n.section(u'|', 1);
            if (c.kind == TDIDBExport::ekExcel || c.kind == TDIDBExport::ekExcelNative)
                EXPECT_TRUE(text.contains(n + u'\n')) << n.toStdString();
            else if (c.text && c.kind != TDIDBExport::ekHTML && c.kind != TDIDBExport::ekXML)
                EXPECT_TRUE(text.contains(nazwa.section(u'"', 0, 0))) << nazwa.toStdString();
            else
                EXPECT_TRUE(text.contains(symbol)) << symbol.toStdString();
        }
    }
    // The last folder is proposed next time.
    EXPECT_EQ(TDIDBExport::LastExportFolder(), folder.path());
    // The clipboard asks neither the screen nor a file.
    services.Screen->Calls.clear();
    services.Screen->Values.push_back(Variant(int(TDIDBExport::ekClipboard)));
    ASSERT_TRUE(service->Run());
    EXPECT_EQ(services.Screen->Calls.size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
    const QString clip = QApplication::clipboard()->text();
    for (const QString &n : names)
        EXPECT_TRUE(clip.contains(n.section(u'|', 0, 0) + u'\t')) << n.toStdString();
    // A cancelled choice writes nothing.
    services.Screen->Calls.clear();
    EXPECT_FALSE(service->Run());
    EXPECT_EQ(services.Screen->Calls.size(), 1);
}

// Shown on the screen: a "Podglad_<login>_..." file of the temporary folder
// opened on the desktop, no file asked.
TEST_F(DatasetExport, OnTheScreenAFileIsOpened)
{
    Services::Install<IUser>(std::make_shared<FakeUser>(QStringLiteral("jan.kow_alski")));
    TDIDBExport service;
    auto rows = counterparties();
    service.SetDataSet(rows.get());
    services.Screen->Values.push_back(Variant(int(TDIDBExport::ekCSV)));
    services.Screen->Answers.push_back(true);
    ASSERT_TRUE(service.ExecuteWithDialog());
    const QFileInfo written(service.WrittenFile());
    EXPECT_TRUE(written.fileName().startsWith(QStringLiteral("Podglad_jankowalski_"))) << written.fileName().toStdString();
    EXPECT_EQ(written.suffix(), QStringLiteral("csv"));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("SaveFile:")).size(), 0);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("ShellOpen:") + service.WrittenFile()).size(), 1)
        << services.Screen->Calls.join(u'\n').toStdString();
    QFile::remove(service.WrittenFile());
}

// A spreadsheet of 300 visible fields holds 256 columns after a warning and
// leaves all 300 visible; an empty text is "pusta"; a raw spreadsheet named
// without a dot gets its extension, one with a dot keeps its name, and an
// existing file is kept when the overwrite is refused.
TEST_F(DatasetExport, TheSpreadsheetsColumnsEmptyTextsAndNames)
{
    TClientDataSet wide;
    for (int i = 1; i <= 300; ++i)
        wide.FieldDefs().Add(QStringLiteral("P%1").arg(i), ftString, 10);
    wide.CreateDataSet();
    wide.Append();
    for (int i = 1; i <= 300; ++i)
        if (i != 2)
            wide.FieldByName(QStringLiteral("P%1").arg(i))->SetAsString(QStringLiteral("w%1").arg(i));
    wide.Post();
    TDIDBExport service;
    service.SetDataSet(&wide);
    service.SetExportKind(TDIDBExport::ekExcelNative);
    service.SetFileName(folder.filePath(QStringLiteral("szeroki")));
    ASSERT_TRUE(service.Run()) << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(service.WrittenFile(), folder.filePath(QStringLiteral("szeroki.xlsx")));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Liczba eksportowanych kolumn przekracza liczbę dopuszczalną "
                                                           "przez Excela."))
                  .size(),
              1)
        << services.Screen->Calls.join(u'\n').toStdString();
    const auto cells = sheetCells(service.WrittenFile());
    EXPECT_EQ(cells.value(QStringLiteral("IV1")), QStringLiteral("P256"));   // the 256th column
    EXPECT_FALSE(cells.contains(QStringLiteral("IW1")));
    EXPECT_EQ(cells.value(QStringLiteral("A2")), QStringLiteral("w1"));
    EXPECT_EQ(cells.value(QStringLiteral("B2")), QStringLiteral("pusta"));
    int visible = 0;
    for (TField *f : wide.Fields())
        visible += f->Visible();
    EXPECT_EQ(visible, 300);

    // Named with a dot: the name as given; an existing file, the overwrite refused: kept.
    services.Screen->Calls.clear();
    const QString dotted = folder.filePath(QStringLiteral("arkusz.dane"));
    service.SetExportKind(TDIDBExport::ekExcelNative);
    service.SetFileName(dotted);
    ASSERT_TRUE(service.Run());
    EXPECT_EQ(service.WrittenFile(), dotted);
    const qint64 size = QFileInfo(dotted).size();
    services.Screen->Answers.push_back(false);
    service.SetExportKind(TDIDBExport::ekCSV);
    service.SetFileName(dotted);
    EXPECT_FALSE(service.Run());
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Question:Podany plik już istnieje! Nadpisać ?")).size(), 1);
    EXPECT_EQ(QFileInfo(dotted).size(), size);
}

// Without the right "Eksport_Danych" nothing is asked and nothing written:
// the user is told why.
TEST_F(DatasetExport, WithoutTheRightNothingHappens)
{
    SetDataExportAllowed(false);
    TDIDBExport service;
    auto rows = counterparties();
    service.SetDataSet(rows.get());
    services.Screen->Values.push_back(Variant(int(TDIDBExport::ekCSV)));
    EXPECT_FALSE(service.Run());
    service.SetExportKind(TDIDBExport::ekCSV);
    service.SetFileName(folder.filePath(QStringLiteral("x.csv")));
    EXPECT_FALSE(service.Run());
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("x.csv"))));
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("RadioChoice")).size(), 0);
    EXPECT_EQ(services.Screen->Calls.filter(QStringLiteral("Eksport_Danych")).size(), 2)
        << services.Screen->Calls.join(u'\n').toStdString();
    EXPECT_EQ(service.WrittenFile(), QString());
}

// The values of listed fields, a line per record: names without regard to
// case, fields the dataset lacks and empty values left out.
TEST_F(DatasetExport, FieldValuesText)
{
    auto rows = counterparties();
    const QString text =
        TDIDBExport::FieldValuesText(rows.get(), {QStringLiteral("SYMBOL"), QStringLiteral("brak"), QStringLiteral("nip")}, u';');
    QStringList expected;
    TSQLConnection c;
    c.SetParams(conn->Params());
    c.Open();
    auto r = c.ExecuteQuery(QStringLiteral("SELECT CONCAT_WS(';', NULLIF(symbol, ''), NULLIF(nip, '')) FROM kontrah ORDER BY "
                                           "symbol"));
    for (int i = 0; r && i < r->RowCount(); ++i)
        expected << VarToStr(r->Value(i, 0));
    EXPECT_EQ(text, expected.join(u'\r') + u'\r');
    const QString file = folder.filePath(QStringLiteral("wartosci.txt"));
    EXPECT_TRUE(TDIDBExport::SaveFieldValuesToFile(rows.get(), {QStringLiteral("symbol")}, file, u';'));
    EXPECT_TRUE(fileText(file).startsWith(expected.value(0).section(u';', 0, 0) + u'\r'));
}
