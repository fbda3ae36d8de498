/*
 * Exercises stored components by writing their listed properties to a settings text and reading
 * that text into a second object of the same name. Two sample components supply the properties,
 * and a fake profile stands in for the store when settings are exchanged. Further tests cover
 * object blocks in a container, a whole object kept in one text, and the mapping of field types to
 * variant types. Lines of a settings text carry the component name as a prefix, so writer and
 * reader share a name in these tests.
 */
#include "stored/FieldTypeToVarType.h"
#include "stored/ObjectText.h"
#include "stored/PersistStoreComponent.h"
#include "stored/StoredComponent.h"
#include "stored/StoredContainer.h"
#include "tests/stored/StoredSamples.h"
#include "support/NullProfile.h"

#include "core/Currency.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stored component that keeps a few of its own properties in its settings.
class TGridSettings : public TStoredComponent {
    Q_OBJECT
    Q_PROPERTY(int RowHeight READ RowHeight WRITE SetRowHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString SQL READ SQL WRITE SetSQL)
    Q_PROPERTY(TCollection *Columns READ Columns)
    Q_PROPERTY(QStringList Order READ Order WRITE SetOrder)
    Q_CLASSINFO("NotFromProfile", "SQL")
public:
    // The collection is created with this component passed to it, but the component keeps the
    // pointer and deletes it itself in the destructor.
    explicit TGridSettings(TComponent *owner = nullptr)
        : TStoredComponent(owner),
          m_columns(TCollection::Of<TXFieldDef>(this))
    {}
    ~TGridSettings() override { delete m_columns; }
    int RowHeight() const { return m_rowHeight; }
    void SetRowHeight(int v) { m_rowHeight = v; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &v) { m_caption = v; }
    QString SQL() const { return m_sql; }
    void SetSQL(const QString &v) { m_sql = v; }
    TCollection *Columns() const { return m_columns; }
    QStringList Order() const { return m_order; }
    void SetOrder(const QStringList &v) { m_order = v; }

    // The base class collects first, then these names are appended. The order matters to the
    // tests: RowHeight comes first in the list and is expected as the first line after the section
    // header.
    void CollectStoredProps() override
    {
        TStoredComponent::CollectStoredProps();
        for (const char *p : {"RowHeight", "Caption", "SQL", "Columns", "Order"})
            PropertyStore()->AddStoredProp(QString::fromLatin1(p));
    }

    QString custom;
    // The prefix is added on reading but not removed on writing, so a test can tell which
    // direction a text took. With custom equal to "abc" this returns "custom:abc", while
    // SetCustomText("abc") keeps just "abc".
    QString GetCustomText() override { return QStringLiteral("custom:") + custom; }
    void SetCustomText(const QString &text) override { custom = text; }

private:
    int m_rowHeight = 18;
    QString m_caption;
    QString m_sql;
    TCollection *m_columns;
    QStringList m_order;
};

// A profile held in memory with two stages: SetText fills value, and Save copies value to stored.
// ReadText and IsEmpty look at stored, so a text that was set but not saved is still invisible to
// them.
class TFakeProfile : public TNullProfile {
public:
    QString value;   // framed as the store frames it
    int saves = 0;
    void Save() override
    {
        ++saves;
        stored = value;
    }
    // Cuts out the text between the frame marks. For ">/abc/<" a is 0, from is 2 and b is 5, so
    // mid(2, 3) gives "abc". Without an opening mark reading starts at 0, and without a closing
    // mark the length -1 takes everything to the end.
    void ReadText(QString &text) override
    {
        const qsizetype a = stored.indexOf(QStringLiteral(">/"));
        const qsizetype from = a < 0 ? 0 : a + 2;
        const qsizetype b = stored.indexOf(QStringLiteral("/<"), from);
        text = stored.mid(from, b < 0 ? -1 : b - from);
    }
    void SetText(const QString &text) override { value = QStringLiteral(">/") + text + QStringLiteral("/<"); }
    bool IsEmpty() override { return stored.isEmpty(); }
    QString stored;
};

