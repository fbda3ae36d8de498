/*
 * Lets the user edit the look of a grid and see the effect on a small sample grid with made-up
 * rows. SetLayout copies the layout into the controls, the controls' signals lead to
 * RefreshSample, which puts their state on the sample, and WriteBack copies it into the layout
 * after OK. The font and its colour are held in m_font and m_fontColor, which both the sample and
 * WriteBack read. ExecuteGridListLayout runs these steps in order, so a cancelled dialog leaves
 * the layout unchanged.
 */
#include "grids/E_GridListLayout.h"

#include "controls/ColorNumber.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"

#include "core/DateTime.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDate>
#include <QFontComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The sample's row graphic: a small document.
QPixmap sampleGraphic()
{
    QPixmap p(TGridList::GraphicSize, TGridList::GraphicSize);
    // A new pixmap has undefined content; the transparent fill lets the row's background show
    // around the drawing.
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setPen(Qt::darkBlue);
    painter.setBrush(QColor(0xff, 0xf8, 0xd0));
    painter.drawRect(3, 1, 10, 13);
    painter.drawLine(5, 5, 11, 5);
    painter.drawLine(5, 8, 11, 8);
    painter.drawLine(5, 11, 9, 11);
    return p;
}

} // namespace

// A push button that shows its colour as an icon and opens the colour dialog when clicked. It
// starts white; the signal sent by that first SetColor has no listener yet.
TColorButton::TColorButton(QWidget *parent) : QPushButton(parent)
{
    setMinimumWidth(fontMetrics().averageCharWidth() * 8);
    connect(this, &QPushButton::clicked, this, [this] {
        const QColor chosen = QColorDialog::getColor(m_color, this);
        // The colour dialog returns an invalid colour on cancel, and then the old one stays.
        if (chosen.isValid())
            SetColor(chosen);
    });
    SetColor(Qt::white);
}

// Sends ColorChanged on every call, also for an unchanged colour and when called from code, so
// listeners must bear being run while a layout is loaded.
void TColorButton::SetColor(const QColor &color)
{
    m_color = color;
    QPixmap swatch(fontMetrics().height(), fontMetrics().height() - 4);
    swatch.fill(color);
    QPainter p(&swatch);
    p.setPen(Qt::black);
    // An outline is drawn one pixel past the rectangle's right and bottom. At a font height of 16
    // the swatch is 16 by 12, and the rectangle of 15 by 11 puts the frame on its outermost
    // pixels.
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
    setIconSize(swatch.size());
    emit ColorChanged(color);
}

