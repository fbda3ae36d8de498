/*
 * Runs a two-page dialog that splits one amount into instalments. TInstalmentsModel holds the rows
 * and rebalances them after an amount is edited, while TERatyWizard moves between the pages and
 * talks to the server through Instalments. Next fills the model from the server's proposal, the
 * grid or SetAmount changes it, and Finish sends its rows back. The model is the one place the
 * rows live, so the grid, the sum label and Finish all read the same state. Both server calls
 * report a refusal by exception, which leaves the wizard on its current page.
 */
#include "settlements/windows/instalments/E_RatyWizard.h"

#include "connection/ConnectSupport.h"
#include "services/ScreenApplication.h"

#include <QAbstractTableModel>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Polish formatting with two decimals, so 12345.5 reads as "12 345,50". The group separator is a
// non-breaking space, which setData has to strip again before parsing.
QString moneyText(const Currency &v) { return QLocale(QLocale::Polish).toString(v.ToDouble(), 'f', 2); }

// The order is shared with the names array in headerData; a column inserted here needs its heading
// at the same position there. ColumnCount stays last because it serves as the number of columns.
enum Column { ColKwota, ColNrDokFin, ColDataPlatnosci, ColDataWystaw, ColOpis, ColumnCount };

}   // namespace

// The instalment rows as the grid edits them; an amount's edit balances
// the rows against the document's amount.
class TInstalmentsModel : public QAbstractTableModel {
public:
    TInstalmentsModel(const Currency &Amount, QObject *parent) : QAbstractTableModel(parent), m_amount(Amount) {}

    // Replaces the whole set. A model reset sends no dataChanged, so a listener on that signal
    // alone, such as the sum label, hears nothing from here.
    void Reset(std::vector<TInstalmentRow> Rows)
    {
        beginResetModel();
        m_rows = std::move(Rows);
        endResetModel();
    }
    // The reference points into the model, so it shows later edits and its elements are replaced
    // by the next Reset.
    const std::vector<TInstalmentRow> &Rows() const { return m_rows; }
    void SetAmount(int row, const Currency &amount)
    {
        // The sign is tested before the cast, since -1 cast to size_t would become a huge number.
        // A row outside the list is ignored silently.
        if (row < 0 || size_t(row) >= m_rows.size())
            return;
        m_rows[size_t(row)].CKwotaWal = amount;
        Instalments::Balance(m_rows, m_amount);
        // Balancing may change other rows than the edited one, so the whole amount column is
        // announced.
        emit dataChanged(index(0, ColKwota), index(rowCount() - 1, ColKwota));
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A table has no child rows, so a valid parent must give 0; the same holds for
        // columnCount.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        static const char *names[] = {"Kwota", "Nr dok fin", "Data płatności", "Data wystawienia", "Opis"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
            return QVariant();
        return QString::fromUtf8(names[section]);
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        const Qt::ItemFlags base = QAbstractTableModel::flags(i);
        // The document number is read-only in the grid, and setData refuses that column as well.
        return i.column() == ColNrDokFin ? base : base | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (!i.isValid() || size_t(i.row()) >= m_rows.size())
            return QVariant();
        const TInstalmentRow &r = m_rows[size_t(i.row())];
        // Must stand before the role check below, which drops every role except display and edit.
        if (role == Qt::TextAlignmentRole && i.column() == ColKwota)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QVariant();
        switch (i.column()) {
        // Display and edit get the same text, so an editor opens with the separators included and
        // setData must accept them.
        case ColKwota: return moneyText(r.CKwotaWal);
        case ColNrDokFin: return r.NumerDokFin;
        // Editing receives a real QDate, which makes the default delegate open a date editor;
        // display receives fixed ISO text that does not depend on the locale.
        case ColDataPlatnosci: return role == Qt::EditRole ? QVariant(r.DataPlatnosci) : QVariant(r.DataPlatnosci.toString(u"yyyy-MM-dd"_s));
        case ColDataWystaw: return role == Qt::EditRole ? QVariant(r.DataWystaw) : QVariant(r.DataWystaw.toString(u"yyyy-MM-dd"_s));
        case ColOpis: return r.Opis;
        default: return QVariant();
        }
    }
    // False means the value was refused and the row keeps what it had. The amount goes through
    // SetAmount because it affects other rows, while dates and the description change just their
    // own cell.
    bool setData(const QModelIndex &i, const QVariant &value, int role) override
    {
        if (!i.isValid() || role != Qt::EditRole || size_t(i.row()) >= m_rows.size())
            return false;
        TInstalmentRow &r = m_rows[size_t(i.row())];
        switch (i.column()) {
        case ColKwota: {
            QString t = value.toString();
            // Accepts what moneyText printed as well as a typed dot: "12 345.50" becomes
            // "12345,50" before parsing with a comma as the decimal sign.
            t.remove(u' ').remove(QChar(0xA0)).replace(u'.', u',');
            Currency amount;
            if (!Currency::TryParse(QStringView(t), u',', amount))
                return false;
            // SetAmount sends its own signal for the column, so this case returns without reaching
            // the shared emit below.
            SetAmount(i.row(), amount);
            return true;
        }
        case ColDataPlatnosci:
        case ColDataWystaw: {
            // The date editor hands over a QDate, other callers may pass text; text has to be in
            // the form yyyy-MM-dd.
            const QDate d = value.typeId() == QMetaType::QDate ? value.toDate()
                                                               : QDate::fromString(value.toString(), u"yyyy-MM-dd"_s);
            if (!d.isValid())
                return false;
            (i.column() == ColDataPlatnosci ? r.DataPlatnosci : r.DataWystaw) = d;
            break;
        }
        // Longer text is cut to 250 characters without a message.
        case ColOpis: r.Opis = value.toString().left(250); break;
        default: return false;
        }
        emit dataChanged(i, i);
        return true;
    }

private:
    // The amount being split, fixed at construction; it is the target of each balancing.
    Currency m_amount;
    std::vector<TInstalmentRow> m_rows;
};

