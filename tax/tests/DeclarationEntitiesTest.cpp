// The declaration entities (donors and recipients of CIT-D attachments)
// from the main window's node 44044 as a user works with them: an entity
// refused for each missing datum in turn, then added with its postal code
// typed box by box, edited, kept while an attachment names it and deleted
// afterwards; and what the server then holds.

#include "TaxMainWindowFixture.h"
#include "tax/windows/DBPlacesEDeklPodmioty.h"
#include "tax/D_eDeklaracje.h"
#include "tax/windows/EDekl_Podmioty.h"
#include "controls/PostalCodeEdit.h"

#include "controls/DBKeyCombo.h"
#include "records/DBEdit.h"

#include "db/DataSet.h"
#include "db/Field.h"
#include "shells/PersistentDataSetBrowseShell.h"
#include "gui/tests/EditorDriver.h"

#include <QLineEdit>

namespace {

const QList<QPair<QString, QString>> EntityLocalities = {
    {QStringLiteral("{M-GDA}"), QStringLiteral("Gdańsk (gm. Gdańsk, pow. Gdańsk, woj. pomorskie)")},
    {QStringLiteral("{M-ELB}"), QStringLiteral("Elbląg (gm. Elbląg, pow. Elbląg, woj. warmińsko-mazurskie)")},
};

class DeclarationEntities : public TaxMainWindowFixture {
protected:
    // The tax module binds node 44044 over the declarations' module.
    void AdoptModules() override
    {
        ApplicationModules().Adopt(std::make_unique<TDeDeklaracje>(), QStringLiteral("DeDeklaracje"));
    }

    void inEntitiesWindow(const std::function<void(QWidget *, TFDBChild *)> &steps)
    {
        inRegisterWindow(TDBPlacesEDeklPodmioty::PlaceSysId, steps);
    }

    // An entity as another session reads it: "nazwa|taxID|kod|miejsce|darczynca".
    QString stored(const QString &guid)
    {
        return probe(QStringLiteral("SELECT CONCAT_WS('|', nazwa, taxID, kod_pocztowy, miejsceGUID, darczynca) "
                                    "FROM zelto_dekl_cit_podmioty WHERE GUID = '%1'")
                         .arg(guid));
    }
};

}   // namespace

