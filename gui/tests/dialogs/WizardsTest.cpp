/*
 * Tests wizard windows built on TEWizardPersist, the TSmartWizard component that moves between
 * pages of an existing widget, and the value pages made from TEditVariants. Small subclasses and
 * callbacks write each call to a list, and comparing whole lists checks the order of the calls as
 * well as their content. Values travel from TEditVariants into the editors of TFRGetValue frames
 * and return to the wizard's own set when a page is left or StoreValues() is called. Kept settings
 * go through an IProfile service that a test installs and must remove again.
 */
#include "dialogs/E_WizardPersist.h"
#include "dialogs/FRGetValue.h"
#include "dialogs/SmartWizard.h"

#include "filters/EditVariants.h"
#include "stored/JProfile.h"
#include "support/NullProfile.h"
#include "support/Picture.h"
#include "support/WindowFit.h"
#include "ui/Button.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>
#include <tuple>

namespace {

// A wizard of three pages that records its hooks.
class TRecordingWizard : public TEWizardPersist {
public:
    // The two flags are what InitWizard() and FinishWizard() return, so a test chooses the step at
    // which a run fails.
    explicit TRecordingWizard(bool init, bool finish = true) : m_init(init), m_finish(finish)
    {
        SetCaption(QStringLiteral("Kreator"));
        for (const char *title : {"Wybór kontrahentów", "Zakres dat", "Podsumowanie"})
            AddPage(new QLabel(QString::fromUtf8(title)), QString::fromUtf8(title));
        // Comes after the pages are added, because the buttons of a page depend on the pages
        // around it.
        SetupPageButtons(false);
    }
    QStringList Calls;

protected:
    bool InitWizard() override
    {
        Calls << QStringLiteral("Init");
        return m_init;
    }
    bool FinishWizard() override
    {
        Calls << QStringLiteral("Finish");
        return m_finish;
    }
    void CancelWizard() override { Calls << QStringLiteral("Cancel"); }

private:
    bool m_init, m_finish;
};

// Reads the button's own hidden flag, so the answer is right even in a wizard that is never shown.
bool shown(TButton *b) { return !b->isHidden(); }

} // namespace

TEST(Wizards, RunProtocolCallsCancelForEveryRunThatDidNotSucceed)
{
    {
        TRecordingWizard w(false);
        bool appeared = false;
        // Runs only if Execute() starts an event loop, which a failed Init must prevent. With w as
        // context, the timer is dropped when the wizard is destroyed.
        QTimer::singleShot(0, &w, [&] { appeared = w.isVisible(); });
        EXPECT_FALSE(w.Execute());
        EXPECT_FALSE(appeared);
        EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Init"), QStringLiteral("Cancel")})) << "never shown";
    }
    {
        TRecordingWizard w(true, false);
        // Fires once the event loop of Execute() is running. A refused Finish does not keep the
        // wizard open: the run ends with Cancel and returns false.
        QTimer::singleShot(0, &w, [&] { w.ButtonFinish->click(); });
        EXPECT_FALSE(w.Execute());
        EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Init"), QStringLiteral("Finish"), QStringLiteral("Cancel")}));
    }
    {
        // The only run of the three without Cancel, because Init and Finish both return true.
        TRecordingWizard w(true);
        QTimer::singleShot(0, &w, [&] { w.ButtonFinish->click(); });
        EXPECT_TRUE(w.Execute());
        EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Init"), QStringLiteral("Finish")}));
    }
}

TEST(Wizards, PageButtonsFollowTheEnabledPages)
{
    TRecordingWizard w(true);
    // With three enabled pages the first has no Back and the last has Finish in place of Next.
    w.SetCurrentPage(0);
    EXPECT_FALSE(shown(w.ButtonBack));
    EXPECT_TRUE(shown(w.ButtonNext));
    EXPECT_FALSE(shown(w.ButtonFinish));
    w.GoNext();
    EXPECT_TRUE(shown(w.ButtonBack) && shown(w.ButtonNext) && shown(w.ButtonCancel));
    w.GoLast();
    EXPECT_TRUE(shown(w.ButtonBack) && shown(w.ButtonFinish));
    EXPECT_FALSE(shown(w.ButtonNext));

    // One enabled page: Finish and Cancel only.
    w.SetPageEnabled(0, false);
    w.SetPageEnabled(2, false);
    // Called again after the change of enabled pages, before page 1 is shown; page 1 had Back and
    // Next until now.
    w.SetupPageButtons(false);
    w.SetCurrentPage(1);
    EXPECT_FALSE(shown(w.ButtonBack));
    EXPECT_FALSE(shown(w.ButtonNext));
    EXPECT_TRUE(shown(w.ButtonFinish));
    EXPECT_TRUE(shown(w.ButtonCancel));
    EXPECT_FALSE(w.GoNext()) << "no enabled page after it";
    EXPECT_FALSE(w.GoPrior());
}

