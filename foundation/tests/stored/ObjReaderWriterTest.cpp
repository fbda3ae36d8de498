/*
 * Checks how objects are turned into XML text and read back. Most tests fill a sample object,
 * write it through writeXml, then look at the document or feed it to readXml and compare the
 * result. Reading is expected to be all or nothing for the object's own properties: a bad value
 * raises one error and the object keeps its former state. The exception is collection items, where
 * a broken item ends the list without an error. The last tests cover the comma text used for
 * string lists and randomly damaged documents.
 */
#include "stored/ObjReaderWriter.h"
#include "tests/stored/StoredSamples.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Gives the sample a value for each kind of property under test. Some are picked to strain the
// text form: two spaces in a row, angle brackets, and quotes inside a line of SQL. Secret is set
// so that tests can see it stay out of the document.
void fill(TXQueryDef &q)
{
    q.SetTitle(QStringLiteral("Faktury  sprzedaży <VAT>"));
    q.SetSQL({QStringLiteral("select *"), QStringLiteral("from faktury f"), QStringLiteral("where f.typ = \"S\"")});
    q.SetKind(TXQueryDef::qkCall);
    q.SetFlags(TXQueryDef::qfDistinct | TXQueryDef::qfLocked);
    q.SetRatio(12.5);
    q.SetSince(46000.5);
    q.SetLimit(Variant(1.25));
    q.AddField(QStringLiteral("idn"), QStringLiteral("Klucz"))->SetVisible(false);
    q.AddField(QStringLiteral("nazwa"), QStringLiteral("Nazwa kontrahenta"))->SetWidth(120);
    q.Options()->SetLimit(500);
    q.SetSecret(QStringLiteral("not written"));
}

// Writes with a fresh reader-writer each time, so no options or state pass between calls. Tests
// also use the returned text as a snapshot, comparing an object before and after a read.
QString writeXml(TPersistent *obj)
{
    TObjReaderWriter rw;
    EXPECT_TRUE(rw.WriteObject(obj));
    Variant v;
    rw.GetValue(v);
    return VarToStr(v);
}

// A caller passes its own reader-writer when it must set ReadOptions beforehand or look at Skipped
// afterwards. Otherwise a local one with default options does the work. Errors from ReadObject
// pass through to the test.
void readXml(const QString &xml, TPersistent *obj, TObjReaderWriter *with = nullptr)
{
    TObjReaderWriter own;
    TObjReaderWriter &rw = with ? *with : own;
    rw.SetValue(Variant(xml));
    rw.ReadObject(obj);
}

}   // namespace

TEST(ObjReaderWriter, DocumentHasFormRootClassElementAndCollectionItems)
{
    TXQueryDef q;
    fill(q);
    const QString xml = writeXml(&q);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), QStringLiteral("FORM"));
    const QDomElement obj = root.firstChildElement();
    EXPECT_EQ(obj.tagName(), QStringLiteral("TXQueryDef"));
    QStringList names;
    for (QDomElement e = obj.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names.append(e.tagName());
    // Declaration order, ancestors first; Tag holds its default, Secret is not wanted.
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Title"), QStringLiteral("SQL"), QStringLiteral("Kind"),
                           QStringLiteral("Flags"), QStringLiteral("Ratio"), QStringLiteral("Since"),
                           QStringLiteral("Limit"), QStringLiteral("Fields"), QStringLiteral("Options")}));
    // The two spaces in a row are written as the mark $32, which keeps them from being lost as
    // white space. The round trip test checks that they come back.
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Title")).text(), QStringLiteral("Faktury$32sprzedaży <VAT>"));
    // XML allows a plain > in text, so both spellings from the serializer are accepted, while <
    // has to be escaped.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Title>Faktury$32sprzedaży &lt;VAT></Title>")) ||
                xml.contains(QStringLiteral("<Title>Faktury$32sprzedaży &lt;VAT&gt;</Title>")));
    // The lines become comma text: a line with spaces is quoted, and quotes inside it are doubled,
    // so \"S\" turns into \"\"S\"\" within the outer pair.
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("SQL")).text(),
              QStringLiteral("\"select *\",\"from faktury f\",\"where f.typ = \"\"S\"\"\""));
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Kind")).text(), QStringLiteral("qkCall"));
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Flags")).text(), QStringLiteral("qfDistinct,qfLocked"));
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Ratio")).text(), QStringLiteral("12.5"));
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Since")).text(), QStringLiteral("46000.5"));
    // A variant's text carries a type suffix after the number. The reader has to take it off, as
    // the round trip gets 1.25 back.
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Limit")).text(), QStringLiteral("1.25C"));
    // Items sit one level below the collection's own element, under a name ending in a dot, so an
    // item can't be mixed up with a property of the collection.
    const QDomElement items =
        obj.firstChildElement(QStringLiteral("Fields")).firstChildElement(QStringLiteral("CollectionItems."));
    ASSERT_FALSE(items.isNull());
    const QDomElement first = items.firstChildElement();
    EXPECT_EQ(first.tagName(), QStringLiteral("TXFieldDef"));
    EXPECT_EQ(first.firstChildElement(QStringLiteral("FieldName")).text(), QStringLiteral("idn"));
    EXPECT_EQ(first.firstChildElement(QStringLiteral("Visible")).text(), QStringLiteral("False"));
    EXPECT_TRUE(first.firstChildElement(QStringLiteral("Width")).isNull());   // its default
    EXPECT_EQ(obj.firstChildElement(QStringLiteral("Options")).firstChildElement(QStringLiteral("Limit")).text(),
              QStringLiteral("500"));
}

