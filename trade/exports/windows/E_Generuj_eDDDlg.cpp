/*
 * Shows the prepared eDD rows in a grid, writes their files and then has the server record them.
 * Prepare must run before Generate, because it reads the target folder and takes ownership of the
 * rows that the grid shows and Generate works on. The data source links grid and rows, so it is
 * detached whenever the rows are about to be replaced or destroyed.
 */
#include "trade/exports/windows/E_Generuj_eDDDlg.h"

#include "trade/exports/EddFiles.h"

#include "grids/JDBGrid.h"

#include "core/Exceptions.h"
#include "db/ClientDataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "services/ScreenApplication.h"
#include "settings/RegKelt.h"

#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A column absent from the server's result is passed over, so the dialog still opens without it.
void eddColumn(TDataSet *Rows, const QString &Name, const QString &Label, int Width)
{
    if (TField *f = Rows->FindField(Name)) {
        f->SetDisplayLabel(Label);
        f->SetDisplayWidth(Width);
        f->SetVisible(true);
    }
}

}   // namespace

TEGeneruj_eDDDlg::TEGeneruj_eDDDlg(QWidget *owner)
    : TEOkCancelDlg(owner), GridEdd(nullptr), ButtonGeneruj(new TButton(this)),
      m_source(std::make_unique<TDataSource>())
{
    setObjectName(u"EGeneruj_eDDDlg"_s);
    SetCaption(u"Generuj eDD dla zaznaczonych"_s);
    auto *layout = new QVBoxLayout(ContentArea());
    GridEdd = new TGridList(ContentArea());
    GridEdd->setObjectName(u"GridEdd"_s);
    GridEdd->SetOption(dgRowSelect, true);
    GridEdd->SetOption(dgEditing, false);
    GridEdd->SetDataSource(m_source.get());
    layout->addWidget(GridEdd, 1);
    ButtonGeneruj->setObjectName(u"ButtonGeneruj"_s);
    ButtonGeneruj->setText(u"Generuj eDD"_s);
    AddBarButton(ButtonGeneruj);
    ButtonOK->hide();
    ButtonCancel->setText(u"Zamknij"_s);
    // Errors are caught here, within the slot, because an exception must not travel through Qt's
    // signal delivery.
    connect(ButtonGeneruj, &QPushButton::clicked, this, [this] {
        try {
            Generate();
        } catch (const Exception &e) {
            ScreenError(e.Message());
        }
    });
    // Only the Status_opis cell is coloured, but by the value of Status_xml in the same row. A
    // missing status field reads as an empty text.
    GridEdd->OnGetCellTextColor = [](TGridList *grid, TField *f, QColor &text) {
        if (!f || f->FieldName().compare(u"Status_opis"_s, Qt::CaseInsensitive) != 0)
            return;
        TField *status = grid->DataSet() ? grid->DataSet()->FindField(u"Status_xml"_s) : nullptr;
        const QString s = status ? status->AsString() : QString();
        if (s == TEddFiles::StatusCreated)
            text = QColor(0, 128, 0);
        else if (s != TEddFiles::StatusOk)
            text = Qt::red;
    };
    SetDialogWidth(960);
    SetContentHeight(320);
}

TEGeneruj_eDDDlg::~TEGeneruj_eDDDlg()
{
    // The grid is a child widget and is deleted by the base class after this class's members, so
    // the rows are unhooked while everything still exists.
    m_source->SetDataSet(nullptr);
}

void TEGeneruj_eDDDlg::Prepare()
{
    m_folder = RegKelt() ? RegKelt()->ReadString(TEddFiles::FolderKey, TEddFiles::FolderDefault)
                         : TEddFiles::FolderDefault;
    // Detached first: the assignment below destroys the previous rows, which the source would
    // otherwise still point at.
    m_source->SetDataSet(nullptr);
    m_rows = TEddFiles::Prepare();
    if (!m_rows)
        return;
    // Everything is hidden first, so only the columns named below show. Fields become writable for
    // code; the grid itself has editing off.
    for (int i = 0; i < m_rows->FieldCount(); ++i) {
        m_rows->Fields()[i]->SetVisible(false);
        m_rows->Fields()[i]->SetReadOnly(false);
    }
    eddColumn(m_rows.get(), u"NrDokFin"_s, u"Nr dok fin"_s, 14);
    eddColumn(m_rows.get(), u"datawystaw"_s, u"Data wystaw"_s, 11);
    eddColumn(m_rows.get(), u"Nazwa_pliku"_s, u"Nazwa pliku"_s, 24);
    eddColumn(m_rows.get(), u"Status_xml"_s, u"Status"_s, 34);
    eddColumn(m_rows.get(), u"Status_opis"_s, u"Opis"_s, 30);
    m_source->SetDataSet(m_rows.get());
}

void TEGeneruj_eDDDlg::Generate()
{
    if (!m_rows)
        return;
    {
        // The grid does not repaint while the rows are worked through; the guard turns painting on
        // again even when the writing throws, in which case Apply is not reached.
        GridEdd->setUpdatesEnabled(false);
        const auto updates = qScopeGuard([this] { GridEdd->setUpdatesEnabled(true); });
        TEddFiles::Generate(m_rows.get(), m_folder);
    }
    const QString msg = TEddFiles::Apply();
    if (!msg.isEmpty())
        ScreenInfo(msg);
}

bool ExecuteGenerujEddDialog()
{
    TEGeneruj_eDDDlg dialog;
    dialog.Prepare();
    return dialog.Execute();
}
