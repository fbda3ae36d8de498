// The translation editor over the program's language service and the real
// server: "New" updates the row of the same text, language and context
// instead of adding a second one, a new text adds one row, changes made in
// the grids wait for "Zapisz w bazie", the key-value action belongs to its
// page, typing finds the text in any case, and the dialog as pictures.

#include "languages/AppLanguagesDB.h"

#include "db/ClientDataSet.h"
#include "db/Field.h"
#include "controls/ControlBox.h"
#include "dialogs/FRTranslateEditor.h"
#include "services/ScreenApplication.h"
#include "settings/AppLanguagesPersist.h"
#include "support/FakeServices.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"
#include "support/WorkFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

class TranslateEditor : public WorkFixture {
public:
    static void SetUpTestSuite()
    {
        WorkFixture::SetUpTestSuite();
        TSQLConnection c;
        c.SetParams(ConnectionParams());
        c.Open();
        c.ExecuteDirect(QStringLiteral(
            "INSERT INTO lang_translations (GUID, context, from_lang, to_lang, fromstr, tostr) VALUES "
            "('{T-1}', '', 'pl', 'en', 'Zapisz', 'Save'), ('{T-2}', '', 'pl', 'en', 'Zamknij okno', 'Close window'), "
            "('{T-3}', 'faktura', 'pl', 'en', 'Zapisz', 'Store'), ('{K-1}', '', 'pl', 'pl', 'KLUCZ_A', 'wartość A')"));
    }

protected:
    void SetUp() override
    {
        WorkFixture::SetUp();
        InstallAppLanguagesDB();
    }
    void TearDown() override
    {
        Services::Install<IAppLanguages>(nullptr);
        WorkFixture::TearDown();
    }
    QString Rows(const QString &where)
    {
        return probe(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(context, '|', to_lang, '|', tostr) ORDER BY context) "
                                    "FROM lang_translations WHERE ") +
                     where);
    }

    FakeServicesScope services;
};

}   // namespace

// "New" for a text that has a translation into the language and context:
// the proposal is the stored translation, and "Tłumacz" updates that row.
TEST_F(TranslateEditor, NewUpdatesTheRowOfTheSameTextLanguageAndContext)
{
    TTranslateEditorForm form;
    form.Text = QStringLiteral("Zapisz");
    form.SetMode(TFRTranslateEditor::ModeNew);
    form.show();
    TFRTranslateEditor *frame = form.Frame();
    EXPECT_FALSE(form.CBBottom->isVisible()) << "no button bar while adding";
    EXPECT_FALSE(frame->Pages->tabBar()->isVisible());
    EXPECT_EQ(frame->Pages->currentWidget(), frame->TS_NewTranslate_1);
    EXPECT_EQ(frame->EWizFromstr->text(), QStringLiteral("Zapisz"));
    EXPECT_EQ(frame->TargetLanguage(), QStringLiteral("en"));
    frame->ActionNextExecute();
    EXPECT_EQ(frame->Pages->currentWidget(), frame->TS_NewTranslate_2);
    EXPECT_EQ(frame->EWiztostr->text(), QStringLiteral("Save"));
    frame->EWiztostr->setText(QStringLiteral("Save it"));
    frame->ActionTranslateEtoExecute();
    EXPECT_EQ(form.ModalResult(), int(mrOk));
    EXPECT_EQ(Rows(QStringLiteral("fromstr = 'Zapisz' AND to_lang = 'en'")),
              QStringLiteral("|en|Save it,faktura|en|Store"));
}

// "New" for a new text into another language: one row with "pl", the
// language, the text and its translation, written at once; no stored
// translation proposes "?".
TEST_F(TranslateEditor, NewAddsOneRowForANewText)
{
    TTranslateEditorForm form;
    form.Text = QStringLiteral("Nowy dokument");
    form.SetMode(TFRTranslateEditor::ModeNew);
    form.show();
    TFRTranslateEditor *frame = form.Frame();
    const auto de = frame->LBto_lang->findItems(QStringLiteral("Niemiecki"), Qt::MatchExactly);
    ASSERT_EQ(de.size(), 1);
    frame->LBto_lang->setCurrentItem(de.first());
    EXPECT_EQ(frame->TargetLanguage(), QStringLiteral("de"));
    frame->ActionNextExecute();
    EXPECT_EQ(frame->EWiztostr->text(), QStringLiteral("?"));
    frame->EWiztostr->setText(QStringLiteral("Neues Dokument"));
    frame->ActionTranslateEtoExecute();
    EXPECT_EQ(Rows(QStringLiteral("fromstr = 'Nowy dokument' AND from_lang = 'pl'")), QStringLiteral("|de|Neues Dokument"));
    EXPECT_EQ(probe(QStringLiteral("SELECT LENGTH(GUID) FROM lang_translations WHERE fromstr = 'Nowy dokument'")),
              QStringLiteral("38"));
}

