/*
 * Tests preferences kept as rows of a dataset, written and read through the typed operations of
 * IRWSupport, and a simpler kind kept as name=value lines. A helper turns the row of a name into
 * one string, so a test can compare value, type, memo and address together. Later tests move the
 * whole dataset through its settings text, through an editor that confirms at once, and through a
 * user profile saved to the database and loaded again.
 */
#include "services/ServiceRegistry.h"
#include "stored/JProfile.h"
#include "stored/Upodobania.h"
#include "support/WorkFixture.h"

#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

namespace {

// An object kept whole in one value.
class TPrefFont : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(QString FontName MEMBER FontName)
    Q_PROPERTY(int Size MEMBER Size)
public:
    // The defaults differ from the size of 12 used later, so a test can tell a restored font from
    // a new one.
    QString FontName = QStringLiteral("Arial");
    int Size = 10;
};

// The row of a name: "Value|Type|ValueMemo|Adres" with NULL for Null; empty
// when there is no row.
QString row(TUpodobaniaCDS &p, const QString &name)
{
    TClientDataSet *ds = p.DataSet();
    // Locate also moves the dataset to the row it finds, so calling this helper changes the
    // current record for code that follows.
    if (!ds->Locate(QStringLiteral("Name"), Variant(name)))
        return QString();
    QStringList parts;
    for (const char *f : {"Value", "Type", "ValueMemo", "Adres"}) {
        const TField *field = ds->FieldByName(QString::fromLatin1(f));
        // Null and an empty text stay distinguishable: a null field shows as NULL, an empty one as
        // nothing between the bars.
        parts << (field->IsNull() ? QStringLiteral("NULL") : field->AsString());
    }
    return parts.join(u'|');
}

}   // namespace

TEST(Upodobania, TypedWritesStoreTheirTextAndKind)
{
    TUpodobaniaCDS p;
    IRWSupport *s = p.GetSupport();
    TPrefFont font;
    s->WriteStringValue(QStringLiteral("tekst"), QStringLiteral("Łódź"));
    s->WriteInteger(QStringLiteral("int"), -42);
    s->WriteBool(QStringLiteral("bool"), true);
    // The fraction 0.75 is 18:00. The expected row holds 45351, the bare day number of 29 February
    // 2024, so a date write drops the time.
    s->WriteDate(QStringLiteral("data"), EncodeDate(2024, 2, 29) + 0.75);
    s->WriteInteger2(QStringLiteral("int2"), 7);
    s->WriteFloat(QStringLiteral("float"), 2.5);
    s->WriteMemo(QStringLiteral("memo"), QStringLiteral("a\r\nb"));
    s->WriteObject(QStringLiteral("obj0"), 0, &font);
    s->WriteObject(QStringLiteral("obj9"), 9, &font);
    // Most kinds put their text in Value. A memo leaves Value null and puts its text, line breaks
    // included, in ValueMemo.
    const struct {
        const char *name, *row;
    } cases[] = {
        {"tekst", "Łódź|256|NULL|NULL"},  {"int", "-42|3|NULL|NULL"},  {"bool", "1|11|NULL|NULL"},
        {"data", "45351|7|NULL|NULL"},    {"int2", "7|279|NULL|NULL"}, {"float", "2.5|5|NULL|NULL"},
        {"memo", "NULL|266|a\r\nb|NULL"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row(p, QString::fromLatin1(c.name)), QString::fromUtf8(c.row));
    }
    // Kind 0 is replaced by 367, while an explicit kind such as 9 is stored as given. The object's
    // own text is left out of the comparison.
    EXPECT_TRUE(row(p, QStringLiteral("obj0")).startsWith(QStringLiteral("NULL|367|")));
    EXPECT_TRUE(row(p, QStringLiteral("obj9")).startsWith(QStringLiteral("NULL|9|")));
    // A write edits the row it finds.
    s->WriteInteger(QStringLiteral("int"), 5);
    EXPECT_EQ(row(p, QStringLiteral("int")), QStringLiteral("5|3|NULL|NULL"));
    // Ten writes went to nine names, and the second write to "int" must not have added a row.
    EXPECT_EQ(p.DataSet()->RecordCount(), 9);
    EXPECT_EQ(p.DataSet()->ChangeCount(), 0);   // every change is final at once
    EXPECT_EQ(s->GetCaption(), QStringLiteral("Cos XXX"));
}

