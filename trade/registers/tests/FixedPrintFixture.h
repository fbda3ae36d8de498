#pragma once
// The register's prints on fixed templates (export invoice, warranty cards,
// certificate, warehouse labels) as a test sees them: each print written as
// PDF into a folder of the test's own, kept as a picture beside the tests'
// other pictures and read back as text with its kind and copies; the
// operations register opened as node 2000 opens it.

#include "trade/registers/windows/F_DBCSprzedaz.h"
#include "trade/registers/tests/OperationsRegisterOpen.h"
#include "trade/registers/windows/OperacjeFixedPrint.h"
#include "trade/registers/tests/RegisterUserFixture.h"

#include "mainwin/PlaceDispatcher.h"
#include "report/Report.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <vector>

class FixedPrintFixture : public RegisterUserFixture {
protected:
    struct TPrinted {
        int Kind = 0;
        int Copies = 0;
        QString Text;
    };

    // After the test's rows: the register's user and the print output.
    // Picture names the pictures; "%1" in it takes the print's number.
    void SetUpFixedPrint(const QString &Picture)
    {
        ASSERT_TRUE(dir.isValid());
        SetUpRegisterUser();
        OperacjeFixedPrint::Output() = [this, Picture](TReport &Report, int Kind, int Copies) {
            const int number = int(printed.size());
            const QString pdf = dir.filePath(QStringLiteral("druk%1.pdf").arg(number));
            EXPECT_TRUE(Report.ExportPdf(pdf)) << Report.ErrorText.toStdString();
            const QString picture = Picture.contains(QStringLiteral("%1")) ? Picture.arg(number) : Picture;
            QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                               QStringLiteral("-singlefile"), pdf,
                               QStringLiteral(TARNIK_ARTIFACTS_DIR) + u'/' + picture});
            QProcess text;
            text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            text.waitForFinished(60000);
            printed.push_back({Kind, Copies, QString::fromUtf8(text.readAllStandardOutput())});
            return true;
        };
    }
    void TearDown() override
    {
        OperacjeFixedPrint::Output() = nullptr;
        TearDownRegisterUser();
        RegisterUserFixture::TearDown();
    }
    // Node 2000's window, shown and active.
    std::unique_ptr<TFDBCSprzedaz> OpenRegister()
    {
        return OpenOperationsRegister();
    }
    // The printed texts, in order.
    QStringList Texts() const
    {
        QStringList texts;
        for (const TPrinted &p : printed)
            texts << p.Text;
        return texts;
    }
    QList<int> Kinds() const
    {
        QList<int> kinds;
        for (const TPrinted &p : printed)
            kinds << p.Kind;
        return kinds;
    }

    QTemporaryDir dir;
    std::vector<TPrinted> printed;
};
