/*
 * Drives TFGridList frames and the TEGridListLayout dialog and checks what a user would notice:
 * indicators, check marks, footer sums, command targets, drops and layout colours. In the data
 * tests a Goods object supplies rows and a shell, BindShell ties a frame to that shell, and
 * command codes, actions or Qt events then act on the frame before the data set or grid is read
 * back. Counting classes take the place of the report and mail services for the scope of one test.
 * The report's record is static and outlives a test, so it is cleared and reset by hand. Goods is
 * declared before its frame, so the frame is destroyed first.
 */
#include "bases/ActionTargeter.h"
#include "bases/JAction.h"
#include "controls/CheckBoxBitmaps.h"
#include "controls/ClipboardRows.h"
#include "grids/DBReportService.h"
#include "grids/SendMailService.h"
#include "grids/GridListDropTarget.h"
#include "grids/E_GridListLayout.h"
#include "grids/FR_Aggregates.h"
#include "grids/F_GridList.h"
#include "records/FRecord.h"

#include "core/FormatFloat.h"
#include "db/AggregateField.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "shells/ClientDataSetBrowseShell.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QDir>
#include <QImage>
#include "support/Picture.h"

#include <gtest/gtest.h>

namespace {

// The window class a frame of the goods register stands in.
class TFDBCTowary : public QWidget {
    Q_OBJECT
};

// Holds the goods rows and the shell that describes them to a frame. The shell is declared after
// the data set it points to, so it is destroyed before it. Prices are 2.5 times the row number:
// six rows cost 2.5, 5, 7.5, 10, 12.5 and 15, together 52.5, which the footer test relies on.
// Passing 0 gives an open data set without rows.
struct Goods {
    TClientDataSet ds;
    TClientDataSetBrowseShell shell;
    explicit Goods(int rows = 6)
    {
        ds.FieldDefs().Add(QStringLiteral("idn"), ftInteger);
        ds.FieldDefs().Add(QStringLiteral("nazwa"), ftString, 30);
        ds.FieldDefs().Add(QStringLiteral("cena"), ftFloat);
        ds.FieldDefs().Add(QStringLiteral("checked"), ftInteger);
        // Field objects are made from the four definitions while the data set is still closed; the
        // aggregate below is no stored column, so it has no definition and is built by hand.
        for (int i = 0; i < ds.FieldDefs().Count(); ++i)
            ds.FieldDefs()[i].CreateField(&ds);
        auto *sum = new TAggregateField;
        sum->SetFieldName(QStringLiteral("SumCena"));
        sum->SetExpression(QStringLiteral("Sum(cena)"));
        sum->SetDisplayFormat(QStringLiteral("###,##0.00"));
        sum->SetActive(true);
        sum->SetDataSet(&ds);
        ds.CreateDataSet();
        for (int i = 1; i <= rows; ++i)
            ds.AppendRecord({i, QStringLiteral("Towar nr %1 – śruba ocynkowana").arg(i), i * 2.5, 0});
        ds.First();
        shell.SetDataSet(&ds);
        shell.KeyFieldName = QStringLiteral("idn");
        shell.CheckFieldName = QStringLiteral("checked");
        // The link pairs the summed column with its aggregate field by name, so both halves must
        // match the names given above or the footer has nothing to show under cena.
        shell.AggLinks() << QStringLiteral("cena;SumCena");
    }
};

// Answers report requests without printing and notes the mode of each call. PrintGrid returns
// Made, so a test can play a cancelled report; PrintDataSet succeeds whatever Made holds.
class CountingReport : public IDBReportService {
public:
    bool PrintGrid(const QString &, TGridList *, TPresentMode mode, const QString &, QWidget *, const QString &,
                   const QString &) override
    {
        Modes.push_back(mode);
        return Made;
    }
    bool PrintDataSet(const QString &, TDataSet *, TPresentMode mode, const QString &, QWidget *, const QString &,
                      const QString &) override
    {
        Modes.push_back(mode);
        return true;
    }
    // Shared by every instance, so a test can read it without keeping a pointer to the installed
    // service, but must clear it before counting.
    static inline std::vector<TPresentMode> Modes;
    // What the report answers: false as when its settings are cancelled.
    static inline bool Made = true;
};

// Counts sends and returns an empty string from Send. Sent belongs to the instance, so the test
// has to keep its own pointer to the object it installs.
class CountingMail : public ISendMailService {
public:
    TSendMailParams &Params() override { return m_params; }
    QString Send() override
    {
        ++Sent;
        return QString();
    }
    int Sent = 0;

private:
    TSendMailParams m_params;
};

TEST(GridListFrame, StoresItsPresentationUnderTheOwnersClass)
{
    TFDBCTowary window;
    // The window is the frame's Qt parent and deletes it, so the frame needs no delete of its own.
    auto *frame = new TFGridList(&window);
    frame->SetStoreKey(QStringLiteral("Towary"), 0, true);
    // The container's id joins the window's class and the frame's class with an underscore, while
    // the layout's id is the bare key. With no window around it, the frame below is left with its
    // own class name alone.
    EXPECT_EQ(frame->StoredContainer->Stored_IdStored(), QStringLiteral("TFDBCTowary_TFGridList"));
    EXPECT_EQ(frame->GLLayout->Stored_IdStored(), QStringLiteral("Towary"));
    TFGridList alone;
    alone.SetStoreKey(QStringLiteral("X"), 0, true);
    EXPECT_EQ(alone.StoredContainer->Stored_IdStored(), QStringLiteral("TFGridList"));
}

TEST(GridListFrame, AllowedIndicatorsHideTheOthers)
{
    Goods g;
    TFGridList frame;
    frame.BindShell(&g.shell, nullptr, QString(), 0, false);
    frame.UseChecks = true;
    frame.SetShowChecks(true);
    EXPECT_EQ(frame.GL->IndicatorList(), (std::vector<int>{ikRowNumber, ikIndicator, ikCheck}));
    // The mask leaves out ikIndicator and ikCheck, so both vanish from the list at once. ikPushPin
    // is allowed but does not appear by itself: allowing an indicator makes its action available,
    // and showing it takes the trigger below.
    frame.SetAllowedIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikPushPin));
    EXPECT_EQ(frame.GL->IndicatorList(), std::vector<int>{ikRowNumber});
    EXPECT_FALSE(frame.ActionShowIdnicatIndicator->isVisible());
    EXPECT_FALSE(frame.ActionShowIdnicatCheck->isVisible());
    EXPECT_TRUE(frame.ActionShowIdnicatPushPins->isVisible());
    frame.ActionShowIdnicatPushPins->trigger();
    EXPECT_EQ(frame.GL->IndicatorList(), (std::vector<int>{ikRowNumber, ikPushPin}));
    frame.ActionShowIdnicatCheck->trigger();   // not allowed: nothing
    EXPECT_FALSE(frame.GL->HasIndicator(ikCheck));
}

