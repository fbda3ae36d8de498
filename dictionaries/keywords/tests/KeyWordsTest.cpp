// Keyword dictionaries on the real server: a typed keyword split into
// symbol and description, the check list of a record's keywords, the
// dictionary's values written with every value bound, its definition, the
// import of a legacy INI section, and the dialog in both modes.

#include "support/ValueListsFixture.h"

#include "dictionaries/keywords/windows/EKeyWords.h"
#include "dictionaries/keywords/windows/FilterKeyWords.h"
#include "dictionaries/keywords/KeyWords.h"

#include "places/D_GUI_Sorvan.h"
#include "services/FilterKeyWords.h"
#include "support/ModalDriver.h"
#include "support/Picture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Contains KEYWORDS, so the fixture's SetUp drops any definition left under this GUID before a
// test runs.
const QString Dict = u"KONTRAH_KEYWORDS"_s;

// Runs SplitKeyWord alone, with neither a dictionary nor a server behind it.
TEST(KeyWordSplit, SymbolAndDescription)
{
    struct Case {
        QString Text, Symbol, Description;
    };
    // In "a=b=c" the first "=" separates, giving "a" and "b=c"; the second stays in the
    // description. "=abc" starts with "=", so there is no symbol to cut off and the whole text
    // serves as both parts. The last case types 300 letters after "x=" and expects 255 of them
    // back.
    const QList<Case> cases = {
        {u"sym=desc"_s, u"sym"_s, u"desc"_s},
        {u"=abc"_s, u"=abc"_s, u"=abc"_s},
        {u"abc"_s, u"abc"_s, u"abc"_s},
        {u"a=b=c"_s, u"a"_s, u"b=c"_s},
        {u"x="_s + QString(300, u'd'), u"x"_s, QString(255, u'd')},
    };
    for (const Case &c : cases) {
        QString symbol, description;
        SplitKeyWord(c.Text, symbol, description);
        EXPECT_EQ(symbol, c.Symbol) << c.Text.toStdString();
        EXPECT_EQ(description, c.Description) << c.Text.toStdString();
    }
}

TEST(KeyWordList, RecordKeywordsAgainstTheDictionary)
{
    TKeyWordList list;
    // "hurt" is in the dictionary and gets ticked; "nowe" is not and becomes a third row. The rows
    // therefore are detal, hurt, nowe, whatever order the values were passed in.
    list.Fill({{u"hurt"_s, u"Hurt"_s}, {u"detal"_s, u"Sprzedaż detaliczna"_s}}, u"hurt;nowe"_s);
    // Sorted by symbol; a symbol missing from the dictionary is checked and
    // described by itself, and kept.
    QStringList shown;
    for (const TKeyWord &row : list.Rows())
        shown << TKeyWordList::RowText(row) + (row.Checked ? u"+"_s : u"-"_s);
    EXPECT_EQ(shown, (QStringList{u"detal - Sprzedaż detaliczna-"_s, u"hurt+"_s, u"nowe+"_s}));
    EXPECT_EQ(list.KeyWordsText(), u"hurt;nowe"_s);
    // Row 0 is "detal" after sorting. Its symbol comes first in the text because KeyWordsText
    // follows list order, not the order of ticking.
    list.Toggle(0);
    EXPECT_EQ(list.KeyWordsText(), u"detal;hurt;nowe"_s);
    list.SetAll(false);
    EXPECT_TRUE(list.KeyWordsText().isEmpty());
}

class KeyWords : public ValueListsFixture {
protected:
    void SetUp() override
    {
        ValueListsFixture::SetUp();
        // Definitions outlive a test otherwise, and Define would return the stored name instead of
        // creating a new one. The base SetUp runs first because exec works on what it prepares.
        exec("DELETE FROM slowniki_pierwotne_def WHERE GUID LIKE '%KEYWORDS%'");
    }
    // Joins the stored values of a dictionary into one text for comparison, as Value=DisplayValue
    // pairs ordered by Value and separated by "|". A value "=abc" described by itself thus reads
    // "=abc==abc".
    QString stored(const QString &guid)
    {
        return probe(u"SELECT GROUP_CONCAT(CONCAT(Value, '=', DisplayValue) ORDER BY Value SEPARATOR '|') FROM "
                     "slowniki_pierwotne WHERE Slownik_GUID = '%1'"_s.arg(guid));
    }
};