// Builds the controls, then the sample data, then the grid, and connects signals last, because
// RefreshSample reads the controls and the grid together.
TEGridListLayout::TEGridListLayout(QWidget *owner)
    : TEOkCancelDlg(owner), m_cds(std::make_unique<TClientDataSet>()), m_ds(std::make_unique<TDataSource>()),
      m_image(sampleGraphic())
{
    setObjectName(QStringLiteral("EGridListLayout"));
    SetCaption(QStringLiteral("Ustawienia wyglądu przeglądarki"));
    QWidget *area = ContentArea();
    auto *pages = new QTabWidget(area);
    auto *page = new QWidget(pages);
    pages->addTab(page, QStringLiteral("Ustawienia"));

    auto *colors = new QGroupBox(QStringLiteral("Czcionka i kolory"), page);
    FColorBtn_Color = new TColorButton(colors);
    FColorBtn_ColorTag = new TColorButton(colors);
    FColorBtn_FontColor = new TColorButton(colors);
    FColorBtn_ColorStatus = new TColorButton(colors);
    CBFont = new QFontComboBox(colors);
    BtnFint = new QPushButton(QStringLiteral("Czcionka..."), colors);
    auto *image = new QLabel(colors);
    image->setPixmap(m_image);
    auto *colorGrid = new QGridLayout(colors);
    colorGrid->addWidget(new QLabel(QStringLiteral("Kolor tła:"), colors), 0, 0);
    colorGrid->addWidget(FColorBtn_Color, 0, 1);
    colorGrid->addWidget(new QLabel(QStringLiteral("Kolor zaznacz.:"), colors), 1, 0);
    colorGrid->addWidget(FColorBtn_ColorTag, 1, 1);
    colorGrid->addWidget(new QLabel(QStringLiteral("Kolor czcionki:"), colors), 0, 2);
    colorGrid->addWidget(FColorBtn_FontColor, 0, 3);
    colorGrid->addWidget(new QLabel(QStringLiteral("Kolor statusu:"), colors), 1, 2);
    colorGrid->addWidget(FColorBtn_ColorStatus, 1, 3);
    colorGrid->addWidget(CBFont, 2, 0, 1, 3);
    colorGrid->addWidget(BtnFint, 2, 3);
    colorGrid->addWidget(image, 0, 4);

    auto *lines = new QGroupBox(QStringLiteral("Linie i grafika"), page);
    CBVLines = new QCheckBox(QStringLiteral("Linie pionowe"), lines);
    CBHLines = new QCheckBox(QStringLiteral("Linie poziome"), lines);
    CBShowGraphic = new QCheckBox(QStringLiteral("Pokazuj grafikę"), lines);
    CBShowLP = new QCheckBox(QStringLiteral("Pokazuj liczbę porządkową"), lines);
    CBShowTitles = new QCheckBox(QStringLiteral("Pokaż nagłówek"), lines);
    auto *lineGrid = new QGridLayout(lines);
    lineGrid->addWidget(CBVLines, 0, 0);
    lineGrid->addWidget(CBHLines, 1, 0);
    lineGrid->addWidget(CBShowGraphic, 0, 1);
    lineGrid->addWidget(CBShowLP, 1, 1);
    lineGrid->addWidget(CBShowTitles, 2, 0);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(colors);
    pageLayout->addWidget(lines);

    // The sample: four rows, the third current.
    m_cds->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
    m_cds->FieldDefs().Add(QStringLiteral("Nazwa"), ftString, 40);
    m_cds->FieldDefs().Add(QStringLiteral("Wykonano"), ftDate);
    // The fields looked up below exist only once the dataset has been created from the definitions
    // above.
    m_cds->CreateDataSet();
    m_cds->FieldByName(QStringLiteral("Nazwa"))->SetDisplayWidth(20);
    TField *done = m_cds->FieldByName(QStringLiteral("Wykonano"));
    done->SetDisplayLabel(QStringLiteral("Wykonano..."));
    done->SetDisplayWidth(12);
    if (auto *date = qobject_cast<TDateTimeField *>(done))
        date->SetDisplayFormat(QStringLiteral("ddd yyyy-mm-dd"));
    // Dropping the fraction removes the time of day, since a TDateTime counts whole days; the
    // sample rows then lie a number of days before today.
    const TDateTime today = std::floor(Now());
    m_cds->AppendRecord({1, QStringLiteral("Hurtownia Budowlana \"Cegiełka\" s.c."), Variant::FromDateTime(today - 18)});
    m_cds->AppendRecord({2, QStringLiteral("<nieznany>"), Variant::FromDateTime(today - 1)});
    m_cds->AppendRecord({8, QStringLiteral("Użytkonik systemu"), Variant::FromDateTime(today - 345)});
    m_cds->AppendRecord({191, QStringLiteral("Przedsiębiorstwo Handlowe \"Żuraw\""), Variant::FromDateTime(today - 2)});
    // Last goes to the fourth row and Prior one back, to the row with ID 8, so the sample shows a
    // current row with others on both sides.
    m_cds->Last();
    m_cds->Prior();
    m_ds->SetDataSet(m_cds.get());

    auto *sample = new QGroupBox(QStringLiteral("Przykład"), area);
    GL = new TGridList(sample);
    GL->SetOptions(dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs | dgRowSelect |
                   dgConfirmDelete | dgCancelOnExit);
    GL->SetShowGraphics(true);
    GL->SetSortWhenTitleClick(false);
    GL->SetDrawMemoText(false);
    GL->SetIndicators(IndicatorBit(ikRowNumber) | IndicatorBit(ikIndicator));
    GL->SetDataSource(m_ds.get());
    // The sample is only looked at; being disabled, it takes no clicks or keys and is painted with
    // the palette's disabled colours.
    GL->setEnabled(false);
    // Shows the row with ID 2 as a marked one. The colour is read from the button at each
    // painting, so a repaint is enough to show a new choice.
    GL->OnGetCellParams = [this](TGridList *, TField *, QColor &background, QFont &) {
        if (m_cds->FieldByName(QStringLiteral("ID"))->AsInteger() == 2)
            background = FColorBtn_ColorTag->Color();
    };
    GL->OnNeedGraphic = [this](TGridList *, int, TAlignBmp &, QPixmap &graphic) { graphic = m_image; };
    auto *sampleLayout = new QVBoxLayout(sample);
    sampleLayout->addWidget(GL);

    auto *column = new QVBoxLayout(area);
    column->addWidget(pages);
    column->addWidget(sample, 1);

    // The clicked signal comes from the user's action and not from setChecked, so loading a layout
    // does not run SettingsClicked through these boxes.
    for (QCheckBox *box : {CBVLines, CBHLines, CBShowGraphic})
        connect(box, &QCheckBox::clicked, this, &TEGridListLayout::SettingsClicked);
    // Only the family is taken over, which keeps the size and style chosen earlier in the font
    // dialog.
    connect(CBFont, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        m_font.setFamily(font.family());
        RefreshSample();
    });
    connect(BtnFint, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, m_font, this, QStringLiteral("Czcionka"));
        if (!ok)
            return;
        // Stored before the font box is set, since that may run the handler above, which changes
        // m_font and must find the new font there.
        m_font = chosen;
        CBFont->setCurrentFont(chosen);
        SettingsClicked();
    });
    connect(FColorBtn_Color, &TColorButton::ColorChanged, this, [this] { RefreshSample(); });
    connect(FColorBtn_ColorTag, &TColorButton::ColorChanged, this, [this] { RefreshSample(); });
    resize(520, 480);
}