TEST(GridListFrame, CommandsOfTheRecordWindowChecksAndNothing)
{
    Goods g;
    TFGridList frame;
    frame.BindShell(&g.shell, nullptr, QString(), 0, false);
    // The same command toggles the record window: the first call shows it, the second hides it,
    // the third shows it again. Hiding does not destroy it, as RecordWindow() is still read after
    // the second call.
    frame.ExecuteCommand(gtEditorProperties);
    ASSERT_NE(frame.RecordWindow(), nullptr);
    EXPECT_TRUE(frame.RecordWindow()->isVisible());
    frame.ExecuteCommand(gtEditorProperties);
    EXPECT_FALSE(frame.RecordWindow()->isVisible());
    frame.ExecuteCommand(gtEditorProperties);
    EXPECT_TRUE(frame.RecordWindow()->isVisible());

    frame.UseChecks = true;
    frame.ExecuteCommand(gtCheck);
    EXPECT_EQ(g.ds.RecNo(), 2);   // checked and moved on
    // The check moved the cursor from record 1 to record 2, so the mark has to be read back on the
    // first record.
    g.ds.First();
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("checked"))->AsInteger(), 1);
    frame.ExecuteCommand(gtCheckAll);
    frame.ExecuteCommand(gtUnCheckAll);
    // For these commands the test asks that they run through on a bound grid and leave it not busy
    // drawing; the rows themselves are not compared.
    for (int code : {gtPushPin, gtRepushPin, gtShowSummaryArea, gtShowFilters})
        frame.ExecuteCommand(code);
    EXPECT_FALSE(frame.GL->BusyDrawing());
    TFGridList empty;
    empty.ExecuteCommand(gtCheckAll);   // no dataset: nothing

    // ExecuteDBGUI here updates the action's state and does not check a row. A new QAction starts
    // out visible, so it is the second half, with UseChecks off, that shows the state really
    // follows the frame.
    QAction check;
    frame.ExecuteDBGUI(&check, gtCheck, false);
    EXPECT_TRUE(check.isVisible());
    frame.UseChecks = false;
    frame.ExecuteDBGUI(&check, gtCheck, false);
    EXPECT_FALSE(check.isVisible());
}

