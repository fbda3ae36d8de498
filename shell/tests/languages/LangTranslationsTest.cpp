// Languages and the translations of an object against the real server:
// only active languages are offered, a second translation of the object into
// a language is refused and the typed text stays, cancelling drops what was
// not written, and the dialog as a picture.

#include "languages/AppLanguagesDB.h"
#include "languages/F_LangTranslations.h"

#include "core/Variant.h"
#include "datasets/TervoSQLClientDataSet.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "dialogs/DbGuiSupport.h"
#include "support/WorkFixture.h"
#include "support/FakeServices.h"

#include "support/Picture.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// Chooses the scripted language in the list it is shown and notes the list.
class ScriptedChoice : public TDbGuiSupport {
public:
    bool ChoiceFromDataSet(const QString &Caption, TDataSet *DataSet, int, int) override
    {
        Captions << Caption;
        Offered.clear();
        for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
            Offered << DataSet->FieldByName(QStringLiteral("lang_id"))->AsString();
        if (Choose.isEmpty())
            return false;
        return DataSet->Locate(QStringLiteral("lang_id"), Variant(Choose.takeFirst()));
    }
    QStringList Captions, Offered, Choose;
};

class LangTranslations : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        c.ExecuteDirect(QStringLiteral("INSERT IGNORE INTO languages (lang_id, name, active) VALUES "
                                       "('fr', 'Francuski', 0), ('cs', 'Czeski', 1)"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        Services::Install<IDbGuiSupport>(choice);
    }
    void TearDown() override
    {
        Services::Install<IDbGuiSupport>(nullptr);
        TranslationsDialogRunner() = nullptr;
        WorkFixture::TearDown();
    }
    QString Count(const QString &where)
    {
        auto ds = work->OpenQueryOwned(QStringLiteral("SELECT COUNT(*) AS n FROM lang_translations WHERE ") + where);
        return ds->FieldByName(QStringLiteral("n"))->AsString();
    }

    FakeServicesScope services;
    std::shared_ptr<ScriptedChoice> choice = std::make_shared<ScriptedChoice>();
};

TEST_F(LangTranslations, OnlyActiveLanguagesAreOfferedByName)
{
    auto active = TAppLanguagesDB::ActiveLanguages();
    QStringList ids;
    for (active->First(); !active->Eof(); active->Next())
        ids << active->FieldByName(QStringLiteral("lang_id"))->AsString();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("en"), QStringLiteral("cs"), QStringLiteral("de"),
                                QStringLiteral("pl")}));

    // The main window's choice sets the goods translation language; a
    // cancelled choice keeps it.
    GoodsTranslationLanguage() = QStringLiteral("pl");
    choice->Choose = {QStringLiteral("de")};
    TFRLangTranslations frame;
    frame.ActionNewExecute();
    EXPECT_FALSE(choice->Offered.contains(QStringLiteral("fr")));
    EXPECT_EQ(choice->Captions.last(), QStringLiteral("Wybór języka"));
    frame.Shell().DataSet()->Cancel();

    // A context with quotes is a value, never statement text.
    EXPECT_EQ(TAppLanguagesDB::LanguagesWithContext(QStringLiteral("x' OR '1'='1"))->RecordCount(), 0);
}

TEST_F(LangTranslations, ASecondTranslationIntoALanguageIsRefusedAndTheTextStays)
{
    bool ok = false;
    TranslationsDialogRunner() = [&](TLangTranslationsModalForm &dialog) {
        TFRLangTranslations *frame = dialog.Frame();
        TDataSet *ds = frame->Shell().DataSet();
        choice->Choose = {QStringLiteral("en"), QStringLiteral("en"), QStringLiteral("de")};
        frame->ActionNewExecute();
        ds->FieldByName(QStringLiteral("tostr"))->SetAsString(QStringLiteral("Screw"));
        ds->Post();
        EXPECT_TRUE(frame->ActionApply->isEnabled());
        frame->ActionApplyExecute();
        EXPECT_FALSE(frame->ActionApply->isEnabled());

        frame->ActionNewExecute();
        ds->FieldByName(QStringLiteral("tostr"))->SetAsString(QStringLiteral("Bolt"));
        EXPECT_THROW(ds->Post(), EAbort);
        EXPECT_TRUE(services.Screen->Calls.last().startsWith(
            QStringLiteral("ShowError:Powtórzone tłumaczenie dla języka: \"Angielski\"|")))
            << services.Screen->Calls.last().toStdString();
        EXPECT_EQ(ds->State(), dsInsert);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("tostr"))->AsString(), QStringLiteral("Bolt"));
        ds->Cancel();

        frame->ActionNewExecute();
        ds->FieldByName(QStringLiteral("tostr"))->SetAsString(QStringLiteral("Schraube"));
        ds->Post();
        EXPECT_TRUE(SavePicture(&dialog, QStringLiteral("translations-dialog.png")));
        EXPECT_TRUE(SaveLargePicture(&dialog, QStringLiteral("translations-dialog-large.png")));
        return ok;
    };
    // Cancelled: the applied row stays, the one not written is dropped.
    EXPECT_FALSE(ShowTranslationsDialog(QStringLiteral("TowrNg"), QStringLiteral("{K1}"), 0, 700, 900, 0));
    EXPECT_EQ(Count(QStringLiteral("object_key = '{K1}'")), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("object_key = '{K1}' AND to_lang = 'en' AND tostr = 'Screw' AND "
                                   "object_name = 'TowrNg' AND context = '{K1}' AND fromstr = '{K1}' AND "
                                   "from_lang = 'pl' AND GUID <> ''")),
              QStringLiteral("1"));

    // OK writes it; the server's key refuses a duplicate any other way.
    ok = true;
    TranslationsDialogRunner() = [&](TLangTranslationsModalForm &dialog) {
        TFRLangTranslations *frame = dialog.Frame();
        choice->Choose = {QStringLiteral("de")};
        frame->ActionNewExecute();
        frame->Shell().DataSet()->FieldByName(QStringLiteral("tostr"))->SetAsString(QStringLiteral("Schraube"));
        return ok;
    };
    EXPECT_TRUE(ShowTranslationsDialog(QStringLiteral("TowrNg"), QStringLiteral("{K1}"), 0, 700, 900, 0));
    EXPECT_EQ(Count(QStringLiteral("object_key = '{K1}'")), QStringLiteral("2"));
    EXPECT_THROW(conn->ExecuteDirect(QStringLiteral("INSERT INTO lang_translations (context, from_lang, to_lang, "
                                                    "fromstr, tostr) VALUES ('{K1}', 'pl', 'de', '{K1}', 'x')")),
                 Exception);
}

}   // namespace
