/*
 * Tests reference counting in components, the translation base class, and small application
 * helpers for printing, checks and help pages. The component tests watch destruction through flags
 * that live outside the objects. The translation tests put a dictionary under
 * TAppLanguagesPersist, so the lookup order and the choice between adding and changing come from
 * the base class. The helper tests read what a fake screen has recorded, and the last one asks the
 * application support for its default answers.
 */
#include "support/FakeServices.h"
#include "db/ClientDataSet.h"
#include "settings/AppLanguagesPersist.h"
#include "services/AppServices.h"
#include "objects/VqInterfacedComponent.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// Reports its own destruction through a flag of the caller, which can still be read when the
// object is gone. The flag has to outlive the object, because the destructor writes to it.
class Tracked : public TVqInterfacedComponent {
public:
    explicit Tracked(TComponent *owner, bool *destroyed) : TVqInterfacedComponent(owner), m_destroyed(destroyed) {}
    ~Tracked() override { *m_destroyed = true; }

private:
    bool *m_destroyed;
};

// With no owner, the references alone decide the lifetime. The raw pointer holds no share, so it
// may be used only while one of the references exists.
TEST(VqInterfacedComponent, RefCountedWithoutOwnerDiesWithItsLastReference)
{
    bool destroyed = false;
    Tracked *c = TVqInterfacedComponent::CreateRefCounted<Tracked>(nullptr, &destroyed);
    {
        TIntfRef<Tracked> a(c);
        {
            TIntfRef<Tracked> b = a;
            // Copying a reference counts as another holder: one for a and one for b.
            EXPECT_EQ(c->RefCount(), 2);
        }
        EXPECT_FALSE(destroyed);
        // The inner reference has gone and a still holds the component, so reading the count
        // through the raw pointer is valid here.
        EXPECT_EQ(c->RefCount(), 1);
    }
    EXPECT_TRUE(destroyed);
}

// Three lifetimes side by side: a component with a plain owner, one with a counted owner, and one
// made without counting.
TEST(VqInterfacedComponent, OwnedComponentLivesAsLongAsItsOwner)
{
    bool destroyed = false;
    auto owner = std::make_unique<TComponent>();
    Tracked *c = TVqInterfacedComponent::CreateRefCounted<Tracked>(owner.get(), &destroyed);
    {
        TIntfRef<Tracked> a(c);
        TIntfRef<Tracked> b(c);
    }
    // Both references are released and the count is back to 0, yet the component stays, because it
    // has an owner that will delete it.
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(c->RefCount(), 0);   // a plain owner does not count
    // Deleting the owner deletes what it owns, whatever the count says.
    owner.reset();
    EXPECT_TRUE(destroyed);

    // A counted owner counts for what it owns and dies with the last reference.
    bool ownerGone = false, childGone = false;
    Tracked *counted = TVqInterfacedComponent::CreateRefCounted<Tracked>(nullptr, &ownerGone);
    // The child is made with plain new, but its counted owner takes over both its counting and its
    // deletion.
    Tracked *child = new Tracked(counted, &childGone);
    {
        TIntfRef<Tracked> ref(child);
        // The reference points at the child but is counted on the owner. When it goes, the owner
        // drops to 0 and is destroyed, and the child with it, so nothing is deleted by hand here.
        EXPECT_EQ(counted->RefCount(), 1);
    }
    EXPECT_TRUE(ownerGone);
    EXPECT_TRUE(childGone);

    // A plain component is not counted and not freed by releases.
    bool plainGone = false;
    auto plain = std::make_unique<Tracked>(nullptr, &plainGone);
    // -1 stands for "not counted". The release below returns the same and frees nothing, which
    // leaves the unique_ptr as the only one to delete the object.
    EXPECT_EQ(plain->_AddRef(), -1);
    EXPECT_EQ(plain->_Release(), -1);
    EXPECT_FALSE(plainGone);
}