TEST(GridListFrame, DataReportAndAggregatesWindow)
{
    // The service stays installed for as long as this object lives, so it is a named local and
    // covers the whole test.
    const Services::TInstalled<IDBReportService> report(std::make_shared<CountingReport>());
    CountingReport::Modes.clear();
    Goods empty(0);
    TFGridList frame;
    frame.BindShell(&empty.shell, nullptr, QString(), 0, false);
    frame.ExecuteDataReport(QStringLiteral("Towary"), 2);
    EXPECT_TRUE(CountingReport::Modes.empty());   // an empty grid reports nothing

    Goods g;
    TFGridList full;
    full.BindShell(&g.shell, nullptr, QString(), 0, false);
    // Code 2 asks for a preview and reaches the service as pmPreview; code 4, used below, makes
    // the report and then mails it.
    full.ExecuteDataReport(QStringLiteral("Towary"), 2);
    EXPECT_EQ(CountingReport::Modes, std::vector<TPresentMode>{pmPreview});

    // The mail goes with the report's PDF; a report not made sends nothing.
    auto mail = std::make_shared<CountingMail>();
    const Services::TInstalled<ISendMailService> mailer(mail);
    full.ExecuteDataReport(QStringLiteral("Towary"), 4);
    EXPECT_EQ(mail->Sent, 1);
    CountingReport::Made = false;
    full.ExecuteDataReport(QStringLiteral("Towary"), 4);
    // Made is static, so leaving it false would make later reports fail in other tests of the same
    // run.
    CountingReport::Made = true;
    EXPECT_EQ(mail->Sent, 1);
    CountingReport::Modes.clear();

    full.show();
    full.UpdateActions();
    EXPECT_TRUE(full.ActionShowAggregates->isVisible());
    full.ShowAggregates();
    TAggregatesDlg *first = full.AggregatesWindow();
    ASSERT_NE(first, nullptr);
    full.ShowAggregates();
    EXPECT_EQ(full.AggregatesWindow(), first);   // one window while it shows

    full.resize(640, 300);
    full.UseChecks = true;
    full.SetShowChecks(true);
    full.GL->SetIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator) | IndicatorBit(ikCheck));
    full.GL->SetAggLinkFields(g.shell.AggLinks());
    // Record 2 gets a mark so that the pictures hold a checked row next to unchecked ones.
    g.ds.SetRecNo(2);
    full.ExecuteCommand(gtCheck);
    EXPECT_TRUE(SavePicture(&full, QStringLiteral("grid_list_frame.png")));
    EXPECT_TRUE(SaveLargePicture(&full, QStringLiteral("grid_list_frame_large.png")));
}

// The check column draws each row's own mark and the footer sums the
// visible rows, following a filter.
TEST(GridListFrame, CheckMarksAndFooterSumsOfEachRow)
{
    Goods g;
    TFGridList frame;
    frame.BindShell(&g.shell, nullptr, QString(), 0, false);
    frame.UseChecks = true;
    frame.SetShowChecks(true);
    frame.GL->SetAggLinkFields(g.shell.AggLinks());
    // Record 2 is checked and the cursor then put on record 1. Marks drawn from the current record
    // instead of the row being drawn would come out the same on all three positions below.
    g.ds.SetRecNo(2);
    frame.ExecuteCommand(gtCheck);
    g.ds.First();
    const QImage checked = CheckBoxBitmap(cbsChecked).toImage();
    for (int position : {0, 1, 2}) {
        // Positions count from 0, so position 1 is record 2. The callback takes no row; it reads
        // through the data set, which the peek points at the wanted record. The peek ends with
        // each pass, before the next one is made.
        TDataSet::TRecordPeek peek(g.ds, position);
        ASSERT_TRUE(peek.Valid());
        QPixmap graphic;
        TAlignBmp align = abLeft;
        frame.GL->OnNeedGraphicNoData(frame.GL, ikCheck, align, graphic);
        EXPECT_EQ(graphic.toImage() == checked, position == 1) << position;
    }

    const int price = frame.GL->ColumnIndexByFieldName(QStringLiteral("cena"));
    // 2.5 × (1+2+3+4+5+6) = 52.5. The expected text goes through the same FormatFloat mask as the
    // field's display format, so the separators agree.
    EXPECT_EQ(frame.GL->AggregateFooterText(price), FormatFloat(QStringLiteral("###,##0.00"), 52.5));
    EXPECT_EQ(frame.GL->AggregateFooterText(frame.GL->ColumnIndexByFieldName(QStringLiteral("nazwa"))), QString());
    // Rows 1 and 2 remain, so the footer falls to 2.5 + 5 = 7.5. The grid gets no explicit refresh
    // in between.
    g.ds.SetFilter(QStringLiteral("idn <= 2"));
    g.ds.SetFiltered(true);
    EXPECT_EQ(frame.GL->AggregateFooterText(price), FormatFloat(QStringLiteral("###,##0.00"), 7.5));
}