TEST_F(DeclarationEntities, AnEntityIsRefusedUntilWholeThenEditedKeptWhileNamedAndDeleted)
{
    // A name a statement built from text would break on.
    const QString name = QStringLiteral("Fundacja \"Źródło\" O'Brien \\ Łódź");
    QString key;
    inEntitiesWindow([&](QWidget *dialog, TFDBChild *browse) {
        EXPECT_TRUE(dialog->windowTitle().endsWith(TDBPlacesEDeklPodmioty::PlaceCaption))
            << dialog->windowTitle().toStdString();
        // Add: each missing datum in turn is named, nothing is stored and the
        // editor stays open; then the whole entity is saved.
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TEDekl_Podmioty *>(w);
                ASSERT_NE(editor, nullptr);
                EXPECT_EQ(editor->Caption(), TEDekl_Podmioty::EditorCaption);
                editor->SetLocalities(EntityLocalities);
                const auto refusedWith = [&](const QString &message) {
                    services.Screen->Calls.clear();
                    editor->ActionApplyUpdatesAndExit->trigger();
                    QApplication::processEvents();
                    EXPECT_TRUE(editor->isVisible());
                    EXPECT_EQ(services.Screen->Calls,
                              QStringList{QStringLiteral("Error:") + message + u'\n' + TEDekl_Podmioty::NotSavedLine});
                    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zelto_dekl_cit_podmioty")), QStringLiteral("0"));
                };
                refusedWith(TEDekl_Podmioty::NoNameMessage);
                TypeInto(editor->EditNazwa, name);
                refusedWith(TEDekl_Podmioty::NoTaxIdMessage);
                TypeInto(editor->EditTaxID, QStringLiteral("5842000000"));
                refusedWith(TEDekl_Podmioty::NoPlaceMessage);

                // The postal code box by box: letters vanish, two digits
                // move on, a code is stored only once it is whole.
                TPostalCodeEdit *code = editor->EditKodPocztowy;
                TypeInto(code->FirstBox(), QStringLiteral("8x0"));
                EXPECT_EQ(code->FirstBox()->text(), QStringLiteral("80"));
                EXPECT_TRUE(code->SecondBox()->hasFocus()) << "the second digit moves to the second box";
                const auto codeField = [editor] {
                    return editor->DS->DataSet()->FieldByName(QStringLiteral("kod_pocztowy"))->AsString();
                };
                EXPECT_EQ(codeField(), QString()) << "half a code is not stored";
                TypeInto(code->SecondBox(), QStringLiteral("82"));
                EXPECT_EQ(codeField(), QStringLiteral("80-82"));
                QTest::keyClick(code->SecondBox(), Qt::Key_2);
                EXPECT_EQ(codeField(), QStringLiteral("80-822"));
                EXPECT_TRUE(editor->ComboMiejsce->hasFocus()) << "the last digit moves on to the locality";
                editor->ComboMiejsce->setCurrentIndex(0);
                emit editor->ComboMiejsce->activated(0);
                editor->grab().save(RegisterPicture(QStringLiteral("declaration-entity-editor.png")));
                services.Screen->Calls.clear();
                editor->ActionApplyUpdatesAndExit->trigger();
                QApplication::processEvents();
                EXPECT_FALSE(editor->isVisible()) << services.Screen->Calls.join(u'\n').toStdString();
            },
            dialog);
        browse->ExecuteNew();
        key = VarToStr(browse->Shell()->GetKeyValue());
        EXPECT_EQ(stored(key), name + QStringLiteral("|5842000000|80-822|{M-GDA}|2"));
        dialog->grab().save(RegisterPicture(QStringLiteral("declaration-entities.png")));

        // Edit: the stored code shows split into its boxes.
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TEDekl_Podmioty *>(w);
                ASSERT_NE(editor, nullptr);
                editor->SetLocalities(EntityLocalities);
                EXPECT_EQ(editor->EditKodPocztowy->FirstBox()->text(), QStringLiteral("80"));
                EXPECT_EQ(editor->EditKodPocztowy->SecondBox()->text(), QStringLiteral("822"));
                EXPECT_EQ(editor->ComboMiejsce->currentText(), EntityLocalities[0].second);
                TypeInto(editor->EditTaxID, QStringLiteral("PL5842000000"));
                editor->ActionApplyUpdatesAndExit->trigger();
            },
            dialog);
        browse->ExecuteEdit();
        EXPECT_EQ(stored(key), name + QStringLiteral("|PL5842000000|80-822|{M-GDA}|2"));

        // An attachment names it as its second recipient: it stays.
        conn->ExecuteDirect(QStringLiteral("INSERT INTO zelto_dekl_cit_d (GUID, D2_guid) VALUES ('{CITD-1}', '%1')").arg(key));
        services.Screen->Calls.clear();
        services.Screen->Answers = {true};
        browse->ExecuteDelete();
        EXPECT_EQ(services.Screen->Calls,
                  QStringList{QStringLiteral("Warning:") + TDBPlacesEDeklPodmioty::InDeclarationMessage});
        EXPECT_FALSE(stored(key).isEmpty());

        // Without it, the entity is deleted after the question.
        conn->ExecuteDirect(QStringLiteral("DELETE FROM zelto_dekl_cit_d"));
        services.Screen->Calls.clear();
        services.Screen->Answers = {true};
        browse->ExecuteDelete();
        EXPECT_EQ(services.Screen->Calls.size(), 1) << services.Screen->Calls.join(u'\n').toStdString();
        EXPECT_TRUE(services.Screen->Calls.value(0).startsWith(QStringLiteral("Question:")));
        EXPECT_TRUE(stored(key).isEmpty());
    });
}

TEST_F(DeclarationEntities, CancelStoresNothing)
{
    inEntitiesWindow([&](QWidget *dialog, TFDBChild *browse) {
        WhenModalShown(
            [&](QWidget *w) {
                auto *editor = qobject_cast<TEDekl_Podmioty *>(w);
                ASSERT_NE(editor, nullptr);
                TypeInto(editor->EditNazwa, QStringLiteral("Stowarzyszenie"));
                TypeInto(editor->EditTaxID, QStringLiteral("1111111111"));
                services.Screen->Buttons = {idNo};
                editor->ActionCancelUpdatesAndExit->trigger();
            },
            dialog);
        browse->ExecuteNew();
    });
    EXPECT_EQ(probe(QStringLiteral("SELECT COUNT(*) FROM zelto_dekl_cit_podmioty")), QStringLiteral("0"));
}