TEST(ObjReaderWriter, EmptyNestedElementsGoUnlessDirectlyUnderTheObject)
{
    TXQueryDef q;
    q.AddField(QString(), QString());   // an item with every property at its default
    const QString xml = writeXml(&q);
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(xml));
    const QDomElement obj = doc.documentElement().firstChildElement();
    // Options has nothing but defaults here, yet its element stays because it lies directly under
    // the object. Title is a plain property at its default and is left out.
    EXPECT_FALSE(obj.firstChildElement(QStringLiteral("Options")).isNull());
    EXPECT_TRUE(obj.firstChildElement(QStringLiteral("Title")).isNull());
    TXQueryDef back;
    readXml(xml, &back);
    EXPECT_EQ(back.Fields()->Count(), 1);   // the empty item is kept
}

TEST(ObjReaderWriter, WriteThenReadReproducesTheObject)
{
    TXQueryDef q;
    fill(q);
    TXQueryDef back;
    // An item already in the target shows that reading replaces the collection: the count ends at
    // 2, not 3.
    back.AddField(QStringLiteral("old"), QString());
    // Secret is not in the document, so the target's own value has to survive the read.
    back.SetSecret(QStringLiteral("mine"));
    readXml(writeXml(&q), &back);
    EXPECT_EQ(back.Title(), q.Title());
    EXPECT_EQ(back.SQL(), q.SQL());
    EXPECT_EQ(back.Kind(), TXQueryDef::qkCall);
    EXPECT_EQ(back.Flags(), q.Flags());
    EXPECT_EQ(back.Ratio(), 12.5);
    EXPECT_EQ(back.Since(), 46000.5);
    EXPECT_EQ(back.Limit().ToDouble(), 1.25);
    ASSERT_EQ(back.Fields()->Count(), 2);
    EXPECT_EQ(back.Fields()->ItemAs<TXFieldDef>(0)->FieldName(), QStringLiteral("idn"));
    EXPECT_FALSE(back.Fields()->ItemAs<TXFieldDef>(0)->Visible());
    EXPECT_EQ(back.Fields()->ItemAs<TXFieldDef>(1)->Caption(), QStringLiteral("Nazwa kontrahenta"));
    EXPECT_EQ(back.Fields()->ItemAs<TXFieldDef>(1)->Width(), 120);
    EXPECT_EQ(back.Options()->Limit(), 500);
    EXPECT_EQ(back.Secret(), QStringLiteral("mine"));
    // Writing both objects again also compares the properties not checked one by one above.
    EXPECT_EQ(writeXml(&back), writeXml(&q));
}