// A stored component with a number, date-time, currency and variant setting.
class TNumberSettings : public TStoredComponent {
    Q_OBJECT
    Q_PROPERTY(qint64 Big READ Big WRITE SetBig)
    Q_PROPERTY(double Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(double Since READ Since WRITE SetSince)
    Q_PROPERTY(Currency Price READ Price WRITE SetPrice)
    Q_PROPERTY(Variant Limit READ Limit WRITE SetLimit)
    Q_CLASSINFO("Type.Since", "TDateTime")
public:
    qint64 Big() const { return m_big; }
    void SetBig(qint64 v) { m_big = v; }
    double Ratio() const { return m_ratio; }
    void SetRatio(double v) { m_ratio = v; }
    // Declared as a plain double; the class info "Type.Since" is what marks it as a date-time. Its
    // settings text is still the day number, such as 45000.25.
    double Since() const { return m_since; }
    void SetSince(double v) { m_since = v; }
    Currency Price() const { return m_price; }
    void SetPrice(Currency v) { m_price = v; }
    Variant Limit() const { return m_limit; }
    void SetLimit(const Variant &v) { m_limit = v; }

    // The names are listed in the order in which the number test expects their lines, so
    // reordering them changes the expected text.
    void CollectStoredProps() override
    {
        TStoredComponent::CollectStoredProps();
        for (const char *p : {"Big", "Ratio", "Since", "Price", "Limit"})
            PropertyStore()->AddStoredProp(QString::fromLatin1(p));
    }

private:
    qint64 m_big = 0;
    double m_ratio = 0;
    double m_since = 0;
    Currency m_price;
    Variant m_limit;
};

}   // namespace

TEST(StoredComponent, NewComponentHasTheDefaultIdentity)
{
    TStoredComponent c;
    EXPECT_EQ(c.Stored_Name(), QStringLiteral("<domyślny>"));
    EXPECT_EQ(c.ProfileKey(), QStringLiteral("{0}"));
    EXPECT_EQ(c.Stored_Type(), 3000);
    EXPECT_EQ(c.Stored_Version(), QStringLiteral("6.0"));
    // Clearing the version does not leave it blank: the getter answers "6.0" again.
    c.SetStored_Version(QString());
    EXPECT_EQ(c.GetStored_Version(), QStringLiteral("6.0"));
    EXPECT_TRUE(c.GetSupportLastUsed());
    EXPECT_FALSE(c.StoreAsText);
    EXPECT_FALSE(c.StoreCustomText);
    EXPECT_FALSE(c.KeepInitialProps);
    EXPECT_TRUE(c.InitialProps.isEmpty());
}

TEST(StoredComponent, SettingsTextOfListedPropertiesReadsBack)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    g.SetRowHeight(24);
    // The line break, the quotes and the trailing space are each something a line-based text could
    // lose or misread, so the caption has to come back exactly.
    g.SetCaption(QStringLiteral("Kontrahenci\r\n'główni' "));
    g.SetOrder({QStringLiteral("nazwa"), QStringLiteral("a b")});
    static_cast<TXFieldDef *>(g.Columns()->Add())->SetCaption(QStringLiteral("Nazwa"));
    // The second column gets a width and no caption, so the two items differ and a swapped or
    // merged read would show.
    static_cast<TXFieldDef *>(g.Columns()->Add())->SetWidth(80);
    const QString text = g.GetStoredProps();
    EXPECT_TRUE(text.startsWith(QStringLiteral("[StoredSection]\r\ngrid.RowHeight=24\r\n")));

    TGridSettings back;
    back.SetName(QStringLiteral("grid"));
    back.SetStoredProps(text);
    EXPECT_EQ(back.RowHeight(), 24);
    EXPECT_EQ(back.Caption(), g.Caption());
    EXPECT_EQ(back.Order(), g.Order());
    ASSERT_EQ(back.Columns()->Count(), 2);
    EXPECT_EQ(back.Columns()->ItemAs<TXFieldDef>(0)->Caption(), QStringLiteral("Nazwa"));
    EXPECT_EQ(back.Columns()->ItemAs<TXFieldDef>(1)->Width(), 80);
    // Writing the restored object again must give the identical text, which also covers whatever
    // the single checks above leave out.
    EXPECT_EQ(back.GetStoredProps(), text);
}