// The command actions reach the focused grid for its own commands and the
// frame for the check marks.
TEST(GridListFrame, CommandActionsGoToTheFocusedGridOrFrame)
{
    Goods g;
    TFGridList frame;
    frame.BindShell(&g.shell, nullptr, QString(), 0, false);
    frame.UseChecks = true;
    frame.show();
    frame.activateWindow();
    // Keyboard focus exists only in an active window, so without this wait the targets below could
    // not be found.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    frame.GL->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), frame.GL);

    TActionTargeter &targeter = TActionTargeter::Instance();
    // With the grid focused, the check action resolves to the frame around it, whereas the export
    // action resolves to the grid itself.
    EXPECT_EQ(targeter.FindTarget(static_cast<TActionKeltNET *>(frame.ActionCheck)), &frame);
    EXPECT_EQ(targeter.FindTarget(static_cast<TActionKeltNET *>(frame.XEditExportFGridList)), frame.GL);
    frame.ActionCheck->trigger();
    g.ds.First();
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("checked"))->AsInteger(), 1);

    // Seen as a viewer, the frame answers for its inner grid: a search state set on the grid comes
    // back when read through the frame.
    IDBGUIViewer *viewer = &frame;
    EXPECT_EQ(viewer->GetSearchControl(), frame.GL);
    EXPECT_EQ(viewer->GetSearchDataSet(), &g.ds);
    EXPECT_TRUE(viewer->IsSearchFocused());
    TDataSetFindRec found;
    found.Text1 = QStringLiteral("śruba");
    static_cast<IDBGUIViewer *>(frame.GL)->SetSearchState(found);
    TDataSetFindRec read;
    viewer->GetSearchState(read);
    EXPECT_EQ(read.Text1, found.Text1);

    frame.GL->clearFocus();   // without the grid's focus the frame checks nothing
    QCoreApplication::processEvents();
    EXPECT_EQ(targeter.FindTarget(static_cast<TActionKeltNET *>(frame.ActionCheck)), nullptr);
}