// A translation store in memory. It overrides only the lookups and writes, so the fallbacks seen
// in the tests are those of the base class.
class DictLanguages : public TAppLanguagesPersist {
public:
    std::map<QString, QString> Texts;   // "key|lang|context" -> text
    // Joins the three parts into one map key: "Zapisz", "en" and no context become "Zapisz|en|".
    // The empty context keeps its place, so it differs from a named one.
    static QString k(const QString &a, const QString &b, const QString &c) { return a + u'|' + b + u'|' + c; }
    bool HasTranslation(const QString &Key, const QString &Lang, const QString &Context) override
    {
        return Texts.count(k(Key, Lang, Context)) > 0;
    }
    bool Translate(const QString &Key, const QString &Lang, const QString &Context, QString &Result) override
    {
        auto it = Texts.find(k(Key, Lang, Context));
        // On a miss Result is left as it was; only the return value tells.
        if (it == Texts.end())
            return false;
        Result = it->second;
        return true;
    }
    bool SetTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override
    {
        // Setting and adding store the text in the same way. Only the counters differ, and they
        // show which of the two the base class called.
        Texts[k(Key, Lang, Context)] = Text;
        ++Sets;
        return true;
    }
    bool AddTranslation(const QString &Key, const QString &Lang, const QString &Text, const QString &Context) override
    {
        Texts[k(Key, Lang, Context)] = Text;
        ++Adds;
        return true;
    }
    int Sets = 0, Adds = 0;
};

// Without a store behind it the base class still gives a usable text: the default if there is one,
// otherwise the key.
TEST(AppLanguages, BaseObjectFallsBackToKeysAndDefaults)
{
    TAppLanguagesPersist base;
    EXPECT_EQ(base.GetBaseLanguage(), QStringLiteral("pl"));
    EXPECT_EQ(base.GetLanguage(), DefaultLanguageCode());
    QString r;
    base.TranslateDefault(QStringLiteral("klucz"), QString(), r, QString());
    EXPECT_EQ(r, QStringLiteral("klucz"));
    base.TranslateDefault(QStringLiteral("klucz"), QStringLiteral("Domyślny"), r, QString());
    EXPECT_EQ(r, QStringLiteral("Domyślny"));
    base.TranslateOrKey(QStringLiteral("klucz"), QStringLiteral("en"), r, QString());
    EXPECT_EQ(r, QStringLiteral("klucz"));
    Variant v(QStringLiteral("bez zmian"));
    base.TranslateVariant(QStringLiteral("klucz"), v, QString(), QStringLiteral("en"));
    // With no translation found, the variant keeps its value and is not overwritten by the key.
    EXPECT_EQ(v.ToString(), QStringLiteral("bez zmian"));
    EXPECT_EQ(base.GetActiveLanguages(), nullptr);
}

TEST(AppLanguages, TryTranslateUsesTheCurrentLanguageAndTheEmptyContext)
{
    DictLanguages l;
    l.SetLanguage(QStringLiteral("en"));
    // Stored for the empty context only, so the lookup for "Okno1" below succeeds through the
    // fallback.
    l.Texts[DictLanguages::k(QStringLiteral("Zapisz"), QStringLiteral("en"), QString())] = QStringLiteral("Save");
    QString r;
    // An empty language stands for the current one, here "en".
    EXPECT_TRUE(l.TryTranslate(QStringLiteral("Zapisz"), QString(), QStringLiteral("Okno1"), r));
    EXPECT_EQ(r, QStringLiteral("Save"));
    // A language given by name is taken as it is: nothing is stored for "de", and the English text
    // is not used in its place.
    EXPECT_FALSE(l.TryTranslate(QStringLiteral("Zapisz"), QStringLiteral("de"), QStringLiteral("Okno1"), r));

    // "Zapisz" already has an English text, so this call changes it, while "Usuń" has none and is
    // added. That makes one call of each kind.
    l.StoreTranslation(QStringLiteral("Zapisz"), QString(), QStringLiteral("Store"), QString());
    l.StoreTranslation(QStringLiteral("Usuń"), QString(), QStringLiteral("Delete"), QString());
    EXPECT_EQ(l.Sets, 1);
    EXPECT_EQ(l.Adds, 1);

    // A text in "pl" and then into the target language.
    l.Texts[DictLanguages::k(QStringLiteral("btn"), QStringLiteral("pl"), QString())] = QStringLiteral("Zapisz");
    Variant v(42);
    // Two steps: "btn" gives "Zapisz" in "pl", and that text is the key for "en", where the call
    // above left "Store". The 42 is replaced.
    l.TranslateVariant(QStringLiteral("btn"), v, QString(), QStringLiteral("en"));
    EXPECT_EQ(v.ToString(), QStringLiteral("Store"));
}