TEST(StoredComponent, NumbersCurrencyAndVariantsKeepDotDecimalTexts)
{
    TNumberSettings n;
    n.SetName(QStringLiteral("num"));
    // This is 2^53 + 1, which a double cannot hold. A conversion through floating point anywhere
    // on the way would turn it into 9007199254740992.
    n.SetBig(9007199254740993);
    n.SetRatio(-1.5);
    n.SetSince(45000.25);
    n.SetPrice(Currency::FromDouble(12.3456));
    n.SetLimit(Variant(2.5));
    const QString text = n.GetStoredProps();
    // The variant's text carries a suffix, "2.5C", unlike the plain double Ratio. The read below
    // must give a variant of type varDouble again, not a string.
    EXPECT_EQ(text,
              QStringLiteral("[StoredSection]\r\nnum.Big=9007199254740993\r\nnum.Ratio=-1.5\r\n"
                             "num.Since=45000.25\r\nnum.Price=12.3456\r\nnum.Limit=2.5C\r\n"));

    TNumberSettings back;
    back.SetName(QStringLiteral("num"));
    back.SetStoredProps(text);
    EXPECT_EQ(back.Big(), 9007199254740993);
    EXPECT_EQ(back.Ratio(), -1.5);
    EXPECT_EQ(back.Since(), 45000.25);
    EXPECT_EQ(back.Price().ToDouble(), 12.3456);
    EXPECT_EQ(back.Limit().Type(), varDouble);
    EXPECT_EQ(back.Limit().ToDouble(), 2.5);
}

TEST(StoredComponent, ProfileTextsNeverSetStatementsOrFieldNames)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    g.SetSQL(QStringLiteral("select * from kontrah"));
    auto *col = static_cast<TXFieldDef *>(g.Columns()->Add());
    col->SetFieldName(QStringLiteral("nazwa"));
    col->SetCaption(QStringLiteral("Nazwa"));
    QString text = g.GetStoredProps();
    // The settings text is altered between writing and reading, so the reader meets a statement
    // and a field name that differ from those of the writer.
    text.replace(QStringLiteral("select * from kontrah"), QStringLiteral("delete from kontrah"));
    text.replace(QStringLiteral("FieldName=nazwa"), QStringLiteral("FieldName=haslo"));

    TGridSettings back;
    back.SetName(QStringLiteral("grid"));
    back.SetSQL(QStringLiteral("select 1"));
    back.SetStoredProps(text);
    EXPECT_EQ(back.SQL(), QStringLiteral("select 1"));
    ASSERT_EQ(back.Columns()->Count(), 1);
    // The column itself is created by the read, so there is no earlier field name to keep and the
    // name stays empty. Its caption is accepted as usual.
    EXPECT_EQ(back.Columns()->ItemAs<TXFieldDef>(0)->FieldName(), QString());
    EXPECT_EQ(back.Columns()->ItemAs<TXFieldDef>(0)->Caption(), QStringLiteral("Nazwa"));
    // Refused properties are reported in the order met. A property of the component is listed with
    // the component's name, one of a collection item with the item's position, here Item0.
    EXPECT_EQ(back.PropertyStore()->Skipped,
              (QStringList{QStringLiteral("grid.SQL"), QStringLiteral("Item0.FieldName")}));
}

