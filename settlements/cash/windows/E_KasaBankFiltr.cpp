/*
 * Builds one grid row for each visible filter item and keeps in Rows which controls belong to
 * which item. The kind of control follows from the item: none for a mark, two dates, a list or a
 * text box, and the pointers left null in a row tell Apply which kind it is. The constructor only
 * reads the container. Values go back in Apply alone, which OK calls before the dialog is
 * accepted, so a cancel leaves the container as it was, even after ClearAll.
 */
#include "settlements/cash/windows/E_KasaBankFiltr.h"

#include "settlements/cash/KasaBankFilters.h"

#include "db/Field.h"
#include "filters/FilterConteners.h"
#include "filters/FilterItem.h"
#include "services/ScreenApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QDate dateOf(const Variant &v, const QDate &fallback)
{
    // A filter that holds no date, or something that does not convert to one, starts from the
    // fallback instead of stopping the dialog.
    if (v.IsNull() || v.IsEmpty())
        return fallback;
    try {
        return DateTimeToQDate(v.ToDateTime());
    } catch (const std::exception &) {
        return fallback;
    }
}

}   // namespace

TEKasaBankFiltr::TEKasaBankFiltr(TFilterConteners *Filters, TSQLConnection *Connection, QWidget *parent)
    : QDialog(parent), m_filters(Filters)
{
    setObjectName(u"EKasaBankFiltr"_s);
    setWindowTitle(Caption);
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    int line = 0;
    for (int i = 0; Filters && i < Filters->Filters()->Count(); ++i) {
        TFilterItem *item = Filters->Filters()->Item(i);
        if (!item->Visible())
            continue;
        TRow row;
        row.Item = item;
        row.Active = new QCheckBox(item->DisplayLabel(), page);
        row.Active->setObjectName(u"F_"_s + item->Name());
        row.Active->setChecked(item->Active());
        grid->addWidget(row.Active, line, 0);
        // Asked first, so a mark gets no value control whatever its field type or list SQL. Its
        // From, Choice and Text stay null and Apply then sets only its activity.
        if (IsKasaBankFilterMark(item)) {
            // The tick is the whole filter.
        } else if (item->FieldType() == ftDate || item->FieldType() == ftDateTime) {
            const QDate today = QDate::currentDate();
            row.From = new QDateEdit(dateOf(item->ValueDown(), today), page);
            row.To = new QDateEdit(dateOf(item->ValueUp(), today), page);
            auto *range = new QHBoxLayout;
            for (QDateEdit *d : {row.From, row.To}) {
                d->setCalendarPopup(true);
                d->setDisplayFormat(u"yyyy-MM-dd"_s);
            }
            range->addWidget(new QLabel(u"od"_s, page));
            range->addWidget(row.From);
            range->addWidget(new QLabel(u"do"_s, page));
            range->addWidget(row.To);
            range->addStretch(1);
            grid->addLayout(range, line, 1);
        } else if (!item->LookUpSQL().isEmpty()) {
            row.Choice = new QComboBox(page);
            row.Choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            row.Choice->setMinimumContentsLength(24);
            // A failing query leaves the list empty and disabled while the other rows still work;
            // Apply takes an empty list as no filter.
            try {
                for (const auto &[key, text] : KasaBankFilterChoices(Connection, item))
                    row.Choice->addItem(text, VarToStr(key));
            } catch (const std::exception &) {
                row.Choice->setEnabled(false);
            }
            // findData gives -1 for a stored value missing from the list; the first entry is then
            // selected.
            row.Choice->setCurrentIndex(std::max(0, row.Choice->findData(VarToStr(item->ValueDown()))));
            grid->addWidget(row.Choice, line, 1);
            // Choosing a value takes the filter in.
            connect(row.Choice, &QComboBox::activated, row.Active, [box = row.Active] { box->setChecked(true); });
        } else {
            // An unused filter's stored value is not the user's.
            row.Text = new QLineEdit(item->Active() ? VarToStr(item->ValueDown()) : QString(), page);
            row.Text->setPlaceholderText(u"(początek tekstu)"_s);
            grid->addWidget(row.Text, line, 1);
            // textEdited comes only from typing, so the first letter sets the tick and emptying
            // the box clears it.
            connect(row.Text, &QLineEdit::textEdited, row.Active,
                    [box = row.Active](const QString &text) { box->setChecked(!text.isEmpty()); });
        }
        Rows.push_back(row);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(line, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *buttons = new QDialogButtonBox(this);
    auto *clear = buttons->addButton(u"&Wyczyść"_s, QDialogButtonBox::ResetRole);
    buttons->addButton(u"OK"_s, QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    connect(clear, &QPushButton::clicked, this, &TEKasaBankFiltr::ClearAll);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        Apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    // Tall enough for most rows, never beyond the screen.
    const int room = screen() ? screen()->availableGeometry().height() * 85 / 100 : 560;
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical bar takes its width from the page, and with horizontal scrolling off the right
    // edge would be cut, so the bar is added to the width.
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(std::max(page->sizeHint().width() + bar + 48, fontMetrics().horizontalAdvance(u'M') * 40),
           std::min(room, page->sizeHint().height() + buttons->sizeHint().height() + 40));
}

void TEKasaBankFiltr::ClearAll()
{
    // Only the ticks go; the dates, choices and texts stay in their controls.
    for (TRow &r : Rows)
        r.Active->setChecked(false);
}

void TEKasaBankFiltr::Apply()
{
    // Values are written for unticked rows too, so a date range or a choice is offered again next
    // time although its filter is off.
    for (TRow &r : Rows) {
        TFilterItem *item = r.Item;
        const bool on = r.Active->isChecked();
        if (r.From) {
            item->SetFlag(ffBetween);
            item->SetValueDown(Variant::FromDateTime(QDateToDateTime(r.From->date())));
            item->SetValueUp(Variant::FromDateTime(QDateToDateTime(r.To->date())));
        } else if (r.Choice) {
            item->SetFlag(ffEqu);
            const QString key = r.Choice->currentData().toString();
            // The list holds its keys as text, so an integer filter gets "12" turned back into 12.
            item->SetValueDown(item->FieldType() == ftInteger ? Variant(key.toInt()) : Variant(key));
        } else if (r.Text) {
            item->SetFlag(ffLikeBegin);
            item->SetValueDown(Variant(r.Text->text()));
        }
        // A text or a list without a value filters nothing.
        item->SetActive(on && !(r.Text && r.Text->text().isEmpty()) && !(r.Choice && r.Choice->count() == 0));
    }
}

TKasaBankFiltersEditor::TKasaBankFiltersEditor(TSQLConnection *Connection, QWidget *Window)
    : QObject(Window), m_connection(Connection), m_window(Window)
{
}

bool TKasaBankFiltersEditor::EditFilters(TFilterConteners *Filters)
{
    TEKasaBankFiltr dialog(Filters, m_connection, m_window);
    return dialog.exec() == QDialog::Accepted;
}