TEST(Wizards, SmartWizardValidatesEveryMove)
{
    // Owns the page stack and the buttons. It is declared before the wizard, so it is destroyed
    // after it, and the wizard's pointers stay valid for its whole life.
    QWidget form;
    auto *pages = new QStackedWidget(&form);
    for (int i = 0; i < 4; ++i)
        pages->addWidget(new QLabel(QStringLiteral("Strona %1").arg(i + 1)));
    auto *next = new QPushButton(&form), *prev = new QPushButton(&form), *finish = new QPushButton(&form),
         *cancel = new QPushButton(&form);
    TSmartWizard wizard;
    wizard.SetAllPages(pages);
    wizard.SetNextButton(next);
    wizard.SetPrevButton(prev);
    wizard.SetFinishButton(finish);
    wizard.SetCancelButton(cancel);
    // Giving a button its role also sets its caption and its autoDefault flag, before Start() is
    // called.
    EXPECT_EQ(next->text(), QStringLiteral("&Następny  >"));
    EXPECT_EQ(prev->text(), QStringLiteral("<  &Wróć"));
    EXPECT_TRUE(next->autoDefault());
    EXPECT_FALSE(cancel->autoDefault());

    QStringList calls;
    bool accept = true;
    // Called before a move, with the target and the verdict passed by reference. An entry reads
    // page>target kind: "valid 1>2 1" is a move from page 1 to page 2 of kind 1. Kind 2 comes with
    // Finish and kind 3 with Cancel.
    wizard.OnValidation = [&](int page, int &target, TSmartWizard::TMoveKind kind, bool &ok) {
        calls << QStringLiteral("valid %1>%2 %3").arg(page).arg(target).arg(int(kind));
        ok = accept;
    };
    wizard.OnNextClick = [&](int page) { calls << QStringLiteral("next %1").arg(page); };
    wizard.OnPageChanged = [&](int page) { calls << QStringLiteral("page %1").arg(page); };
    wizard.OnFinishClick = [&] { calls << QStringLiteral("finish"); };
    wizard.OnCancelClick = [&] { calls << QStringLiteral("cancel"); };

    // With page 0 disabled the wizard starts on page 1, and Prev is off because no enabled page
    // lies before it.
    wizard.SetPageEnabled(0, false);
    wizard.Start();
    EXPECT_EQ(wizard.CurrentPage(), 1) << "the first enabled page";
    EXPECT_FALSE(wizard.ActionPrev->isEnabled());
    EXPECT_TRUE(wizard.ActionNext->isEnabled());
    EXPECT_FALSE(wizard.ActionFinish->isEnabled());
    EXPECT_FALSE(prev->isEnabled()) << "the button follows its action";

    // Drops whatever Start() recorded, so the list below holds the click alone.
    calls.clear();
    accept = false;
    next->click();
    EXPECT_EQ(calls, QStringList{QStringLiteral("valid 1>2 1")}) << "a refused move changes nothing";
    EXPECT_EQ(wizard.CurrentPage(), 1);

    accept = true;
    // The target already skips the disabled page when it reaches the validation: from 1 straight
    // to 3. Page 3 is the last enabled one, so Finish takes over from Next.
    wizard.SetPageEnabled(2, false);
    calls.clear();
    next->click();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("valid 1>3 1"), QStringLiteral("next 3"), QStringLiteral("page 3")}));
    EXPECT_TRUE(wizard.ActionFinish->isEnabled());
    EXPECT_FALSE(wizard.ActionNext->isEnabled());
    EXPECT_TRUE(finish->isDefault());

    // Next on the last enabled page, accepted: the same page again.
    calls.clear();
    // Called on the wizard itself, because the Next button is disabled on this page and a click
    // would do nothing.
    wizard.GoNext();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("valid 3>3 1"), QStringLiteral("next 3"), QStringLiteral("page 3")}));
    calls.clear();
    // Finish and Cancel are validated as well, with the current page as their target. Their own
    // callback runs only after that.
    wizard.ActionFinish->trigger();
    wizard.ActionCancel->trigger();
    EXPECT_EQ(calls, (QStringList{QStringLiteral("valid 3>3 2"), QStringLiteral("finish"), QStringLiteral("valid 3>3 3"),
                                  QStringLiteral("cancel")}));

    // Actions that are not available are now hidden instead of only disabled, so Next disappears
    // on page 3.
    wizard.SetToggleVisible(true);
    EXPECT_FALSE(wizard.ActionNext->isVisible());
    // Keeps Finish in view on page 1, where a later enabled page would otherwise hide it.
    wizard.SetAlwaysShowFinished(true);
    // Going back skips the disabled page 2 as well, from 3 to 1.
    wizard.GoPrior();
    EXPECT_EQ(wizard.CurrentPage(), 1);
    EXPECT_TRUE(wizard.ActionFinish->isVisible());

    // With every page disabled nothing moves.
    for (int i = 0; i < 4; ++i)
        wizard.SetPageEnabled(i, false);
    calls.clear();
    wizard.GoNext();
    // Not even the validation runs, although DoFinish() needs no other page to move to.
    wizard.DoFinish();
    EXPECT_TRUE(calls.isEmpty());
}