TERatyWizard::TERatyWizard(TSQLConnection *Connection, const QString &GUID, const Currency &Amount, QWidget *parent)
    : QDialog(parent), m_connection(Connection), m_guid(GUID), m_amount(Amount),
      m_model(new TInstalmentsModel(Amount, this))
{
    setObjectName(u"ERatyWizard"_s);
    setWindowTitle(Caption);
    LTitle = new QLabel(this);
    LTitle->setObjectName(u"LTitle"_s);
    QFont bold = LTitle->font();
    bold.setBold(true);
    LTitle->setFont(bold);
    LSubtitle = new QLabel(this);
    LSubtitle->setObjectName(u"LSubtitle"_s);
    Pages = new QStackedWidget(this);

    auto *count = new QWidget(Pages);
    auto *form = new QFormLayout(count);
    form->addRow(new QLabel(u"Kwota do rozbicia: %1"_s.arg(moneyText(m_amount)), count));
    EIloscRat = new QSpinBox(count);
    EIloscRat->setObjectName(u"EIloscRat"_s);
    // At least one instalment, so the server is never asked for zero or a negative count.
    EIloscRat->setRange(1, 120);
    EIloscRat->setValue(1);
    form->addRow(u"Podaj ilość rat:"_s, EIloscRat);
    Pages->addWidget(count);

    auto *rows = new QWidget(Pages);
    auto *rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    Grid = new QTableView(rows);
    Grid->setObjectName(u"GridRaty"_s);
    Grid->setModel(m_model);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->verticalHeader()->hide();
    // A single click or a key press already opens the cell's editor.
    Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    rowsLayout->addWidget(Grid, 1);
    LSuma = new QLabel(rows);
    LSuma->setObjectName(u"LSuma"_s);
    LSuma->setAlignment(Qt::AlignRight);
    rowsLayout->addWidget(LSuma);
    Pages->addWidget(rows);
    // The sum is recomputed from the rows on each dataChanged, whether the change came from the
    // grid, from SetAmount or from the signal Next sends by hand.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] {
        LSuma->setText(u"Suma rat: %1 z %2"_s.arg(moneyText(Instalments::Sum(m_model->Rows())), moneyText(m_amount)));
    });

    auto *buttons = new QDialogButtonBox(this);
    BtnBack = buttons->addButton(u"< &Wstecz"_s, QDialogButtonBox::ActionRole);
    BtnNext = buttons->addButton(u"&Dalej >"_s, QDialogButtonBox::ActionRole);
    // The action role does not close the dialog by itself; the handler below accepts only when
    // Finish succeeds, so a refusal keeps the edited rows on screen.
    BtnFinish = buttons->addButton(u"&Zakończ"_s, QDialogButtonBox::ActionRole);
    buttons->addButton(u"&Anuluj"_s, QDialogButtonBox::RejectRole);
    // Going back only switches the page. The rows stay in the model until Next replaces them with
    // a new proposal, and edits made to them are lost then.
    connect(BtnBack, &QPushButton::clicked, this, [this] { showPage(0); });
    connect(BtnNext, &QPushButton::clicked, this, [this] { Next(); });
    connect(BtnFinish, &QPushButton::clicked, this, [this] {
        if (Finish())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LTitle);
    layout->addWidget(LSubtitle);
    layout->addWidget(Pages, 1);
    layout->addWidget(buttons);
    // Comes after the labels and buttons are created, because showPage touches all of them.
    showPage(0);
    resize(720, 400);
}