TEST(ObjReaderWriter, UnknownAndEmptyElementsChangeNothing)
{
    TXQueryDef q;
    q.SetTitle(QStringLiteral("keep"));
    q.SetRatio(2);
    // An unknown name is passed over and an empty element counts as no value, so Ratio stays 2 and
    // does not become 0. Kind comes last to show that reading went on past them.
    readXml(QStringLiteral("<FORM><TXQueryDef><Nope>1</Nope><Title/><Ratio></Ratio><Kind>qkOther</Kind>"
                           "</TXQueryDef></FORM>"),
            &q);
    EXPECT_EQ(q.Title(), QStringLiteral("keep"));
    EXPECT_EQ(q.Ratio(), 2.0);
    EXPECT_EQ(q.Kind(), TXQueryDef::qkOther);
    // A document for another class, or no value at all, reads nothing.
    readXml(QStringLiteral("<FORM><TOther><Title>x</Title></TOther></FORM>"), &q);
    readXml(QString(), &q);
    EXPECT_EQ(q.Title(), QStringLiteral("keep"));
}

TEST(ObjReaderWriter, BadDocumentsRaiseAndLeaveTheObjectAsItWas)
{
    // Several cases put a good Title before the bad value, so a reader that assigned as it went
    // would leave \"x\" behind. The last number, 99999999999, is too large for a 32-bit integer
    // and sits in a nested object, which must be protected too.
    const char *cases[] = {
        "<FORM><TXQueryDef><Title>x</Title>",   // truncated
        "not xml at all",
        "<FORM><TXQueryDef><Title>x</Title><Kind>qkNone</Kind></TXQueryDef></FORM>",
        "<FORM><TXQueryDef><Title>x</Title><Ratio>abc</Ratio></TXQueryDef></FORM>",
        "<FORM><TXQueryDef><Title>x</Title><Flags>qfDistinct,qfNone</Flags></TXQueryDef></FORM>",
        "<FORM><TXQueryDef><Options><Limit>99999999999</Limit></Options></TXQueryDef></FORM>",
    };
    for (const char *c : cases) {
        TXQueryDef q;
        fill(q);
        const QString before = writeXml(&q);
        try {
            readXml(QString::fromUtf8(c), &q);
            ADD_FAILURE() << c;
        } catch (const EObjectReaderWriterError &e) {
            // The same message is expected for broken XML and for a bad value, so callers can't
            // tell the two apart by it.
            EXPECT_EQ(e.Message(), QStringLiteral("Błąd zapisu do obiektu.")) << c;
        }
        // The comparison covers the written form of the whole object, nested options and fields
        // included.
        EXPECT_EQ(writeXml(&q), before) << c;
    }
}

TEST(ObjReaderWriter, ABrokenItemEndsTheItems)
{
    TXQueryDef q;
    readXml(QStringLiteral("<FORM><TXQueryDef><Fields><CollectionItems.>"
                           "<TXFieldDef><FieldName>a</FieldName></TXFieldDef>"
                           "<TXFieldDef><Width>wide</Width></TXFieldDef>"
                           "<TXFieldDef><FieldName>c</FieldName></TXFieldDef>"
                           "</CollectionItems.></Fields><Title>t</Title></TXQueryDef></FORM>"),
            &q);
    // The second item's width is not a number, so that item and the good one after it are dropped
    // and only \"a\" remains. No error is raised, and Title, which follows the collection, is
    // still read.
    ASSERT_EQ(q.Fields()->Count(), 1);
    EXPECT_EQ(q.Fields()->ItemAs<TXFieldDef>(0)->FieldName(), QStringLiteral("a"));
    EXPECT_EQ(q.Title(), QStringLiteral("t"));
}

TEST(ObjReaderWriter, ProfileReadsSkipStatementProperties)
{
    TXQueryDef source;
    fill(source);
    TXQueryDef q;
    q.SetSQL({QStringLiteral("select 1")});
    TObjReaderWriter rw;
    // With this option the reader passes over properties that are marked as not coming from a
    // profile, and notes their paths in Skipped.
    rw.ReadOptions.RespectNotFromProfile = true;
    readXml(writeXml(&source), &q, &rw);
    EXPECT_EQ(q.SQL(), QStringList{QStringLiteral("select 1")});
    EXPECT_EQ(q.Title(), source.Title());
    ASSERT_EQ(q.Fields()->Count(), 2);
    // The items themselves are still created from the document; only FieldName keeps its default,
    // while Width is taken over.
    EXPECT_EQ(q.Fields()->ItemAs<TXFieldDef>(1)->FieldName(), QString());
    EXPECT_EQ(q.Fields()->ItemAs<TXFieldDef>(1)->Width(), 120);
    // Paths carry the item's index from 0, and stand in the order in which the document was read.
    EXPECT_EQ(rw.Skipped,
              (QStringList{QStringLiteral("SQL"), QStringLiteral("Fields[0].FieldName"),
                           QStringLiteral("Fields[1].FieldName")}));
}