// The grids' changes wait for "Zapisz w bazie"; "Anuluj zmiany" drops them.
// The key-value action works on its page only; typing finds a text.
TEST_F(TranslateEditor, BrowseChangesWaitForTheSaveAndTheKeyActionBelongsToItsPage)
{
    TTranslateEditorForm form;
    form.SetMode(TFRTranslateEditor::ModeBrowse);
    form.show();
    TFRTranslateEditor *frame = form.Frame();
    EXPECT_TRUE(form.CBBottom->isVisible());
    EXPECT_EQ(frame->Pages->currentWidget(), frame->TS_Translate);
    EXPECT_FALSE(frame->Pages->isTabVisible(frame->Pages->indexOf(frame->TS_NewTranslate_1)));
    EXPECT_FALSE(frame->ActionTranslateKeyValues->isEnabled());
    EXPECT_FALSE(frame->ActionApply->isEnabled());

    frame->SourceTyped(QStringLiteral("zam"));
    EXPECT_EQ(frame->CdsTranslate->FieldByName(QStringLiteral("fromstr"))->AsString(), QStringLiteral("Zamknij okno"));
    EXPECT_EQ(frame->CdsTranslate->FieldByName(QStringLiteral("to_lang"))->DisplayText(), QStringLiteral("Angielski"));
    frame->CdsTranslate->Edit();
    frame->CdsTranslate->FieldByName(QStringLiteral("tostr"))->SetAsString(QStringLiteral("Close the window"));
    frame->CdsTranslate->Post();
    EXPECT_TRUE(frame->ActionApply->isEnabled());
    EXPECT_EQ(Rows(QStringLiteral("fromstr = 'Zamknij okno'")), QStringLiteral("|en|Close window"));
    frame->ActionCancelApplyExecute();
    EXPECT_EQ(frame->CdsTranslate->FieldByName(QStringLiteral("tostr"))->AsString(), QStringLiteral("Close window"));
    frame->CdsTranslate->Edit();
    frame->CdsTranslate->FieldByName(QStringLiteral("tostr"))->SetAsString(QStringLiteral("Close the window"));
    frame->CdsTranslate->Post();
    frame->ActionApplyExecute();
    EXPECT_EQ(Rows(QStringLiteral("fromstr = 'Zamknij okno'")), QStringLiteral("|en|Close the window"));
    EXPECT_FALSE(frame->ActionApply->isEnabled());

    frame->Pages->setCurrentWidget(frame->TS_KeyValues);
    EXPECT_EQ(frame->cdsKeyValues->RecordCount(), 1);
    EXPECT_TRUE(frame->ActionTranslateKeyValues->isEnabled());
    frame->ActionTranslateKeyValuesExecute();
    EXPECT_EQ(frame->Mode(), TFRTranslateEditor::ModeNew);
    EXPECT_EQ(frame->EWizFromstr->text(), QStringLiteral("wartość A"));
    frame->ActionCancelTranslateExecute();
    EXPECT_EQ(form.ModalResult(), int(mrCancel));
}

// The screen service's entry runs the dialog modally: "Anuluj" in "New"
// ends it with false and writes nothing.
TEST_F(TranslateEditor, TheModalDialogCancelledWritesNothing)
{
    WhenModalShown([](QWidget *w) {
        auto *form = qobject_cast<TTranslateEditorForm *>(w);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(SavePicture(form, QStringLiteral("translate-editor-new.png")));
        form->Frame()->ActionCancelTranslate->trigger();
    });
    EXPECT_FALSE(EditTranslation(TFRTranslateEditor::ModeNew, QStringLiteral("Anuluj dokument")));
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM lang_translations WHERE fromstr = 'Anuluj dokument'")),
              QStringLiteral("0"));
}

TEST_F(TranslateEditor, Pictures)
{
    TTranslateEditorForm form;
    form.SetMode(TFRTranslateEditor::ModeBrowse);
    form.show();
    form.Frame()->ActionTranslateNewExecute();
    EXPECT_TRUE(SavePicture(&form, QStringLiteral("translate-editor-browse.png")));
    EXPECT_TRUE(SaveLargePicture(&form, QStringLiteral("translate-editor-browse-large.png")));
}