// Apostrophes and a backslash must come back from the server exactly as typed, which holds when
// values are bound and not pasted into the SQL text.
TEST_F(KeyWords, DictionaryValuesAreWrittenAsTyped)
{
    TKeyWordsDictionary d(Dict);
    ASSERT_TRUE(d.Load());
    EXPECT_TRUE(d.AddKeyWord(u"sym=desc"_s));
    EXPECT_TRUE(d.AddKeyWord(u"=abc"_s));
    EXPECT_TRUE(d.AddKeyWord(u"O'Hara\\x=Bar 'u Hary'"_s));
    // "sym" was added three lines earlier, so the second text is refused although its description
    // differs; the stored pair checked below still reads "sym=desc".
    EXPECT_FALSE(d.AddKeyWord(u"sym=inny opis"_s));
    ASSERT_TRUE(d.Apply());
    EXPECT_EQ(stored(Dict), u"=abc==abc|O'Hara\\x=Bar 'u Hary'|sym=desc"_s);
    // A second object loads what the server holds, so the removal is tested on a stored value and
    // not on an addition still pending in memory.
    TKeyWordsDictionary again(Dict);
    again.Load();
    EXPECT_TRUE(again.Remove(u"O'Hara\\x"_s));
    again.Apply();
    EXPECT_EQ(stored(Dict), u"=abc==abc|sym=desc"_s);
}

TEST_F(KeyWords, DefinitionOfANewDictionary)
{
    struct Case {
        QString GUID, Title, Category;
    };
    const QList<Case> cases = {
        {u"KONTRAH_KEYWORDS"_s, u"Słowa kluczowe kontrahenta"_s, u"KONTRAHENT"_s},
        {u"KONTRAH_TOWAR_KEYWORDS"_s, u"Słowa kluczowe kart towarowych"_s, u"TOWARY"_s},
        {u"CRM_KEYWORDS"_s, u"Słowa 'CRM'"_s, u"SŁOWA KLUCZOWE"_s},
    };
    for (const Case &c : cases) {
        // Only the CRM case supplies its own title; the other two start without one and must
        // receive the title implied by their GUID. The apostrophes in the CRM title also check
        // that the name is written intact.
        QString title = c.GUID == u"CRM_KEYWORDS"_s ? c.Title : QString();
        TKeyWordsDictionary(c.GUID).Define(title);
        EXPECT_EQ(title, c.Title);
        EXPECT_EQ(probe(u"SELECT CONCAT(Nazwa, '|', Kategorie) FROM slowniki_pierwotne_def WHERE GUID = '%1'"_s.arg(c.GUID)),
                  c.Title + u'|' + c.Category);
    }
    // Defined once: its name comes back.
    QString title = u"inny"_s;
    // Relies on the loop above having defined CRM_KEYWORDS: the offered title "inny" is
    // overwritten by the stored name.
    TKeyWordsDictionary(u"CRM_KEYWORDS"_s).Define(title);
    EXPECT_EQ(title, u"Słowa 'CRM'"_s);
}

TEST_F(KeyWords, LegacySectionIsImportedOnce)
{
    QTemporaryDir dir;
    // The path is a static shared by the whole process, so it is swapped for a file in the
    // temporary directory and put back at the end of the test.
    const QString saved = std::exchange(TKeyWordsDictionary::LegacyIniFile(), dir.filePath(u"Ulvo_DICT.INI"_s));
    {
        // The inner block matters: QSettings writes its pending changes when destroyed, so the
        // file is complete before the import opens it.
        QSettings ini(TKeyWordsDictionary::LegacyIniFile(), QSettings::IniFormat);
        ini.setValue(u"KLUCZE/0"_s, u"hurt=Hurtownia"_s);
        ini.setValue(u"KLUCZE/1"_s, u"detal"_s);
        ini.setValue(u"INNE/0"_s, u"zostaje"_s);
    }
    TKeyWordsDictionary d(Dict);
    d.Load();
    // No Apply follows, because the import writes to the server itself. "hurt=Hurtownia" is split
    // into symbol and description, while "detal" has no "=" and is stored as its own description.
    d.ImportLegacySection(u"KLUCZE"_s);
    EXPECT_EQ(stored(Dict), u"detal=detal|hurt=Hurtownia"_s);
    // A fresh QSettings reads the file after the import: the imported section must be gone and the
    // INNE section untouched.
    QSettings ini(TKeyWordsDictionary::LegacyIniFile(), QSettings::IniFormat);
    EXPECT_FALSE(ini.contains(u"KLUCZE/0"_s));
    EXPECT_TRUE(ini.contains(u"INNE/0"_s));
    TKeyWordsDictionary::LegacyIniFile() = saved;
}

