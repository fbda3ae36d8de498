/*
 * Shows the converters in an editable grid under a caption strip and leaves the user's choice as
 * the current record of the caller's dataset. ExecuteCalcFieldGL drives it: Prepare writes the
 * caller's numbers into the dataset, arranges its columns and connects it to the grid, then the
 * key handler ends the modal loop. The dataset stays the caller's and is changed in place, so the
 * numbers written and the column settings outlast the popup.
 */
#include "trade/editors/windows/E_CalcFieldGL.h"

#include "grids/JDBGrid.h"

#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

TECalcFieldGL::TECalcFieldGL(QWidget *owner)
    : TDialogForm(owner), PanelLablel(new QLabel(this)), GL(new TGridList(this)), m_ds(std::make_unique<TDataSource>())
{
    setObjectName(u"ECalcFieldGL"_s);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    PanelLablel->setObjectName(u"PanelLablel"_s);
    PanelLablel->setAutoFillBackground(true);
    QPalette hint = PanelLablel->palette();
    hint.setColor(QPalette::Window, QToolTip::palette().color(QPalette::ToolTipBase));
    hint.setColor(QPalette::WindowText, QToolTip::palette().color(QPalette::ToolTipText));
    PanelLablel->setPalette(hint);
    PanelLablel->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(PanelLablel);
    GL->setObjectName(u"GL"_s);
    GL->SetOption(dgEditing, true);
    GL->SetDataSource(m_ds.get());
    layout->addWidget(GL, 1);
    // Both drawing callbacks compare m_key with the GUID of the dataset's current record, since no
    // record is passed to them. An empty key marks no row.
    GL->OnGetCellTextColor = [this](TGridList *, TField *, QColor &text) {
        if (m_converters && m_converters->Active() && !m_key.isEmpty() &&
            m_converters->FieldByName(u"GUID"_s)->AsString() == m_key)
            text = QColor(Qt::blue);
    };
    GL->OnGetCellParams = [this](TGridList *, TField *, QColor &, QFont &font) {
        if (m_converters && m_converters->Active() && !m_key.isEmpty() &&
            m_converters->FieldByName(u"GUID"_s)->AsString() == m_key)
            font.setBold(true);
    };
    resize(500, 200);
}

// m_ds is a member and dies before the child widgets do, so the grid has to let go of it here, and
// the source of the caller's dataset.
TECalcFieldGL::~TECalcFieldGL()
{
    GL->SetDataSource(nullptr);
    m_ds->SetDataSet(nullptr);
}

void TECalcFieldGL::Prepare(const QString &Caption, const QRect &Cell, TDataSet *Converters, Currency Licznik,
                            Currency Mianownik, const QString &Key)
{
    m_converters = Converters;
    m_key = Key;
    PanelLablel->setText(Caption);
    resize(500, height());
    // The popup is raised by the caption's height so that the grid starts roughly at the cell:
    // with the cell's top at 300 and a caption 20 high it opens at 280.
    if (Cell.left() > 0)
        move(Cell.left(), Cell.top() - PanelLablel->sizeHint().height());
    // Locate stands last in the condition because it moves the cursor; it runs only when there is
    // an active dataset, a key and a numerator column to write.
    if (Converters && Converters->Active() && !Key.isEmpty() && Converters->FindField(u"ilosc_L"_s) &&
        Converters->Locate(u"GUID"_s, Variant(Key))) {
        Converters->Edit();
        Converters->FieldByName(u"ilosc_L"_s)->SetAsFloat(Licznik.ToDouble());
        if (TField *m = Converters->FindField(u"ilosc_M"_s))
            m->SetAsFloat(Mianownik.ToDouble());
        Converters->Post();
    }
    if (Converters) {
        // All columns are hidden first, so a column outside the list below can't show up. The
        // index grows only for columns found, which keeps the visible ones adjacent when one is
        // absent.
        for (TField *f : Converters->Fields())
            f->SetVisible(false);
        const QList<QPair<QString, QString>> shown = {
            {u"Opis"_s, u"Opis"_s}, {u"ilosc_L"_s, u"Licznik"_s}, {u"ilosc_M"_s, u"Mianownik"_s}};
        int index = 0;
        for (const auto &[name, caption] : shown)
            if (TField *f = Converters->FindField(name)) {
                f->SetVisible(true);
                f->SetDisplayLabel(caption);
                f->SetIndex(index++);
                f->SetReadOnly(name == u"Opis"_s);
                // The numbers stay in sight beside a long description.
                if (name == u"Opis"_s)
                    f->SetDisplayWidth(std::min(f->DisplayWidth(), 24));
            }
    }
    // Connected last, so the grid meets the dataset with its columns already arranged and the
    // caller's numbers posted.
    m_ds->SetDataSet(Converters);
}

void TECalcFieldGL::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        SetModalResult(mrOk);
        return;
    }
    if (Event->key() == Qt::Key_Escape) {
        SetModalResult(mrCancel);
        return;
    }
    TDialogForm::keyPressEvent(Event);
}

bool ExecuteCalcFieldGL(const QString &Caption, const QRect &Cell, TDataSet *Converters, Currency Licznik,
                        Currency Mianownik, const QString &Key)
{
    TECalcFieldGL popup;
    popup.Prepare(Caption, Cell, Converters, Licznik, Mianownik, Key);
    const bool ok = popup.ShowModal() == mrOk;
    // A row the user was still typing in when Enter closed the popup is saved here; after Esc it
    // is not posted.
    if (ok && Converters && (Converters->State() == dsEdit || Converters->State() == dsInsert))
        Converters->Post();
    return ok;
}