TEST(Upodobania, ReadsWithADefaultCreateTheRowExceptMemos)
{
    TUpodobaniaCDS p;
    IRWSupport *s = p.GetSupport();
    // The first read stores its default, without a type. That is why the next read, given 8 as its
    // default, still answers 7.
    EXPECT_EQ(s->ReadIntegerDef(QStringLiteral("n"), 7), 7);
    EXPECT_EQ(row(p, QStringLiteral("n")), QStringLiteral("7|NULL|NULL|NULL"));
    EXPECT_EQ(s->ReadIntegerDef(QStringLiteral("n"), 8), 7);
    EXPECT_EQ(s->ReadMemoDef(QStringLiteral("m"), QStringLiteral("domyślny")), QStringLiteral("domyślny"));
    EXPECT_TRUE(row(p, QStringLiteral("m")).isEmpty());
    EXPECT_TRUE(s->ReadBoolDef(QStringLiteral("b"), true));
    EXPECT_EQ(s->ReadStringDef(QStringLiteral("s"), QStringLiteral("x")), QStringLiteral("x"));
    // The default loses its time part as well: noon on 2 January comes back as the plain day.
    EXPECT_EQ(s->ReadDateDef(QStringLiteral("d"), EncodeDate(2024, 1, 2) + 0.5), EncodeDate(2024, 1, 2));
    EXPECT_DOUBLE_EQ(s->ReadFloatDef(QStringLiteral("f"), 1.25), 1.25);
    EXPECT_EQ(row(p, QStringLiteral("f")), QStringLiteral("1.25|NULL|NULL|NULL"));
    // A text that is no number gives the default; an empty one is written again.
    s->WriteString(QStringLiteral("zly"), QStringLiteral("abc"));
    EXPECT_EQ(s->ReadIntegerDef(QStringLiteral("zly"), 3), 3);
    s->WriteString(QStringLiteral("pusty"), QString());
    EXPECT_EQ(s->ReadIntegerDef(QStringLiteral("pusty"), 4), 4);
    EXPECT_EQ(row(p, QStringLiteral("pusty")), QStringLiteral("4|NULL|NULL|NULL"));
    // The search of a name is exact.
    EXPECT_TRUE(s->ReadString(QStringLiteral("N")).isEmpty());

    // An object without a row writes its current text; the next read takes it.
    TPrefFont font;
    font.Size = 12;
    s->ReadObject(QStringLiteral("font"), &font);
    EXPECT_TRUE(row(p, QStringLiteral("font")).startsWith(QStringLiteral("NULL|266|")));
    TPrefFont other;
    s->ReadObject(QStringLiteral("font"), &other);
    // The second font starts at size 10, so 12 can only have come from the row the first read
    // wrote.
    EXPECT_EQ(other.Size, 12);

    // An address can be added to an existing row but does not create one, so the call for an
    // unknown name answers false and leaves no trace.
    EXPECT_FALSE(s->WriteAddress(QStringLiteral("brak"), QStringLiteral("{A}")));
    EXPECT_TRUE(row(p, QStringLiteral("brak")).isEmpty());
    EXPECT_TRUE(s->WriteAddress(QStringLiteral("n"), QStringLiteral("{A}")));
    EXPECT_EQ(row(p, QStringLiteral("n")), QStringLiteral("7|NULL|NULL|{A}"));
    s->WriteValueList(QStringLiteral("lista"), QStringLiteral("A\r\nB"), 0);
    // There is no search here: the check reads the current record and so relies on the write
    // leaving the dataset on the row of "lista".
    EXPECT_EQ(p.DataSet()->FieldByName(QStringLiteral("ValueList"))->AsString(), QStringLiteral("A\r\nB"));
    EXPECT_EQ(p.DataSet()->FieldByName(QStringLiteral("Type"))->AsInteger(), 0);
}

