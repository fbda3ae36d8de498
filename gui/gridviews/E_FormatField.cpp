/*
 * Lets the user compose a display format from a kind and a few controls, and returns it as a
 * string. The row of the kinds list, 0 to 5, steers everything: ShowKind shows the controls of
 * that kind and resets some of the others, refresh and UpdateExample renew the sample after a
 * change, and BuildFormat makes the result once OK is chosen. EditFieldFormat ties these together
 * and has to call Init before showing the window. The sample and the result share mask() for
 * numbers.
 */
#include "gridviews/E_FormatField.h"

#include "dialogs/E_OkCancelDlg.h"
#include "ui/Button.h"

#include "text/NumberText.h"
#include "core/FormatDateTime.h"
#include "core/FormatFloat.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The decimals list: each item's text and, 50 pixels to the right, what it means.
class TPrecisionItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The base class draws the item, and the note goes 50 pixels after its text, in the space
    // sizeHint adds. Row 2 gets "2 po przecinku"; the empty eighth item, row 7, gets none.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const int row = index.row();
        if (row > 6)
            return;
        const QString note = row > 0 ? QStringLiteral("%1 po przecinku").arg(row)
                                     : QStringLiteral("(brak części ułamkowej)");
        const int x = option.rect.left() + option.fontMetrics.horizontalAdvance(index.data().toString()) + 50;
        painter->save();
        painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                                                              : option.palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(x, option.rect.top(), option.rect.right() - x, option.rect.height()),
                          Qt::AlignVCenter | Qt::AlignLeft, note);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setWidth(s.width() + 50 + option.fontMetrics.horizontalAdvance(QStringLiteral("(brak części ułamkowej)")));
        return s;
    }
};

const QString kTextSample = QStringLiteral("AAAAaaaaBBBBbbbbCCCcccc");

} // namespace