TEST(Wizards, SmartWizardOverTabs)
{
    QTabWidget tabs;
    tabs.addTab(new QLabel(QStringLiteral("a")), QStringLiteral("Rodzaj"));
    tabs.addTab(new QLabel(QStringLiteral("b")), QStringLiteral("Dane"));
    TSmartWizard wizard;
    // The same wizard works over the tabs of a QTabWidget; a move changes the current tab.
    wizard.SetPageControl(&tabs);
    wizard.Start();
    wizard.GoNext();
    EXPECT_EQ(tabs.currentIndex(), 1);
    // A wizard without any pages accepts both calls, and Start() leaves it not started.
    TSmartWizard none;
    none.GoNext();
    none.Start();
    EXPECT_FALSE(none.Started());
}

TEST(Wizards, AsPictures)
{
    TOpenedWindows opened;
    CheckWindowsFit({{"kreator",
                      []() -> std::unique_ptr<QWidget> {
                          auto w = std::make_unique<TRecordingWizard>(true);
                          // The middle page shows Back, Next and Cancel together, the fullest row
                          // of buttons in this wizard.
                          w->SetCurrentPage(1);
                          return w;
                      },
                      "kreator"}},
                    opened);
}


namespace {

// The extra values of a filter: two pages of values and one hidden value.
void fillValues(TEditVariants &v)
{
    // Adds an item that stands for a page. Its identifier is what the values below give as their
    // page name.
    auto page = [&](const char *name, const char *label) {
        TEditVarItem *p = v.Add();
        p->SetVarEditItemType(TEditVarItem::eitPage);
        p->SetVarId(QString::fromUtf8(name));
        p->SetVarLabel(QString::fromUtf8(label));
    };
    // Adds one value to a page under a common section and returns the item, so that the caller can
    // set more on it.
    auto value = [&](const char *id, const char *pageName, const char *label, int type, const Variant &initial) {
        TEditVarItem *i = v.Add();
        i->SetVarId(QString::fromUtf8(id));
        i->SetPageName(QString::fromUtf8(pageName));
        i->SetSectionName(QStringLiteral("Warunki"));
        i->SetVarLabel(QString::fromUtf8(label));
        i->SetVarType(type);
        i->SetValue(initial);
        return i;
    };
    page("Ogolne", "Warunki ogólne");
    page("Inne", "Pozostałe warunki");
    value("Nazwa", "Ogolne", "Nazwa zawiera", varUString, Variant(QStringLiteral("Kowal")));
    // The two lists run in parallel, line by line: 20 is the second value and so shows "Korekta",
    // the second text.
    TEditVarItem *kind = value("Rodzaj", "Ogolne", "Rodzaj dokumentu", varInteger, Variant(20));
    kind->SetVarItemList(QStringLiteral("Faktura\nKorekta\nParagon"));
    kind->SetVarItemValues(QStringLiteral("10\n20\n30"));
    value("Zaplacone", "Inne", "Tylko zapłacone", varBoolean, Variant(false));
    // Stays in the set and gets an editor, but the editor is hidden.
    value("Ukryte", "Inne", "Ukryte pole", varUString, Variant(QStringLiteral("x")))->SetVisible(false);
}

class TFilterWizard : public TEWizardPersist {
    Q_OBJECT
public:
    TFilterWizard()
    {
        SetCaption(QStringLiteral("Filtr dokumentów"));
        // The wizard's own page comes first, so the value pages built later start at index 1.
        AddPage(new QLabel(QStringLiteral("Zakres")), QStringLiteral("Zakres"));
    }
    QStringList Calls;

protected:
    void VariantPageEnter() override { Calls << QStringLiteral("Enter"); }
    void VariantPageExit() override
    {
        Calls << QStringLiteral("Exit");
        // The base version has to run too: the test expects what was entered to be stored when a
        // page is left.
        TEWizardPersist::VariantPageExit();
    }
};

// Settings a wizard keeps between runs.
class TWizardOptions : public TComponent {
    Q_OBJECT
    Q_PROPERTY(QString Okres MEMBER Okres)
    Q_PROPERTY(int Kopie MEMBER Kopie)
public:
    using TComponent::TComponent;
    // These defaults hold until a stored text replaces them, which the test tells apart by 1 and 3
    // copies.
    QString Okres = QStringLiteral("miesiąc");
    int Kopie = 1;
};

// A profile store in memory: a text per kind and identifier.
class TMemoryProfile : public TNullProfile {
public:
    QMap<QString, QString> Texts;
    // Joins the kind and the identifier with a slash, so equal identifiers of different kinds do
    // not overwrite each other.
    static QString Key(IProfileStored *o)
    {
        return QString::number(o->GetStored_Type()) + u'/' + o->GetStored_IdStored();
    }
    void LoadLastUsed(IProfileStored *o) override
    {
        // With nothing stored the object is left alone and keeps its defaults.
        if (Texts.contains(Key(o)))
            o->SetStoredProps(Texts.value(Key(o)));
    }
    // insert() replaces the text under an existing key, so one object has one entry however often
    // it is saved.
    void SaveProfile(IProfileStored *o) override { Texts.insert(Key(o), o->GetStoredProps()); }
};

class TOptionsWizard : public TEWizardPersist {
    Q_OBJECT
public:
    // The settings are created under Components() and get a name. Nothing in this class loads or
    // saves them; that is left to TEWizardPersist.
    TOptionsWizard() : Options(new TWizardOptions(Components()))
    {
        Options->SetName(QStringLiteral("Opcje"));
        AddPage(new QLabel(QStringLiteral("Ustawienia")), QStringLiteral("Ustawienia"));
    }
    TWizardOptions *Options;
};

} // namespace