// The grid is a child widget and is deleted by the base class, after the members m_ds and m_cds
// are gone. It is detached here so that it does not reach a destroyed data source.
TEGridListLayout::~TEGridListLayout() { GL->SetDataSource(nullptr); }

// Keeps the pointer for WriteBack without taking ownership, so the layout must outlive its use
// here. With null the controls stay as they are and WriteBack does nothing.
void TEGridListLayout::SetLayout(TGridListLayout *layout)
{
    m_layout = layout;
    if (!layout)
        return;
    FColorBtn_Color->SetColor(ColorOfNumber(layout->Color()));
    FColorBtn_ColorTag->SetColor(ColorOfNumber(layout->ColorTag()));
    FColorBtn_ColorStatus->SetColor(ColorOfNumber(layout->ColorStatus1()));
    m_fontColor = ColorOfNumber(layout->FontColor());
    FColorBtn_FontColor->SetColor(m_fontColor);
    CBVLines->setChecked(layout->VLines());
    CBHLines->setChecked(layout->HLines());
    // An empty font text means none was stored, and the dialog's present font is kept.
    if (!layout->Font().isEmpty())
        m_font.fromString(layout->Font());
    // Unlike the check boxes, the font box also signals changes made from code; blocked, it does
    // not touch m_font while the layout is loaded.
    const QSignalBlocker block(CBFont);
    CBFont->setCurrentFont(m_font);
    CBShowGraphic->setChecked(layout->ShowGraphics());
    CBShowLP->setChecked(layout->ShowLP());
    // The colour buttons have already refreshed the sample from half-loaded settings; this last
    // call shows the complete state.
    RefreshSample();
}

// Takes the font colour from its button into m_fontColor first, because RefreshSample draws with
// that member and not with the button.
void TEGridListLayout::SettingsClicked()
{
    m_fontColor = FColorBtn_FontColor->Color();
    RefreshSample();
}

void TEGridListLayout::RefreshSample()
{
    GL->SetColor(FColorBtn_Color->Color());
    GL->setFont(m_font);
    QPalette pal = GL->palette();
    pal.setColor(QPalette::Text, m_fontColor);
    // The sample grid is disabled, so its text colour has to be present in the disabled group to
    // be seen.
    pal.setColor(QPalette::Disabled, QPalette::Text, m_fontColor);
    GL->setPalette(pal);
    GL->SetOption(dgRowLines, CBHLines->isChecked());
    GL->SetOption(dgColLines, CBVLines->isChecked());
    GL->SetShowGraphics(CBShowGraphic->isChecked());
    GL->SetShowRowNumbers(CBShowLP->isChecked());
    // Asks for a repaint, as a new marking colour changes no property of the grid and is only
    // picked up while the cells are drawn.
    GL->viewport()->update();
}

// The reverse of SetLayout: colours go back as numbers and the font as the text that fromString
// reads there.
void TEGridListLayout::WriteBack()
{
    if (!m_layout)
        return;
    m_layout->SetColor(NumberOfColor(FColorBtn_Color->Color()));
    m_layout->SetColorTag(NumberOfColor(FColorBtn_ColorTag->Color()));
    m_layout->SetColorStatus1(NumberOfColor(FColorBtn_ColorStatus->Color()));
    m_layout->SetVLines(CBVLines->isChecked());
    m_layout->SetHLines(CBHLines->isChecked());
    m_layout->SetFont(m_font.toString());
    m_layout->SetFontColor(NumberOfColor(m_fontColor));
    m_layout->SetShowGraphics(CBShowGraphic->isChecked());
    m_layout->SetShowLP(CBShowLP->isChecked());
}

// Returns true only after OK, with the layout already changed. The dialog lives for this call
// alone, so the pointer it holds does not outlast the caller's object.
bool ExecuteGridListLayout(TGridListLayout *layout)
{
    TEGridListLayout dlg;
    dlg.SetLayout(layout);
    if (dlg.ShowModal() != mrOk)
        return false;
    dlg.WriteBack();
    return true;
}
