/*
 * Checks the text form of components, with its \"object name: class\" blocks. Objects are written
 * with ObjectToText, and the tests then pick a block by name, swap its header for another
 * object's, leave children out, or feed in bad text. Names decide which block is read, so most
 * tests set them before writing.
 */
#include "stored/ObjectText.h"
#include "tests/stored/StoredSamples.h"

#include <gtest/gtest.h>

TEST(ObjectTextRoutines, ReadObjectByNameFindsTheBlock)
{
    TXQueryDef a, b;
    a.SetName(QStringLiteral("qA"));
    a.SetTitle(QStringLiteral("first"));
    b.SetName(QStringLiteral("qB"));
    b.SetTitle(QStringLiteral("second"));
    const QString text = ObjectToText(&a) + ObjectToText(&b);

    TXQueryDef target;
    target.SetName(QStringLiteral("qB"));
    // An empty name means the target's own, here qB, so the second block is read.
    ReadObjectByName(text, QString(), &target);
    EXPECT_EQ(target.Title(), QStringLiteral("second"));
    // Reading under another name also renames the target, since the block's name comes along with
    // its properties.
    ReadObjectByName(text, QStringLiteral("qA"), &target);
    EXPECT_EQ(target.Title(), QStringLiteral("first"));
    EXPECT_EQ(target.Name(), QStringLiteral("qA"));

    target.SetTitle(QStringLiteral("mine"));
    ReadObjectByName(text, QStringLiteral("qZ"), &target);
    ReadObjectByName(text, QStringLiteral("q"), &target);   // only whole names count
    EXPECT_EQ(target.Title(), QStringLiteral("mine"));
    EXPECT_EQ(target.Name(), QStringLiteral("qA"));
}

TEST(ObjectTextRoutines, SetObjectHeaderMakesAForeignTextReadable)
{
    TXQueryDef other;
    other.SetName(QStringLiteral("qOther"));
    other.SetTitle(QStringLiteral("from another"));
    const QString saved = ObjectToText(&other);

    TXQueryDef mine;
    mine.SetName(QStringLiteral("qMine"));
    const QString fixed = SetObjectHeader(saved, &mine);
    EXPECT_TRUE(fixed.startsWith(QStringLiteral("object qMine: TXQueryDef\r\n  Title = 'from another'")));
    // Putting the same header on twice changes nothing, and an empty text yields just the header
    // line.
    EXPECT_EQ(SetObjectHeader(fixed, &mine), fixed);
    ReadObjectByName(fixed, QString(), &mine);
    EXPECT_EQ(mine.Title(), QStringLiteral("from another"));
    EXPECT_EQ(mine.Name(), QStringLiteral("qMine"));
    EXPECT_EQ(SetObjectHeader(QString(), &mine), QStringLiteral("object qMine: TXQueryDef"));
}

TEST(ObjectTextRoutines, WithoutChildrenLeavesOwnedComponentsOut)
{
    struct TModule : TComponent {
        using TComponent::TComponent;
        // The writer nests only what is reported here, so owned components have to be passed on
        // for q1 to appear inside dm.
        void GetChildren(const std::function<void(TComponent *)> &proc, TComponent *) const override
        {
            for (int i = 0; i < ComponentCount(); ++i)
                proc(Components(i));
        }
    } module;
    module.SetName(QStringLiteral("dm"));
    (new TXQueryDef(&module))->SetName(QStringLiteral("q1"));
    EXPECT_TRUE(ObjectToText(&module).contains(QStringLiteral("  object q1: TXQueryDef\r\n")));
    EXPECT_FALSE(ObjectToText(&module, true).contains(QStringLiteral("q1")));
}

TEST(ObjectTextRoutines, TextToObjectRaisesOnBadText)
{
    TXQueryDef q;
    q.SetTitle(QStringLiteral("kept"));
    // An unclosed string fails in the parser, while the misspelt property in the next text parses
    // well and fails on assignment. Callers must expect both error types.
    EXPECT_THROW(TextToObject(&q, QStringLiteral("object q: TXQueryDef\r\n  Title = 'x")), EParserError);
    EXPECT_THROW(TextToObject(&q, QStringLiteral("object q: TXQueryDef\r\n  Titel = 'x'\r\nend")), EReadError);
    EXPECT_EQ(q.Title(), QStringLiteral("kept"));
}