TEST(Upodobania, VariantsGoThroughTheOperationOfTheirKind)
{
    TUpodobaniaCDS p;
    IRWSupport *s = p.GetSupport();
    const TDateTime day = EncodeDate(2025, 5, 6);
    // Some kinds are stored as another one: 17 becomes 3, 278 becomes 7, and the unknown 999 is
    // treated as text, 256. The last column is what a read with the original kind has to return.
    const struct {
        int kind;
        Variant value;
        const char *row;   // as written
        Variant read;      // read back with another default
    } cases[] = {
        {3, Variant(12), "12|3|NULL|NULL", Variant(12)},
        {17, Variant(13), "13|3|NULL|NULL", Variant(13)},
        {5, Variant(0.5), "0.5|5|NULL|NULL", Variant(0.5)},
        {7, Variant::FromDateTime(day), "45783|7|NULL|NULL", Variant::FromDateTime(day)},
        {278, Variant::FromDateTime(day), "45783|7|NULL|NULL", Variant::FromDateTime(day)},
        {11, Variant(true), "1|11|NULL|NULL", Variant(true)},
        {266, Variant("długi"), "NULL|266|długi|NULL", Variant("długi")},
        {279, Variant(14), "14|279|NULL|NULL", Variant(14)},
        {256, Variant("t"), "t|256|NULL|NULL", Variant("t")},
        {999, Variant("u"), "u|256|NULL|NULL", Variant("u")},
        {8, Variant(), "|256|NULL|NULL", Variant("")},   // texts are written even empty
        {3, Variant::Null(), "", Variant(0)},            // other kinds are not
    };
    int i = 0;
    for (const auto &c : cases) {
        // Each case gets a name of its own, v0, v1 and so on, so no case finds a row left by an
        // earlier one.
        const QString name = QStringLiteral("v%1").arg(i++);
        SCOPED_TRACE(QStringLiteral("kind %1").arg(c.kind).toStdString());
        s->WriteVariant(name, c.kind, c.value);
        // The row is checked before the read, because a read with a default can create the row and
        // would hide that nothing was written.
        EXPECT_EQ(row(p, name), QString::fromUtf8(c.row));
        // Both sides are compared as texts, so this checks the value but not the variant's type.
        EXPECT_EQ(VarToStr(s->ReadVariant(name, c.kind, Variant())), VarToStr(c.read));
    }
    // Kind 1 writes nothing. Likewise, reading with kind 0 gives an empty variant even though v0
    // holds 12 and a default is passed.
    s->WriteVariant(QStringLiteral("nic"), 1, Variant(5));
    EXPECT_TRUE(row(p, QStringLiteral("nic")).isEmpty());
    EXPECT_TRUE(s->ReadVariant(QStringLiteral("v0"), 0, Variant(1)).IsEmpty());
}