TEST(GridListFrame, PastedRowsAndDropsOnTheGrid)
{
    Goods g;
    TFGridList frame;
    frame.BindShell(&g.shell, nullptr, QString(), 0, false);
    g.ds.SetRecNo(2);
    CopyRowsToClipboard(&g.ds, {g.ds.GetBookmark()});
    frame.GL->PasteFromClipboard();
    // Six rows plus the pasted one. The paste adds a record instead of overwriting record 2, and
    // the copy is found at the end.
    ASSERT_EQ(g.ds.RecordCount(), 7);
    g.ds.Last();
    EXPECT_EQ(g.ds.FieldByName(QStringLiteral("nazwa"))->AsString(), QStringLiteral("Towar nr 2 – śruba ocynkowana"));

    frame.resize(640, 300);
    frame.show();
    QCoreApplication::processEvents();
    QWidget *viewport = frame.GL->viewport();
    // Model rows count from 0, so row 2 is the third record. The frame must be shown and laid out
    // first, or the rectangle would not match what is on screen.
    const QPoint third = frame.GL->visualRect(frame.GL->model()->index(2, 1)).center();
    QMimeData data;
    data.setText(QStringLiteral("faktura.pdf"));
    // A fresh event is built for each drop, because acceptance is kept in the event and would
    // carry over from an earlier send.
    auto drop = [&] {
        QDropEvent event(third, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(viewport, &event);
        return event.isAccepted();
    };
    EXPECT_FALSE(viewport->acceptDrops());   // inactive until the owner says
    frame.DropTarget->SetActive(true);
    EXPECT_TRUE(viewport->acceptDrops());
    EXPECT_FALSE(drop());   // no handler: nothing handled

    QString dropped;
    // The handler's non-zero return marks the drop as handled, and the event then comes back
    // accepted.
    frame.DropTarget->OnDrop = [&](const QMimeData *d, Qt::DropAction, const QPoint &) {
        dropped = d->text();
        return 1;
    };
    // Starting from record 1 makes the move to record 3 visible as the work of the drag.
    g.ds.First();
    QDragEnterEvent enter(third, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(third, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(g.ds.RecNo(), 3);   // the row under the mouse
    EXPECT_TRUE(drop());
    EXPECT_EQ(dropped, QStringLiteral("faktura.pdf"));
}

TEST(GridListLayoutDialog, CancelLeavesTheLayoutAndTheSampleFollowsTheControls)
{
    TFGridList frame;
    TGridListLayout *layout = frame.GridListLayout;
    layout->SetColor(0xFFFFFF);
    layout->SetColorStatus2(0x123456);
    // The tag colour is remembered because the block below changes it in a dialog that is never
    // accepted; the layout must still hold this value afterwards.
    const int colorTag = layout->ColorTag();
    {
        TEGridListLayout dlg;
        dlg.SetLayout(layout);
        dlg.FColorBtn_ColorTag->SetColor(QColor(0x20, 0xC0, 0x40));
        dlg.FColorBtn_FontColor->SetColor(Qt::red);
        // The font colour reaches the sample only with a check-box click.
        EXPECT_NE(dlg.WorkingFontColor(), QColor(Qt::red));
        // One click does two things: it toggles the row lines in the sample and brings in the font
        // colour chosen earlier.
        dlg.CBHLines->click();
        EXPECT_EQ(dlg.WorkingFontColor(), QColor(Qt::red));
        EXPECT_EQ(dlg.GL->HasOption(dgRowLines), dlg.CBHLines->isChecked());
        // The row of ID 2 shows the tag colour.
        QColor background = Qt::white;
        QFont font;
        TClientDataSet *sample = dlg.SampleDataSet();
        // The colour callback is given no row and judges by the sample's current record, so the
        // cursor has to stand on ID 2 first.
        ASSERT_TRUE(sample->Locate(QStringLiteral("ID"), 2, 0));
        dlg.GL->OnGetCellParams(dlg.GL, nullptr, background, font);
        EXPECT_EQ(background, QColor(0x20, 0xC0, 0x40));
        EXPECT_EQ(sample->RecordCount(), 4);
        dlg.show();
        EXPECT_TRUE(SavePicture(&dlg, QStringLiteral("grid_list_layout.png")));
        EXPECT_TRUE(SaveLargePicture(&dlg, QStringLiteral("grid_list_layout_large.png")));
    }
    // The callback has to be registered before the dialog is run, since ExecuteGridListLayout does
    // not return until the dialog closes, and here it is the callback that closes it.
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEGridListLayout *>(w);
        ASSERT_NE(dlg, nullptr);
        dlg->FColorBtn_Color->SetColor(Qt::yellow);
        dlg->CBVLines->click();
        dlg->reject();
    });
    EXPECT_FALSE(ExecuteGridListLayout(layout));
    EXPECT_EQ(layout->Color(), 0xFFFFFF);
    EXPECT_EQ(layout->ColorTag(), colorTag);
    WhenModalShown([](QWidget *w) {
        auto *dlg = qobject_cast<TEGridListLayout *>(w);
        dlg->FColorBtn_Color->SetColor(QColor(0x00, 0x00, 0xFF));
        dlg->CBShowLP->setChecked(true);
        dlg->accept();
    });
    EXPECT_TRUE(ExecuteGridListLayout(layout));
    // Windows colour numbers keep red in the lowest byte and blue in the third, so RGB 00 00 FF
    // becomes 0xFF0000.
    EXPECT_EQ(layout->Color(), 0xFF0000);   // blue as a Windows colour number
    EXPECT_TRUE(layout->ShowLP());
    EXPECT_EQ(layout->ColorStatus2(), 0x123456);   // never shown nor changed
}

} // namespace

#include "GridListFrameTest.moc"
