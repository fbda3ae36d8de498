/*
 * Shows the notebook's rows in a Qt table view without copying them: data() reads the row at each
 * request and setData() writes an accepted edit straight back into it. The rows belong to the
 * notebook, so after they change as a whole Reset() has to run, or the views go on with old row
 * counts. An accepted figure or date clears the notebook's Saved flag and repaints its line; the
 * mark by the symbol does neither.
 */
#include "orders/notebook/windows/NotebookModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

using namespace Qt::StringLiterals;

// Only the pointer is kept, so the notebook has to outlive the model.
TNotebookModel::TNotebookModel(TNotebook *Notebook, QObject *parent) : QAbstractTableModel(parent), m_notebook(Notebook) {}

int TNotebookModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_notebook->Rows.size()); }

int TNotebookModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

// The views read everything again and drop their current cell and selection; a caller that wants
// to keep its place must restore it afterwards.
void TNotebookModel::Reset()
{
    beginResetModel();
    endResetModel();
}

QVariant TNotebookModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed directly by section, so the order must follow the Column enum: section 2 is cIle and
    // reads "Ilość PU". A new column needs its title at the same position.
    static const char16_t *titles[] = {u"Symbol", u"Towar", u"Ilość PU", u"Powin.zam.", u"Cena", u"Wartość",
                                       u"Termin realiz.", u"Sezonowość", u"Dostawca", u"Stan min.", u"Ost. 7 dni",
                                       u"Ost. 31 dni", u"Ost. rok", u"Zapotrzeb."};
    return section >= 0 && section < ColumnCount ? QString::fromUtf16(titles[section]) : QVariant();
}

Qt::ItemFlags TNotebookModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // The same four columns that setData() takes under EditRole; one added only here would open an
    // editor whose value is refused.
    if (index.column() == cIle || index.column() == cIlePot || index.column() == cTermin || index.column() == cSezon)
        f |= Qt::ItemIsEditable;
    // The mark for the supplier change sits by the symbol.
    if (index.column() == cSymbol)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TNotebookModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_notebook->Rows.size())
        return {};
    const TNotebookRow &r = m_notebook->Rows[index.row()];
    const QLocale pl(QLocale::Polish);
    auto qty = [&](double v) { return pl.toString(v, 'f', 2); };
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // The edit role hands out the bare number or date, so the delegate can pick an editor by
        // its type; the display role gives Polish text, 12.5 as "12,50".
        const bool edit = role == Qt::EditRole;
        switch (index.column()) {
        case cSymbol: return r.TowrSymbol;
        case cTowar: return r.Towar;
        case cIle: return edit ? QVariant(r.Ile) : QVariant(qty(r.Ile));
        case cIlePot: return edit ? QVariant(r.IlePot) : QVariant(qty(r.IlePot));
        case cCena: return qty(r.Cena);
        // Computed at each request and stored nowhere, so it follows every change of Ile.
        case cWartosc: return qty(r.Cena * r.Ile);
        case cTermin: return edit ? QVariant(r.terminrealizacji) : QVariant(r.terminrealizacji.toString(u"dd-MM-yyyy"_s));
        case cSezon: return edit ? QVariant(r.sezonowosc) : QVariant(pl.toString(r.sezonowosc, 'f', 2));
        case cDostawca: return r.KontrSymbol;
        case cMinStan: return qty(r.min_stan_alert);
        case cIlosc7: return qty(r.Ilosc7);
        case cIlosc31: return qty(r.Ilosc31);
        case cIlosc365: return qty(r.Ilosc365);
        case cZapotrz: return qty(r.ilosc_zapotrz);
        default: return {};
        }
    }
    if (role == Qt::CheckStateRole && index.column() == cSymbol)
        return r.checked ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::TextAlignmentRole && index.column() != cSymbol && index.column() != cTowar &&
        index.column() != cDostawca)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    // The lowest byte is red, then green, then blue: 255 gives pure red. 0 leaves the text in the
    // view's own colour.
    if (role == Qt::ForegroundRole && r.kolor != 0)
        return QBrush(QColor(r.kolor & 0xff, (r.kolor >> 8) & 0xff, (r.kolor >> 16) & 0xff));
    if (role == Qt::FontRole && r.styl != 0) {
        // One bit for each trait, freely combined: 5 is bold (1) and underlined (4).
        QFont f;
        f.setBold(r.styl & 1);
        f.setItalic(r.styl & 2);
        f.setUnderline(r.styl & 4);
        f.setStrikeOut(r.styl & 8);
        return f;
    }
    return {};
}

bool TNotebookModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role == Qt::CheckStateRole && index.isValid() && index.column() == cSymbol &&
        index.row() < m_notebook->Rows.size()) {
        m_notebook->Rows[index.row()].checked = value.toInt() == Qt::Checked;
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (role != Qt::EditRole || !index.isValid() || index.row() >= m_notebook->Rows.size())
        return false;
    TNotebookRow &r = m_notebook->Rows[index.row()];
    bool ok = true;
    switch (index.column()) {
    case cIle: r.Ile = value.toDouble(&ok); break;
    case cIlePot: r.IlePot = value.toDouble(&ok); break;
    case cSezon: r.sezonowosc = value.toDouble(&ok); break;
    case cTermin:
        // Tested before the assignment, so an invalid date leaves the old one in the row.
        ok = value.toDate().isValid();
        if (ok)
            r.terminrealizacji = value.toDate();
        break;
    default: return false;
    }
    if (!ok)
        return false;
    m_notebook->Saved = false;
    // The whole line is announced because the value column depends on the quantity: at price 2.50,
    // changing Ile from 2 to 4 moves it from 5,00 to 10,00.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), ColumnCount - 1));
    return true;
}
