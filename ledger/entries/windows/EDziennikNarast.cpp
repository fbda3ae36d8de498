/*
 * Builds a modal window around a journal shell: the grid shows the shell's rows, and the totals
 * below it are copied from the shell into labels while the window is being constructed. The shell
 * has to be built beforehand, as nothing here calls Build, and a later rebuild would not reach the
 * labels. The window prints nothing itself; its result tells the caller which button ended it.
 */
#include "ledger/entries/windows/EDziennikNarast.h"

#include "core/FormatFloat.h"
#include "grids/F_GridList.h"
#include "grids/JDBGrid.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
QString amount(const Currency &c) { return FormatFloat(u"#,###,##0.00"_s, c.ToDouble()); }
QLabel *value(QWidget *parent, const char *name, const Currency &c)
{
    auto *l = new QLabel(amount(c), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::StyledPanel);
    // The width is measured on a sample of nine digits, so the figures line up and are not
    // squeezed by long captions.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(u"999 999 999,99"_s) + 12);
    return l;
}
}   // namespace

QString TEDziennikNarast::CaptionText(const QString &YearName, int Year, const QString &Filters)
{
    // The filters are put in last, so a percent sign followed by a digit in their text is not
    // taken for a place to fill.
    return u"%1 (%2 %3) - %4"_s.arg(TShellDziennikNarast::JournalTitle, YearName).arg(Year).arg(Filters);
}

TEDziennikNarast::TEDziennikNarast(TShellDziennikNarast *Shell, int Year, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"EDziennikNarast"_s);
    setWindowTitle(CaptionText(u"rok obrachunkowy"_s, Year, Shell->FiltersDescription()));
    FGL = new TFGridList(this);
    FGL->setObjectName(u"FGLDziennik"_s);
    FGL->GL->SetOption(dgEditing, false);
    FGL->SetShell(Shell);
    const TJournalTotals &t = Shell->Totals();
    auto *totals = new QGridLayout;
    LCarried = new QLabel(t.CarriedCaption, this);
    LPeriod = new QLabel(t.Opis, this);
    LTotal = new QLabel(u"RAZEM"_s, this);
    WN_BO = value(this, "WN_BO", t.WN_BO);
    MA_BO = value(this, "MA_BO", t.MA_BO);
    WN_S = value(this, "WN_S", t.WN_S);
    MA_S = value(this, "MA_S", t.MA_S);
    WN_Total = value(this, "WN_Total", t.WN_Total);
    MA_Total = value(this, "MA_Total", t.MA_Total);
    totals->addWidget(new QLabel(u"WN"_s, this), 0, 1, Qt::AlignRight);
    totals->addWidget(new QLabel(u"MA"_s, this), 0, 2, Qt::AlignRight);
    const QList<std::tuple<QLabel *, QLabel *, QLabel *>> rows = {{LCarried, WN_BO, MA_BO}, {LPeriod, WN_S, MA_S}, {LTotal, WN_Total, MA_Total}};
    // Row 0 holds the WN and MA headings, so the totals start at 1.
    int r = 1;
    for (const auto &[caption, wn, ma] : rows) {
        caption->setWordWrap(true);
        totals->addWidget(caption, r, 0);
        totals->addWidget(wn, r, 1);
        totals->addWidget(ma, r, 2);
        ++r;
    }
    totals->setColumnStretch(0, 1);
    BtnDrukuj = new QPushButton(u"Drukuj"_s, this);
    BtnDrukuj->setObjectName(u"BtnDrukuj"_s);
    // Enter therefore ends the dialog as accepted, the same as a click on "Drukuj".
    BtnDrukuj->setDefault(true);
    BtnZamknij = new QPushButton(u"Zamknij"_s, this);
    BtnZamknij->setObjectName(u"BtnZamknij"_s);
    connect(BtnDrukuj, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnZamknij, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnDrukuj);
    buttons->addWidget(BtnZamknij);
    auto *column = new QVBoxLayout(this);
    column->addWidget(FGL, 1);
    column->addLayout(totals);
    column->addLayout(buttons);
    // This size remains only when ShowCumulativeJournalDialog finds no primary screen, or when the
    // dialog is created directly.
    resize(760, 520);
}

bool ShowCumulativeJournalDialog(TShellDziennikNarast *Shell, int Year)
{
    TEDziennikNarast dialog(Shell, Year);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() - QSize(20, 20));
    return dialog.exec() == QDialog::Accepted;
}