TEST(Upodobania, TheSettingsTextIsTheDataPacket)
{
    TUpodobania p;
    p.GetSupport()->WriteInteger(QStringLiteral("n"), 3);
    p.GetSupport()->WriteMemo(QStringLiteral("m"), QStringLiteral("zażółć\r\n2"));
    // The edit applies to the current record, which is the row of "m" after the memo write. The
    // address is later expected in exactly that row.
    p.DataSet()->Edit();   // a pending edit is posted first
    p.DataSet()->FieldByName(QStringLiteral("Adres"))->SetAsString(QStringLiteral("{X}"));
    const QString text = p.GetStoredProps();
    EXPECT_TRUE(text.contains(QStringLiteral("DATAPACKET")));

    TUpodobania back;
    back.SetStoredProps(text);
    EXPECT_EQ(back.GetSupport()->ReadIntegerDef(QStringLiteral("n"), 0), 3);
    EXPECT_EQ(back.GetSupport()->ReadMemoDef(QStringLiteral("m"), QString()), QStringLiteral("zażółć\r\n2"));
    // Sections are counted from 0, so 3 is the address, the last part of the helper's string.
    EXPECT_EQ(row(back, QStringLiteral("m")).section(u'|', 3), QStringLiteral("{X}"));
    back.SetStoredProps(QStringLiteral("to nie jest pakiet"));   // ignored
    EXPECT_EQ(back.DataSet()->RecordCount(), 2);
    EXPECT_FALSE(back.DataSet()->LogChanges());

    // Preferences nobody has used yet (their dataset opened at the first
    // use) answer as the empty ones, also after a text that is no packet.
    TUpodobaniaCDS unused, opened, fresh;
    // Asking for the dataset is what opens it. The object named unused is deliberately not touched
    // before its settings are requested, so both paths can be compared.
    ASSERT_TRUE(opened.DataSet()->Active());
    EXPECT_EQ(unused.GetStoredProps(), opened.GetStoredProps());
    fresh.SetStoredProps(QStringLiteral("to nie jest pakiet"));
    EXPECT_EQ(fresh.GetSupport()->ReadStringDef(QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(fresh.DataSet()->FieldCount(), 9);
    EXPECT_FALSE(fresh.DataSet()->LogChanges());

    // Without an installed editor the dialog counts as cancelled.
    EXPECT_FALSE(p.Edit());
    struct ConfirmingEditor : IUpodobaniaEditor {
        explicit ConfirmingEditor(QString Answer) : answer(std::move(Answer)) {}
        // Behaves like a user who confirms at once: it keeps the title for the test, replaces the
        // text through the reference and reports true.
        bool Edit(const QString &Title, QString &Text) override
        {
            Shown = Title;
            Text = answer;
            return true;
        }
        QString answer, Shown;
    };
    auto editor = std::make_shared<ConfirmingEditor>(text);
    const Services::TInstalled<IUpodobaniaEditor> installed(editor);
    // A reference into the editor rather than a copy, so it shows the title once Edit has run.
    const QString &shown = editor->Shown;
    TUpodobania edited;
    EXPECT_TRUE(edited.Edit());
    EXPECT_EQ(shown, QStringLiteral("Upodobania"));
    // The two rows come from the text the editor handed back, which shows that a confirmed text is
    // loaded into the preferences.
    EXPECT_EQ(edited.DataSet()->RecordCount(), 2);
}

TEST(Upodobania, PlainPreferencesKeepNameValueLines)
{
    TUpodobaniaPersistent p;
    EXPECT_EQ(p.GetStored_Version(), QStringLiteral("6.0"));
    EXPECT_EQ(p.GetStored_Type(), 0);
    EXPECT_FALSE(p.Edit());
    p.SetValue(QStringLiteral("A"), QStringLiteral("1"));
    p.SetValue(QStringLiteral("B"), QStringLiteral("x=y"));
    // Names are matched without regard to case, so this changes the first line in place instead of
    // adding a third. The value "x=y" shows that a line is split at its first equals sign.
    p.SetValue(QStringLiteral("a"), QStringLiteral("2"));
    EXPECT_EQ(p.GetStoredProps(), QStringLiteral("a=2\r\nB=x=y\r\n"));   // the line takes the name given
    EXPECT_EQ(p.GetValue(QStringLiteral("b")), QStringLiteral("x=y"));
    // Setting an empty value removes the line altogether, and reading an unknown name gives an
    // empty text.
    p.SetValue(QStringLiteral("A"), QString());
    EXPECT_EQ(p.GetStoredProps(), QStringLiteral("B=x=y\r\n"));
    EXPECT_TRUE(p.GetValue(QStringLiteral("C")).isEmpty());
}

// The preferences of a browse shell kept in the user's profile: saved once,
// read back by the next run.
class UpodobaniaProfile : public WorkFixture {};

TEST_F(UpodobaniaProfile, PreferencesComeBackFromTheProfilesStore)
{
    const QString owner = QStringLiteral("{6F1C2A4B-0000-4000-8000-000000000002}");
    // Both runs build their preferences with the same name, type and stored id, so that the second
    // can find what the first one saved.
    auto prefs = [] {
        auto p = std::make_unique<TUpodobania>();
        p->SetStored_Name(UpodobaniaDefaultName);
        p->SetStored_Type(upkBrowseShell);
        p->SetStored_IdStored(QStringLiteral("TShlKontrah"));
        return p;
    };
    {
        // The inner block ends the first store and its preferences before the second store is
        // created, so the value read later has to come from the database.
        TDProfile store;
        store.SetUserIdn(QStringLiteral("jan"));
        store.SetOwnerGUID(owner);
        auto p = prefs();
        store.LoadLastUsed(p.get());
        p->GetSupport()->WriteStringValue(QStringLiteral("LastKey"), QStringLiteral("{K-1}"));
        store.SaveProfile(p.get());
        // SaveProfile alone is not the end of it: ApplyUpdates sends the changes on, and 0 means
        // that no record was refused.
        ASSERT_EQ(store.ApplyUpdates(), 0) << store.LastApplyError().toStdString();
    }
    EXPECT_EQ(probe("SELECT CONCAT(typ, '|', IdStored) FROM profile"), QStringLiteral("2202|TShlKontrah"));
    TDProfile store;
    store.SetUserIdn(QStringLiteral("jan"));
    store.SetOwnerGUID(owner);
    auto p = prefs();
    store.LoadLastUsed(p.get());
    // The default is empty, so "{K-1}" can only be the value saved by the first run.
    EXPECT_EQ(p->GetSupport()->ReadStringDef(QStringLiteral("LastKey"), QString()), QStringLiteral("{K-1}"));
}

#include "UpodobaniaTest.moc"