TEST(StoredComponent, BadValuesKeepTheirProperties)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    g.SetCaption(QStringLiteral("keep"));
    // One value is no number and the other is a string without its closing quote. Both properties
    // must keep what they had: 18 from the member's initial value and "keep" from the setter.
    g.SetStoredProps(QStringLiteral("[StoredSection]\r\ngrid.RowHeight=abc\r\ngrid.Caption='unterminated\r\n"));
    EXPECT_EQ(g.RowHeight(), 18);
    EXPECT_EQ(g.Caption(), QStringLiteral("keep"));
    // A text without any section header changes nothing and raises no exception.
    g.SetStoredProps(QStringLiteral("garbage without sections"));
    EXPECT_EQ(g.RowHeight(), 18);
}

TEST(StoredComponent, HugeCountsInASettingsTextAreRefused)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    g.SetOrder({QStringLiteral("kept")});
    // Lists and collections have sections of their own with a Count line. A count of two billion
    // without any items must be turned down before anything is cleared or allocated, so Order
    // keeps its one entry and Columns stays empty.
    g.SetStoredProps(QStringLiteral("[StoredSection]\r\n[StoredSection.grid.Order]\r\nCount=2000000000\r\n"
                                    "[StoredSection.grid.Columns]\r\nCount=2000000000\r\n"));
    EXPECT_EQ(g.Order(), QStringList{QStringLiteral("kept")});
    EXPECT_EQ(g.Columns()->Count(), 0);
}

TEST(StoredComponent, CustomTextWinsOverPlainText)
{
    TGridSettings g;
    g.StoreAsText = true;
    g.PropsText = QStringLiteral("plain");
    EXPECT_EQ(g.GetStoredProps(), QStringLiteral("plain"));
    // With both switches on the custom text takes precedence in both directions. The set below
    // therefore reaches SetCustomText and leaves PropsText at "plain".
    g.StoreCustomText = true;
    EXPECT_EQ(g.GetStoredProps(), QStringLiteral("custom:"));
    g.SetStoredProps(QStringLiteral("abc"));
    EXPECT_EQ(g.custom, QStringLiteral("abc"));
    EXPECT_EQ(g.PropsText, QStringLiteral("plain"));
}

TEST(StoredComponent, InitialSettingsAreTakenOnceAndRestored)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    // The counters show that both events stay silent while there is nothing to restore, and that
    // each fires exactly once for the real restore.
    int restored = 0, editor = 0;
    g.OnAfterRestoreInitialProps = [&](QObject *) { ++restored; };
    g.OnBeforeEditorProps = [&](QObject *) { ++editor; };
    g.RestoreInitialProps();   // nothing kept: nothing happens
    EXPECT_EQ(restored + editor, 0);

    g.KeepInitialProps = true;
    g.SetRowHeight(20);
    TGridSettings other;
    other.SetName(QStringLiteral("grid"));
    other.SetRowHeight(30);
    // The first set is the moment the initial settings are captured, with RowHeight still 20. The
    // second set must not capture again, otherwise the restore would give 30. The height thus runs
    // 20, 30, 40 and back to 20.
    g.SetStoredProps(other.GetStoredProps());
    other.SetRowHeight(40);
    g.SetStoredProps(other.GetStoredProps());
    EXPECT_EQ(g.RowHeight(), 40);
    g.RestoreInitialProps();
    EXPECT_EQ(g.RowHeight(), 20);
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(editor, 1);
}

TEST(StoredComponent, EventsAndWishes)
{
    TStoredComponent c;
    QStringList order;
    c.OnBeforeGetProps = [&](QObject *) { order << QStringLiteral("before-get"); };
    c.OnAfterSetProps = [&](QObject *) { order << QStringLiteral("after-set"); };
    c.GetStoredProps();
    c.SetStoredProps(QString());
    EXPECT_EQ(order, (QStringList{QStringLiteral("before-get"), QStringLiteral("after-set")}));
    // Without a handler the answer is no. A handler says yes by setting accept, which it receives
    // by reference, and for a choice it passes the key back in the same way.
    EXPECT_FALSE(c.WantEditProfile());
    c.OnWantEditProfile = [](QObject *, bool &accept) { accept = true; };
    EXPECT_TRUE(c.WantEditProfile());
    c.OnWantChoiceProfile = [](QObject *, QString &key, bool &accept) {
        key = QStringLiteral("{K}");
        accept = true;
    };
    QString key;
    EXPECT_TRUE(c.WantChoiceProfile(key));
    EXPECT_EQ(key, QStringLiteral("{K}"));
}