// Page is 0 for the count or 1 for the rows. Buttons, titles and the default button are set
// together here, so Enter goes to "Dalej" on the first page and to "Zakończ" on the second.
void TERatyWizard::showPage(int Page)
{
    Pages->setCurrentIndex(Page);
    LTitle->setText(Page == 0 ? u"Rozbicie na raty"_s : u"Tworzenie zestawu rat"_s);
    LSubtitle->setText(Page == 0 ? u"Podaj na ile rat rozbić kwotę"_s : u"Wprowadź kwoty oraz dodatkowe dane"_s);
    BtnBack->setEnabled(Page == 1);
    BtnNext->setEnabled(Page == 0);
    BtnNext->setDefault(Page == 0);
    BtnFinish->setEnabled(Page == 1);
    BtnFinish->setDefault(Page == 1);
}

bool TERatyWizard::Next()
{
    if (!m_connection)
        return false;
    try {
        // Init runs before Reset is entered, so when it throws the previous rows stay in the model
        // and the page does not change.
        m_model->Reset(Instalments::Init(m_connection, m_guid, EIloscRat->value()));
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    // Sent by hand because Reset does not trigger the sum label; without it page 2 would open with
    // an empty or old sum. The label's handler ignores the indexes, so invalid ones are enough.
    emit m_model->dataChanged(QModelIndex(), QModelIndex());
    Grid->resizeColumnsToContents();
    showPage(1);
    return true;
}

bool TERatyWizard::Finish()
{
    // With no rows there is nothing to apply, as when Finish is called before a successful Next.
    if (!m_connection || m_model->Rows().empty())
        return false;
    // A pending edit of the grid is posted first.
    Grid->setCurrentIndex(QModelIndex());
    try {
        const QString info = Instalments::Apply(m_connection, m_guid, m_model->Rows());
        // The server may succeed and still return a text; it is shown as information and the
        // result stays true.
        if (!info.isEmpty())
            ScreenInfo(info);
    } catch (const std::exception &e) {
        ScreenError(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

const std::vector<TInstalmentRow> &TERatyWizard::Rows() const { return m_model->Rows(); }

// Goes straight to the model, so the balancing and the sum label work as they do for an edit in
// the grid.
void TERatyWizard::SetAmount(int Row, const Currency &Amount) { m_model->SetAmount(Row, Amount); }

bool ExecuteRatyWizard(const QString &GUID, const Currency &Amount, QWidget *parent)
{
    IConnectSupport *work = ConnectSupport();
    TSQLConnection *connection = work ? work->GetConnection() : nullptr;
    if (!connection) {
        ScreenError(u"Brak połączenia z bazą danych."_s);
        return false;
    }
    TERatyWizard wizard(connection, GUID, Amount, parent);
    // The dialog is accepted only after Finish returned true, so Accepted means that the server
    // call went through.
    return wizard.exec() == QDialog::Accepted;
}