TEST(Wizards, ValuePagesShowTheValuesAndGiveBackWhatWasEntered)
{
    TEditVariants values;
    fillValues(values);
    TFilterWizard w;
    w.SetEditVariants(&values);
    // Two page items among six; with the wizard's own page that makes the three pages below.
    EXPECT_EQ(w.PageItems()->Count(), 2);
    w.BuildValuePages();
    ASSERT_EQ(w.PageCount(), 3);
    ASSERT_EQ(w.ValueFrames().size(), 2);
    // The names count the value pages from 0, while the page index also counts the wizard's own
    // page. Page 1 is therefore JvFiltrExtra0.
    EXPECT_EQ(w.Page(1)->objectName(), QStringLiteral("JvFiltrExtra0"));
    EXPECT_EQ(w.ValueFrames()[1]->objectName(), QStringLiteral("FRGetValue1"));
    EXPECT_EQ(w.Page(1)->windowTitle(), QStringLiteral("Warunki ogólne"));
    // The value pages join the usual chain: the wizard's own page loses Finish to the last value
    // page.
    EXPECT_EQ(w.PageButtons(0), TEWizardPersist::wbNext | TEWizardPersist::wbCancel);
    EXPECT_EQ(w.PageButtons(1), TEWizardPersist::wbBack | TEWizardPersist::wbNext | TEWizardPersist::wbCancel);
    EXPECT_EQ(w.PageButtons(2), TEWizardPersist::wbBack | TEWizardPersist::wbFinish | TEWizardPersist::wbCancel);

    TFRGetValue *general = w.ValueFrames()[0];
    // Editors are found by the identifier of the value. A text gets a line edit, a value with a
    // list a combo box, and a boolean a check box.
    auto *name = qobject_cast<QLineEdit *>(general->Editor(QStringLiteral("Nazwa")));
    auto *kind = qobject_cast<QComboBox *>(general->Editor(QStringLiteral("Rodzaj")));
    ASSERT_TRUE(name && kind);
    EXPECT_EQ(name->text(), QStringLiteral("Kowal"));
    EXPECT_EQ(kind->currentText(), QStringLiteral("Korekta")) << "20 is the second value";
    EXPECT_EQ(general->Editor(QStringLiteral("Zaplacone")), nullptr) << "a value of another page";
    TFRGetValue *other = w.ValueFrames()[1];
    EXPECT_TRUE(other->Editor(QStringLiteral("Ukryte"))->isHidden()) << "an invisible value has no row";

    w.show();
    name->setText(QStringLiteral("Nowak"));
    kind->setCurrentIndex(2);
    // Only Enter is recorded, since the page being left is the wizard's own and not a value page.
    w.SetCurrentPage(1);
    EXPECT_EQ(w.Calls, QStringList{QStringLiteral("Enter")});
    // Exit of the first value page stores its values, and only then is the second entered. Index 2
    // of the combo box is stored as its value, 30, not as its text.
    w.GoNext();
    EXPECT_EQ(w.Calls, (QStringList{QStringLiteral("Enter"), QStringLiteral("Exit"), QStringLiteral("Enter")}));
    EXPECT_EQ(w.CurrentValues()->FindValue(QStringLiteral("Nazwa"), QStringLiteral("Ogolne"))->Value().ToString(),
              QStringLiteral("Nowak"))
        << "leaving the page stored its values";
    EXPECT_EQ(w.CurrentValues()->FindValue(QStringLiteral("Rodzaj"), QStringLiteral("Ogolne"))->Value().ToInt(), 30);
    qobject_cast<QCheckBox *>(other->Editor(QStringLiteral("Zaplacone")))->setChecked(true);
    // Checking the box does not change the stored value yet; StoreValues() writes it without
    // leaving the page.
    EXPECT_FALSE(w.CurrentValues()->FindValue(QStringLiteral("Zaplacone"), QStringLiteral("Inne"))->Value().ToBool());
    w.StoreValues();
    EXPECT_TRUE(w.CurrentValues()->FindValue(QStringLiteral("Zaplacone"), QStringLiteral("Inne"))->Value().ToBool());
    // The wizard works on a set of its own, so the one passed in still holds the starting name.
    EXPECT_EQ(values.FindValue(QStringLiteral("Nazwa"), QStringLiteral("Ogolne"))->Value().ToString(),
              QStringLiteral("Kowal"))
        << "the caller's values change only when it takes them";
    SavePicture(&w, QStringLiteral("kreator_wartosci_100.png"));
    w.SetCurrentPage(1);
    SaveLargePicture(&w, QStringLiteral("kreator_wartosci_150.png"));
    w.close();

    // Values without page items, or no values: no page.
    TEditVariants noPages;
    TEditVarItem *lone = noPages.Add();
    lone->SetVarId(QStringLiteral("Nazwa"));
    // The null pointer stands for the case without values: the wizard then gets the empty set, not
    // a null.
    for (const TEditVariants *given : std::initializer_list<const TEditVariants *>{&noPages, nullptr}) {
        TFilterWizard plain;
        TEditVariants none;
        plain.SetEditVariants(given ? given : &none);
        plain.BuildValuePages();
        EXPECT_EQ(plain.PageCount(), 1);
        EXPECT_TRUE(plain.ValueFrames().isEmpty());
    }
}