// Drives the real dialog twice. ShowModal blocks, so the lambda that acts as the user is
// registered before the call that opens the dialog.
TEST_F(KeyWords, DialogInBothModes)
{
    exec(u"INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES ('%1', 'hurt', 'Hurtownie'), "
         "('%1', 'detal', 'detal')"_s.arg(Dict));
    // The dictionary: a keyword added with Ctrl+Insert's routine, one removed, OK applies.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TEKeyWords *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(SavePicture(dialog, u"keywords_dictionary.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"keywords_dictionary_large.png"_s));
        dialog->NewEdit->setText(u"nowy=Nowy klient"_s);
        dialog->AddFromEntry();
        EXPECT_TRUE(dialog->NewEdit->text().isEmpty());
        // Rows are rebuilt in symbol order after the addition: detal, hurt, nowy. Row 0 is
        // therefore the one to remove.
        dialog->ValuesList->setCurrentRow(0);   // detal
        dialog->RemoveCurrent();
        // Closing with mrOk in dictionary mode runs CloseQuery, which applies the addition and the
        // removal together.
        dialog->SetModalResult(mrOk);
    });
    ASSERT_TRUE(EditKeyWordsDictionary(Dict, QString(), QString()));
    EXPECT_EQ(stored(Dict), u"hurt=Hurtownie|nowy=Nowy klient"_s);
    // The choice: a record's keywords ticked, one added to the list only.
    QString keywords = u"hurt;stare"_s;
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TEKeyWords *>(w);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->KeyWordsEdit->text(), u"hurt;stare"_s);
        // "detal" was removed in the first half, so the rows are hurt, nowy and then "stare",
        // which exists in the record's text but not in the dictionary.
        EXPECT_EQ(dialog->CheckList->item(0)->text(), u"hurt - Hurtownie"_s);
        EXPECT_TRUE(SavePicture(dialog, u"keywords_choice.png"_s));
        EXPECT_TRUE(SaveLargePicture(dialog, u"keywords_choice_large.png"_s));
        // Setting the state fires itemChanged, the same path a mouse click takes, and so updates
        // both the list and KeyWordsEdit.
        dialog->CheckList->item(1)->setCheckState(Qt::Checked);   // nowy
        dialog->ChoiceEdit->setText(u"vip=Klient VIP"_s);
        dialog->AddToList();
        EXPECT_EQ(dialog->KeyWordsEdit->text(), u"hurt;nowy;stare;vip"_s);
        dialog->SetModalResult(mrOk);
    });
    ASSERT_TRUE(SelectKeyWords(Dict, QString(), QString(), keywords));
    EXPECT_EQ(keywords, u"hurt;nowy;stare;vip"_s);
    // The list's additions stay out of the dictionary.
    EXPECT_EQ(stored(Dict), u"hurt=Hurtownie|nowy=Nowy klient"_s);
}

TEST_F(KeyWords, TheServiceLivesWithThePlacesModuleAndOpensTheDialog)
{
    exec(u"INSERT INTO slowniki_pierwotne (Slownik_GUID, Value, DisplayValue) VALUES ('%1', 'hurt', 'Hurtownie')"_s.arg(Dict));
    AddFilterKeyWordsRegistration();
    // The registration is global and must not reach later tests. The guard removes row 0, the row
    // FilterKeyWords.cpp registers under, even when an ASSERT leaves the test early.
    const auto unregister = qScopeGuard([] { RemovePlaceRegistration(0); });
    EXPECT_EQ(FilterKeyWords(), nullptr);
    // Registering alone installs nothing; the service appears when the module is constructed.
    auto module = std::make_unique<TDGUI_Sorvan>();
    IFilterKeyWords *service = FilterKeyWords();
    ASSERT_NE(service, nullptr);

    // A choice through the service: ticked on OK, the text kept on cancel.
    QString keywords = u"stare"_s;
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TEKeyWords *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->CheckList->item(0)->setCheckState(Qt::Checked);   // hurt
        dialog->SetModalResult(mrOk);
    });
    ASSERT_TRUE(service->SelectKeyWords(Dict, QString(), QString(), keywords));
    EXPECT_EQ(keywords, u"hurt;stare"_s);
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TEKeyWords *>(w);
        ASSERT_NE(dialog, nullptr);
        // The untick changes the dialog's own list. As the dialog is cancelled, the caller's text
        // keeps "hurt;stare".
        dialog->CheckList->item(0)->setCheckState(Qt::Unchecked);
        dialog->SetModalResult(mrCancel);
    });
    EXPECT_FALSE(service->SelectKeyWords(Dict, QString(), QString(), keywords));
    EXPECT_EQ(keywords, u"hurt;stare"_s);
    // The dictionary through the service.
    WhenModalShown([](QWidget *w) {
        auto *dialog = qobject_cast<TEKeyWords *>(w);
        ASSERT_NE(dialog, nullptr);
        dialog->NewEdit->setText(u"vip=Klient VIP"_s);
        dialog->AddFromEntry();
        dialog->SetModalResult(mrOk);
    });
    ASSERT_TRUE(service->EditKeyWordsDictionary(Dict, QString(), QString()));
    EXPECT_EQ(stored(Dict), u"hurt=Hurtownie|vip=Klient VIP"_s);

    // Destroying the module runs the removal callback, after which the service lookup yields null
    // again.
    module.reset();
    EXPECT_EQ(FilterKeyWords(), nullptr);
}

}   // namespace