// Pins the numbers on both sides of the mappings. Kinds outside 0 to 4 become pmNone, and the
// action 3 is treated like printing.
TEST(AppServices, PrintMappings)
{
    struct {
        int kind;
        TPresentMode mode;
    } kinds[] = {{0, pmNone}, {1, pmPrint}, {2, pmPreview}, {3, pmPict}, {4, pmMail}, {5, pmNone}, {-1, pmNone}};
    for (auto &c : kinds)
        EXPECT_EQ(PrintKindToPresentMode(c.kind), c.mode) << c.kind;
    EXPECT_EQ(PrintActionToPrintMode(daPreview), 2);
    EXPECT_EQ(PrintActionToPrintMode(daPrint), 1);
    EXPECT_EQ(PrintActionToPrintMode(3), 1);
    EXPECT_TRUE(IsPrintAction(15));
    EXPECT_TRUE(IsPrintAction(16));
    EXPECT_FALSE(IsPrintAction(17));
}

TEST(AppServices, ChecksReportThroughTheScreen)
{
    // Puts a recording screen in place, so that the failing checks leave a list of calls to
    // compare.
    FakeServicesScope scope;
    int x = 0;
    EXPECT_TRUE(CheckObjectAssigned(&x, QStringLiteral("x")));
    EXPECT_FALSE(CheckObjectAssigned(nullptr, QStringLiteral("Dane")));
    EXPECT_FALSE(CheckFileExists(QStringLiteral("/nonexistent/plik.txt")));
    TClientDataSet ds;
    // The field has to be defined before CreateDataSet, which builds the empty set from the
    // definitions.
    ds.FieldDefs().Add(QStringLiteral("a"), ftInteger);
    ds.CreateDataSet();
    EXPECT_FALSE(CheckDataSetNotEmpty(&ds));
    ds.AppendRecord({Variant(1)});
    EXPECT_TRUE(CheckDataSetNotEmpty(&ds));
    // Three checks failed and three messages were shown, so the passing ones were silent. The test
    // stops here on another count, because the lines below index into the list.
    ASSERT_EQ(scope.Screen->Calls.size(), 3);
    // Takes the last entry off the list; the other two keep their places 0 and 1.
    EXPECT_EQ(scope.Screen->Calls.takeLast(), QStringLiteral("MessageBox0:Obiekt nie zawiera danych|"));
    EXPECT_EQ(scope.Screen->Calls[0], QStringLiteral("MessageBox0:Nie zainicjowano obiektu \r\n\"Dane\"|"));
    EXPECT_EQ(scope.Screen->Calls[1],
              QStringLiteral("MessageBox0:Nie odnaleziono pliku \r\n\"/nonexistent/plik.txt\"|"));
    // Only the file name of the first path is kept, and it is joined to the given folder.
    EXPECT_EQ(ProgramFolderFile(QStringLiteral("/a/b/raport.txt"), QStringLiteral("/srv/x")),
              QStringLiteral("/srv/x/raport.txt"));
    // The address is shared by the whole program, so it is set back to empty below.
    SetHelpWikiEndpoint(QStringLiteral("https://pomoc.example"));
    EXPECT_EQ(HelpPageUrl(QStringLiteral("Faktury VAT")),
              QStringLiteral("https://pomoc.example/wiki/index.php?title=Faktury%20VAT"));
    // A title with a query or fragment character stays one title.
    EXPECT_EQ(HelpPageUrl(QStringLiteral("Kasa & bank #2+Ł")),
              QStringLiteral("https://pomoc.example/wiki/index.php?title=Kasa%20%26%20bank%20%232%2B%C5%81"));
    SetHelpWikiEndpoint(QString());
    // With no address set the call still answers true.
    EXPECT_TRUE(OpenHelpPage(QStringLiteral("x")));
}

// The default support answers with fixed sizes and empty texts, remembers a title, and accepts a
// report name without changing it.
TEST(AppServices, DefaultApplicationSupportAnswersQuietly)
{
    IApplicationSupport *s = ApplicationSupport();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetScreenWidth(), 800);
    EXPECT_EQ(s->GetScreenHeight(), 600);
    s->SetTitle(QStringLiteral("Tarnik"));
    EXPECT_EQ(s->GetTitle(), QStringLiteral("Tarnik"));
    QString name = QStringLiteral("a.rep");
    EXPECT_TRUE(s->LocateReportFile(name, 0));
    EXPECT_EQ(name, QStringLiteral("a.rep"));
    EXPECT_TRUE(s->GetVersionText(true, QString()).isEmpty());
    EXPECT_TRUE(s->GetHostText(2).isEmpty());
}

}   // namespace