TEST(StoredComponent, StreamsAndFilesCarryTheSettings)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    g.SetCaption(QStringLiteral("Zażółć"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    g.SaveToStream(buffer);
    // The stream holds one byte per letter: ż is BF, ó is F3, ł is B3 and ć is E6. Text in UTF-8
    // would not contain this sequence.
    EXPECT_TRUE(buffer.data().contains("Za\xBF\xF3\xB3\xE6"));   // Windows-1250
    // Saving leaves the buffer positioned at its end, so without the rewind the load would find
    // nothing to read.
    buffer.seek(0);
    TGridSettings back;
    back.SetName(QStringLiteral("grid"));
    back.LoadFromStream(buffer);
    EXPECT_EQ(back.Caption(), QStringLiteral("Zażółć"));

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grid.sqb"));
    g.SaveToFile(file);
    TGridSettings fromFile;
    fromFile.SetName(QStringLiteral("grid"));
    fromFile.LoadFromFile(file);
    EXPECT_EQ(fromFile.Caption(), QStringLiteral("Zażółć"));
    // A missing file and a folder that does not exist are told apart by exception type: opening
    // fails with EFOpenError, creating with EFCreateError.
    EXPECT_THROW(fromFile.LoadFromFile(dir.filePath(QStringLiteral("none.sqb"))), EFOpenError);
    EXPECT_THROW(g.SaveToFile(dir.filePath(QStringLiteral("no/such/dir/x.sqb"))), EFCreateError);
}

TEST(StoredComponent, ExchangeWithStoreFillsAnEmptyProfileOrReadsIt)
{
    TGridSettings g;
    g.SetName(QStringLiteral("grid"));
    g.SetRowHeight(21);
    TFakeProfile store;
    // The profile is still empty, so the exchange writes the component's settings and saves them.
    // For the second component the profile is filled, so the same call reads instead: the height
    // becomes 21 and the save count stays 1.
    g.ExchangeWithStore(&store);
    EXPECT_EQ(store.saves, 1);
    EXPECT_TRUE(store.stored.startsWith(QStringLiteral(">/[StoredSection]")));

    TGridSettings other;
    other.SetName(QStringLiteral("grid"));
    other.ExchangeWithStore(&store);
    EXPECT_EQ(other.RowHeight(), 21);
    EXPECT_EQ(store.saves, 1);
    other.SetRowHeight(33);
    other.PutToStore(&store);
    // This looks at value, the text handed over by SetText, and not at stored, so it makes no
    // statement about whether a save followed.
    EXPECT_TRUE(store.value.contains(QStringLiteral("grid.RowHeight=33")));
}

TEST(StoredContainer, AddOrReplaceKeepsOneBlockPerComponent)
{
    TStoredContainer container;
    TXQueryDef grid, grid2;
    grid.SetName(QStringLiteral("Grid"));
    grid2.SetName(QStringLiteral("Grid2"));
    grid.SetTitle(QStringLiteral("one"));
    grid2.SetTitle(QStringLiteral("other"));
    // Grid2 goes in first on purpose. A search for the block of Grid that compared only the
    // beginning of the name would hit Grid2 and overwrite it.
    container.AddOrReplaceObject(&grid2);
    container.AddOrReplaceObject(&grid);
    grid.SetTitle(QStringLiteral("two"));
    container.AddOrReplaceObject(&grid);
    EXPECT_EQ(container.ContainerText.count(QStringLiteral("object Grid:")), 1);
    EXPECT_EQ(container.ContainerText.count(QStringLiteral("object Grid2:")), 1);   // a longer name is another block
    EXPECT_EQ(container.LastObjectText, ObjectToText(&grid, true));

    TXQueryDef readBack, readOther;
    readBack.SetName(QStringLiteral("Grid"));
    readOther.SetName(QStringLiteral("Grid2"));
    // With an empty name the block is looked up by the component's own name, so the same call
    // finds a different block for each object.
    EXPECT_TRUE(container.LoadObject(QString(), &readBack));
    EXPECT_TRUE(container.LoadObject(QString(), &readOther));
    EXPECT_EQ(readBack.Title(), QStringLiteral("two"));
    EXPECT_EQ(readOther.Title(), QStringLiteral("other"));

    // Unlike AddOrReplaceObject, StoreObject discards the other blocks: afterwards the container
    // text is exactly the text of grid2.
    container.StoreObject(&grid2);
    EXPECT_EQ(container.ContainerText, ObjectToText(&grid2, true));
    EXPECT_EQ(container.GetStoredProps(), container.ContainerText);
}

TEST(StoredContainer, LoadObjectSwallowsErrorsAndSkipsStatements)
{
    TStoredContainer container;
    // The title's string is never closed. The load must answer false instead of letting the parse
    // error out, and leave the title as it was.
    container.SetStoredProps(QStringLiteral("object q: TXQueryDef\r\n  Title = 'x\r\nend"));
    TXQueryDef q;
    q.SetName(QStringLiteral("q"));
    q.SetTitle(QStringLiteral("kept"));
    EXPECT_FALSE(container.LoadObject(QString(), &q));
    EXPECT_EQ(q.Title(), QStringLiteral("kept"));
    EXPECT_FALSE(container.LoadObject(QStringLiteral("missing"), &q));

    container.SetStoredProps(QStringLiteral("object q: TXQueryDef\r\n  Title = 'new'\r\n"
                                            "  SQL.Strings = (\r\n    'drop table osoby')\r\nend"));
    q.SetSQL({QStringLiteral("select 1")});
    EXPECT_TRUE(container.LoadObject(QString(), &q));
    EXPECT_EQ(q.Title(), QStringLiteral("new"));
    EXPECT_EQ(q.SQL(), QStringList{QStringLiteral("select 1")});
    // SQL is marked NotFromProfile in TXQueryDef, so its value is passed over and listed here
    // while the title from the same block is still taken. The load as a whole counts as
    // successful.
    EXPECT_EQ(container.Skipped, QStringList{QStringLiteral("SQL")});
}

TEST(PersistStoreComponent, WholeObjectInOneText)
{
    TXOptions options;
    options.SetLimit(250);
    TPersistStoreComponent keeper;
    keeper.SetSomeObject(&options);
    keeper.SaveObjectText();
    // The kept object's property is written under a dotted path, as if it belonged to the
    // component itself. A component without an object produces an empty text.
    EXPECT_TRUE(keeper.ObjectText.contains(QStringLiteral("  SomeObject.Limit = 250\r\n")));
    TXOptions other;
    TPersistStoreComponent reader;
    reader.SetSomeObject(&other);
    reader.ObjectText = keeper.ObjectText;
    reader.LoadObjectText();
    EXPECT_EQ(other.Limit(), 250);
    TPersistStoreComponent empty;
    empty.SaveObjectText();
    EXPECT_TRUE(empty.ObjectText.isEmpty());
}

TEST(StoredComponent, FieldTypeToVarType)
{
    // Not every type has the obvious partner: a word becomes varInteger because 65535 does not fit
    // a signed 16-bit value, and booleans and large integers become strings.
    const std::pair<TFieldType, VarType> cases[] = {
        {ftSmallint, varSmallint}, {ftInteger, varInteger}, {ftWord, varInteger},   {ftFloat, varDouble},
        {ftCurrency, varCurrency}, {ftDate, varDate},       {ftTime, varDate},      {ftDateTime, varDate},
        {ftTimeStamp, varDate},    {ftString, varString},   {ftBoolean, varString}, {ftLargeint, varString},
    };
    for (const auto &[field, var] : cases)
        EXPECT_EQ(FieldTypeToVarType(field), var) << int(field);
}

#include "StoredComponentTest.moc"