// The popup's two orders: sections by title and values by label (Polish
// letters in their place), what was typed kept across the new rows.
TEST(Wizards, AValuePageOrdersItsSectionsAndValuesAsTheMenuSays)
{
    // The values of the two sections alternate, and neither sections nor labels are in
    // alphabetical order, so each sorting step below changes the text.
    TEditVariants values;
    for (const auto &[id, section, label] :
         {std::tuple{"Z", "Warunki", "Zakres"}, std::tuple{"S", "Ceny", "Średnia"}, std::tuple{"A", "Warunki", "Adres"},
          std::tuple{"T", "Ceny", "Towar"}, std::tuple{"L", "Warunki", "Łódź"}}) {
        TEditVarItem *i = values.Add();
        i->SetVarId(QString::fromUtf8(id));
        i->SetSectionName(QString::fromUtf8(section));
        i->SetVarLabel(QString::fromUtf8(label));
        i->SetVarType(varUString);
    }
    TFRGetValue frame;
    frame.AssignVariants(&values);
    ASSERT_TRUE(frame.Build());
    // Writes the frame as one text, "Section:label,label" for each group box. The boxes come in
    // the order of the frame's children, which the test takes as their order on the page.
    const auto shown = [&frame] {
        QStringList rows;
        for (QGroupBox *box : frame.findChildren<QGroupBox *>()) {
            QStringList labels;
            auto *form = qobject_cast<QFormLayout *>(box->layout());
            for (int r = 0; form && r < form->rowCount(); ++r)
                labels << qobject_cast<QLabel *>(form->itemAt(r, QFormLayout::LabelRole)->widget())->text();
            rows << box->title() + u':' + labels.join(u',');
        }
        return rows.join(u' ');
    };
    // Unsorted, a section stands where its first value appeared, and its values keep the order in
    // which they were added.
    EXPECT_EQ(shown(), QStringLiteral("Warunki:Zakres,Adres,Łódź Ceny:Średnia,Towar"));
    qobject_cast<QLineEdit *>(frame.Editor(QStringLiteral("Z")))->setText(QStringLiteral("od 1 do 5"));
    // Sorts the sections only; the values inside them stay as they were.
    frame.MenuKatAZ->trigger();
    EXPECT_EQ(shown(), QStringLiteral("Ceny:Średnia,Towar Warunki:Zakres,Adres,Łódź"));
    frame.MenuItemAZ->trigger();
    // By character code "Łódź" would come after "Zakres"; in the Polish alphabet Ł stands before
    // Z.
    EXPECT_EQ(shown(), QStringLiteral("Ceny:Średnia,Towar Warunki:Adres,Łódź,Zakres"));
    // The editor is looked up again by identifier, since a pointer taken before the rows were made
    // anew may no longer be valid.
    EXPECT_EQ(qobject_cast<QLineEdit *>(frame.Editor(QStringLiteral("Z")))->text(), QStringLiteral("od 1 do 5"));
    // Puts the sections back in their first order while the values stay sorted: the two orders are
    // independent.
    frame.MenuKatNatural->trigger();
    EXPECT_FALSE(frame.SectionsAlphabetical());
    EXPECT_EQ(shown(), QStringLiteral("Warunki:Adres,Łódź,Zakres Ceny:Średnia,Towar"));
    EXPECT_FALSE(frame.MenuHideUnvisibleFields->isVisible());
}