TEFormatField::TEFormatField(QWidget *owner) : TDialogForm(owner)
{
    setObjectName(QStringLiteral("EFormatField"));
    SetCaption(QStringLiteral("Format pola"));

    auto *kinds = new QGroupBox(QStringLiteral("Rodzaj  "), this);
    LB = new QListWidget(kinds);
    // The order of these items is a code: ShowKind, BuildFormat and UpdateExample compare the row
    // number, so a new kind belongs at the end.
    LB->addItems({QStringLiteral("Ogólny"), QStringLiteral("Liczbowy "), QStringLiteral("Księgowy"),
                  QStringLiteral("Data"), QStringLiteral("Procentowy"), QStringLiteral("Tekstowy")});
    auto *kindsLayout = new QVBoxLayout(kinds);
    kindsLayout->addWidget(LB);

    auto *right = new QGroupBox(QStringLiteral("Format  "), this);
    POgolny = new QLabel(right);
    POgolny->setObjectName(QStringLiteral("POgolny"));
    POgolny->setAlignment(Qt::AlignCenter);
    PFormat = new QWidget(right);
    CBPrecision = new QComboBox(PFormat);
    // The index of an item is its number of decimals, which mask() relies on; the empty last item
    // counts as 0.
    CBPrecision->addItems({QStringLiteral("0 "), QStringLiteral("0,0"), QStringLiteral("0,00"), QStringLiteral("0,000"),
                           QStringLiteral("0,0000"), QStringLiteral("0,00000"), QStringLiteral("0,000000"),
                           QString()});
    CBPrecision->setItemDelegate(new TPrecisionItemDelegate(CBPrecision));
    CBPrecision->setCurrentIndex(-1);
    CBSeparator = new QCheckBox(QStringLiteral("&Użyj Separatora 1000 ( )"), PFormat);
    EPostFix = new QLineEdit(PFormat);
    CBWaluta = new QComboBox(PFormat);
    CBWaluta->addItems({QStringLiteral("zł"), QStringLiteral("€"), QStringLiteral("$")});
    CBWaluta->setCurrentIndex(-1);
    CBDate = new QComboBox(PFormat);
    CBDate->addItems({QStringLiteral("dd-mm-yyyy"), QStringLiteral("yyyy-mm-dd"), QStringLiteral("dd-mm-yy"),
                      QStringLiteral("dd-mmm-yy"), QStringLiteral("dd-mmm-yyyy"), QStringLiteral("dd-mmmm-yy"),
                      QStringLiteral("dd-mmmm-yyyy")});
    CBDate->setCurrentIndex(-1);
    LPrecision = new QLabel(QStringLiteral("&Miejsca dziesiętne:"), PFormat);
    LPrecision->setBuddy(CBPrecision);
    LWaluta = new QLabel(QStringLiteral("Waluta:"), PFormat);
    LDate = new QLabel(QStringLiteral("Format daty:"), PFormat);
    auto *grid = new QGridLayout(PFormat);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(LPrecision, 0, 0);
    grid->addWidget(CBPrecision, 0, 1);
    grid->addWidget(CBSeparator, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Dodatkowy format:"), PFormat), 2, 0);
    grid->addWidget(EPostFix, 2, 1);
    grid->addWidget(LWaluta, 3, 0);
    grid->addWidget(CBWaluta, 3, 1);
    grid->addWidget(LDate, 4, 0);
    grid->addWidget(CBDate, 4, 1);
    grid->setRowStretch(5, 1);
    PanelExampleFmt = new QLabel(right);
    PanelExampleFmt->setObjectName(QStringLiteral("PanelExampleFmt"));
    PanelExampleFmt->setStyleSheet(
        QStringLiteral("QLabel#PanelExampleFmt { background: #ffffc0; color: black; border: 1px solid #c0c080; }"));
    PanelExampleFmt->setMargin(6);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->addWidget(POgolny, 1);
    rightLayout->addWidget(PFormat, 1);
    rightLayout->addWidget(PanelExampleFmt);

    auto *body = new QHBoxLayout;
    body->addWidget(kinds, 2);
    body->addWidget(right, 3);
    auto *column = new QVBoxLayout(this);
    column->addLayout(body, 1);
    QHBoxLayout *buttons = TEOkCancelDlg::AddOkCancelRow(this, column, ButtonOK, ButtonCancel);
    ButtonHelp = new TButton(QStringLiteral("Pomoc"), mrNone, this);
    ButtonHelp->hide();
    buttons->insertWidget(0, ButtonHelp);
    const int em = fontMetrics().averageCharWidth();
    resize(em * 70, fontMetrics().height() * 18);

    // Connected after the initial selections above, so these don't start a refresh on a half-built
    // window.
    connect(LB, &QListWidget::currentRowChanged, this, [this](int row) { ShowKind(row); });
    connect(CBSeparator, &QCheckBox::toggled, this, [this] { refresh(false); });
    connect(CBPrecision, &QComboBox::currentIndexChanged, this, [this] { refresh(false); });
    connect(EPostFix, &QLineEdit::textChanged, this, [this] { refresh(false); });
    connect(CBWaluta, &QComboBox::currentIndexChanged, this, [this] { refresh(false); });
    connect(CBDate, &QComboBox::currentIndexChanged, this, [this] { refresh(true); });
}

void TEFormatField::Init()
{
    LB->setCurrentRow(0);
    // setCurrentRow reports just a change of row, so the direct call sets up the panel even if row
    // 0 was already current.
    ShowKind(0);
}

int TEFormatField::Kind() const { return LB->currentRow(); }

void TEFormatField::ShowKind(int kind)
{
    const bool general = kind == 0 || kind == 5;
    POgolny->setVisible(general);
    PFormat->setVisible(!general);
    POgolny->setText(kind == 5 ? QStringLiteral("Format tekstu") : QStringLiteral("Format ogólny dla liczb i tekstu...."));
    const bool decimals = kind == 1 || kind == 2 || kind == 4;
    LPrecision->setVisible(decimals);
    CBPrecision->setVisible(decimals);
    // Two decimals are the default for numbers and amounts, but a choice already made is kept.
    // Percentages get no default and, with nothing chosen, mask() gives them 0 decimals.
    if ((kind == 1 || kind == 2) && CBPrecision->currentIndex() < 0)
        CBPrecision->setCurrentIndex(2);
    const bool currency = kind == 2;
    LWaluta->setVisible(currency);
    CBWaluta->setVisible(currency);
    if (!currency)
        CBWaluta->setCurrentIndex(-1);
    const bool date = kind == 3;
    LDate->setVisible(date);
    CBDate->setVisible(date);
    if (!date)
        CBDate->setCurrentIndex(-1);
    CBSeparator->setVisible(kind == 1 || kind == 4);
    // Amounts always use the separator, and its box is hidden. Kinds 1 and 4 keep the current
    // state, so going from 2 to 1 leaves it on; kinds 0, 3 and 5 turn it off.
    if (kind == 2)
        CBSeparator->setChecked(true);
    else if (kind != 1 && kind != 4)
        CBSeparator->setChecked(false);
    // The setters above signal just when a value changes, so the sample is refreshed here in any
    // case.
    refresh(false);
}

QString TEFormatField::mask() const
{
    const int decimals = CBPrecision->currentIndex();
    return DecimalFormatMask(decimals >= 0 && decimals <= 6 ? decimals : 0, CBSeparator->isChecked());
}

// Quotes make the suffix literal text: for kind 1, a mask m and the suffix szt give m"szt". Kind 2
// has three parts, for positive, negative and zero values, and zero shows as a blank. Passing the
// values to one arg call replaces them in a single pass, so a %1 typed in the suffix stays as
// typed. Kinds 0 and 5 give an empty format.
QString TEFormatField::BuildFormat() const
{
    const QString m = mask();
    const QString x = EPostFix->text();
    const QString c = CBWaluta->currentText();
    switch (Kind()) {
    case 1: return QStringLiteral("%1\"%2\"").arg(m, x);
    case 2: return QStringLiteral("%1\"%2 %3\";-%1\"%2 %3\";\" \"").arg(m, c, x);
    case 3: return QStringLiteral("%1\"%2\"").arg(CBDate->currentText(), x);
    case 4: return QStringLiteral("%1\"%2 %3\"").arg(m, QStringLiteral("%"), x);
    default: return QString();
    }
}

void TEFormatField::UpdateExample(int kind, const QString &extra)
{
    // With no date chosen the sample stays empty, instead of formatting today's date with an empty
    // mask.
    QString sample;
    if (kind == 0 || kind == 5)
        sample = kTextSample;
    else if (kind == 3)
        sample = CBDate->currentIndex() < 0 ? QString() : FormatDateTime(CBDate->currentText(), Date());
    else
        sample = FormatFloat(mask(), 12345.6789);
    PanelExampleFmt->setText(QStringLiteral("%1\"%2 %3\"").arg(sample, extra, EPostFix->text()));
}

void TEFormatField::refresh(bool dateChanged)
{
    // The currency or the percent sign goes to the sample apart from the suffix, which
    // UpdateExample reads itself.
    const int kind = Kind();
    QString extra;
    if (kind == 2)
        extra = CBWaluta->currentText();
    else if (kind == 4)
        extra = QStringLiteral("%");
    else if (dateChanged)
        extra = EPostFix->text();
    UpdateExample(kind, extra);
}

// On Cancel the caller's format stays as it was. On OK it is replaced, and kinds 0 and 5 replace
// it with an empty string, so true doesn't mean that there is a format. The earlier text isn't
// read: the window starts at kind 0 each time.
bool EditFieldFormat(QString &format, uint8_t fieldType)
{
    Q_UNUSED(fieldType)
    TEFormatField dialog;
    dialog.Init();
    if (dialog.ShowModal() != mrOk)
        return false;
    format = dialog.BuildFormat();
    return true;
}