TEST(ObjReaderWriter, StoredPersistGoesThroughTheGlobalReaderWriter)
{
    TXQueryDef q;
    fill(q);
    QString text;
    q.GetStoredText(text);
    EXPECT_TRUE(text.contains(QStringLiteral("<FORM>")));
    // The object is told before and after the work, and the calls are recorded in order.
    EXPECT_EQ(q.calls, (QStringList{QStringLiteral("write+"), QStringLiteral("write-")}));
    TXQueryDef back;
    back.SetStoredText(text);
    EXPECT_EQ(back.calls, (QStringList{QStringLiteral("read+"), QStringLiteral("read-")}));
    EXPECT_EQ(back.Title(), q.Title());
    back.calls.clear();
    // The closing call is expected even when the read raises, so an object may rely on the pair to
    // undo what it did in the first call.
    EXPECT_THROW(back.SetStoredText(QStringLiteral("<FORM>")), EObjectReaderWriterError);
    EXPECT_EQ(back.calls, (QStringList{QStringLiteral("read+"), QStringLiteral("read-")}));
    EXPECT_FALSE(ObjectReaderWriter()->WritePersist(nullptr));
    EXPECT_FALSE(ObjectReaderWriter()->ReadPersist(nullptr));
}

TEST(ObjReaderWriter, CommaText)
{
    const QStringList lists[] = {
        {},
        {QStringLiteral("a"), QStringLiteral("b")},
        {QStringLiteral("a b"), QStringLiteral("c,d"), QStringLiteral("e\"f"), QString(), QStringLiteral("g")},
        {QStringLiteral("ż ó")},
    };
    // The round trip must hold for the empty list and for an empty string between other items,
    // which is easily lost in splitting.
    for (const QStringList &l : lists)
        EXPECT_EQ(CommaTextToStrings(StringsToCommaText(l)), l) << StringsToCommaText(l).toStdString();
    EXPECT_EQ(StringsToCommaText({QStringLiteral("a b"), QStringLiteral("c")}), QStringLiteral("\"a b\",c"));
    // Outside quotes a space separates items just as a comma does, so \"a b,c\" gives three. This
    // is why items with spaces are quoted on writing.
    EXPECT_EQ(CommaTextToStrings(QStringLiteral("a b,c")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
}

// Damaged documents end in success or in the reader's error, and a failed
// read leaves the object as it was.
TEST(ObjReaderWriter, FuzzedDocumentsNeverCrash)
{
    TXQueryDef source;
    fill(source);
    const QString seed = writeXml(&source);
    const QString alphabet = QStringLiteral("<>/=\"' $32abcqfkFORMTXQueryDef0123456789.,\n");
    // The fixed seed gives the same damaged documents on each run, so a failure can be repeated.
    std::mt19937 rng(1213);
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        QString text = seed;
        // One to three edits are made per round. The loop stops once the text is empty, because
        // the next line takes a remainder by its size.
        for (int e = 0, edits = 1 + int(rng() % 3); e < edits && !text.isEmpty(); ++e) {
            const int at = int(rng() % text.size());
            switch (rng() % 3) {
            case 0: text.truncate(at); break;
            case 1: text.remove(at, 1 + int(rng() % 6)); break;
            default: text[at] = alphabet.at(int(rng() % alphabet.size())); break;
            }
        }
        TXQueryDef target;
        // The title differs from the one in the seed document, so a half-done read would show in
        // the comparison.
        target.SetTitle(QStringLiteral("before"));
        const QString before = writeXml(&target);
        try {
            readXml(text, &target);
        } catch (const EObjectReaderWriterError &) {
            ++failures;
            EXPECT_EQ(writeXml(&target), before);
        }
    }
    // Proves that the rounds reached the error path at all; otherwise the check in the handler
    // might never have run.
    EXPECT_GT(failures, 0);
}