TEST(Wizards, SettingsAreKeptBetweenRunsUnderTheWizardsClass)
{
    // The test keeps its own share of the store, so it can read the texts and still has them after
    // the service is removed.
    auto store = std::make_shared<TMemoryProfile>();
    Services::Install<IProfile>(store);
    // A failed ASSERT leaves the function at once; the guard removes the service even then, so
    // later tests do not find this store.
    const auto restore = qScopeGuard([] { Services::Install<IProfile>(nullptr); });
    {
        TOptionsWizard w;
        // Shown before the settings are changed, because showing the wizard loads the stored ones
        // over them.
        w.show();
        w.Options->Okres = QStringLiteral("kwartał");
        w.Options->Kopie = 3;
        // Settings are saved even when the wizard is cancelled.
        w.ButtonCancel->click();
    }
    ASSERT_EQ(store->Texts.size(), 1);
    const QString key = store->Texts.firstKey();
    EXPECT_TRUE(store->Texts.first().contains(QStringLiteral("kwartał"))) << store->Texts.first().toStdString();
    EXPECT_TRUE(key.startsWith(QStringLiteral("2023/"))) << key.toStdString();
    EXPECT_TRUE(key.endsWith(QStringLiteral("TOptionsWizard"))) << key.toStdString();
    {
        // A new wizard has the defaults after construction; the stored settings arrive only with
        // show().
        TOptionsWizard again;
        EXPECT_EQ(again.Options->Kopie, 1);
        again.show();
        EXPECT_EQ(again.Options->Okres, QStringLiteral("kwartał")) << "restored when it shows";
        EXPECT_EQ(again.Options->Kopie, 3);
        again.close();
    }
    // Without a store nothing is read or written.
    Services::Install<IProfile>(nullptr);
    TOptionsWizard none;
    none.show();
    EXPECT_EQ(none.Options->Kopie, 1);
    none.close();
}

#include "WizardsTest.moc"
