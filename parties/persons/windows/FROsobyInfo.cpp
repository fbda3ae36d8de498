/*
 * Shows one person's names, department, register numbers and sizes, and saves them together. The
 * edits share one data source, so Bind moves them to another dataset in one step, while the sizes
 * are read separately by person key in LoadSizes. Apply then writes both parts.
 */
#include "parties/persons/windows/FROsobyInfo.h"

#include "parties/persons/windows/EAntropometryczne.h"

#include "bases/EData.h"
#include "records/DBEdit.h"
#include "shells/PersistentDataSetBrowseShell.h"

#include "db/DataSet.h"
#include "db/DataSource.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFROsobyInfo::TFROsobyInfo(QWidget *parent) : TFrame(parent), m_source(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("FROsobyInfo"));
    BoxPodstawowe = new QGroupBox(QStringLiteral("Dane podstawowe   "), this);
    BoxEwidencja = new QGroupBox(this);
    BoxRozmiary = new QGroupBox(QStringLiteral("Rozmiary   "), this);
    // The edits are tied to m_source, which gets its dataset only in Bind, so they can be built
    // before a shell is known.
    const auto edit = [this](QWidget *owner, const char *name, const char *field) {
        return NewDBEdit(owner, m_source.get(), QString::fromLatin1(field), QString::fromLatin1(name));
    };
    ENazwisko = edit(BoxPodstawowe, "EInfoNazwisko", "Nazwisko");
    EImiona = edit(BoxPodstawowe, "EInfoImiona", "imiona");
    EDzial = edit(BoxPodstawowe, "EInfoDzial", "nazwa_dzialu");
    auto *basic = new QFormLayout(BoxPodstawowe);
    AddRowTo(basic, QStringLiteral("Nazwisko:"), ENazwisko);
    AddRowTo(basic, QStringLiteral("Imiona:"), EImiona);
    AddRowTo(basic, QStringLiteral("Dział:"), EDzial);
    EInfo1 = edit(BoxEwidencja, "EInfo1", "info1");
    EInfo2 = edit(BoxEwidencja, "EInfo2", "info2");
    auto *numbers = new QFormLayout(BoxEwidencja);
    AddRowTo(numbers, QStringLiteral("Nr ewid."), EInfo1);
    AddRowTo(numbers, QStringLiteral("Nr szafy"), EInfo2);
    // Stays hidden until FocusNrEwid asks for the numbers.
    BoxEwidencja->setVisible(false);
    FRAntropometryczne = new TFRAntropometryczne(BoxRozmiary);
    // The sizes box shows the measurements without a caption or lines of its own.
    BoxRozmiary->setTitle(QString());
    BoxRozmiary->setFlat(true);
    auto *sizes = new QVBoxLayout(BoxRozmiary);
    sizes->setContentsMargins(0, 0, 0, 0);
    sizes->addWidget(FRAntropometryczne);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BoxPodstawowe);
    column->addWidget(BoxEwidencja);
    column->addWidget(BoxRozmiary, 1);
}

// Defined here, where TDataSource is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
TFROsobyInfo::~TFROsobyInfo() = default;

void TFROsobyInfo::AddRowTo(QFormLayout *Form, const QString &Caption, QWidget *Field)
{
    // addRow with a ready label sets no buddy, so it is set by hand.
    auto *label = new QLabel(Caption, Field->parentWidget());
    label->setBuddy(Field);
    Form->addRow(label, Field);
}

// A null shell takes the dataset away from the edits.
void TFROsobyInfo::Bind(TPersistentDataSetShell *Shell)
{
    m_shell = Shell;
    m_source->SetDataSet(Shell ? Shell->GetDataSet() : nullptr);
}

// An empty key opens no sizes, and Apply saves none for it.
void TFROsobyInfo::LoadSizes(const QString &PersonGUID)
{
    m_personGUID = PersonGUID;
    if (!PersonGUID.isEmpty())
        FRAntropometryczne->Open(PersonGUID);
}

// A change can wait in three places: a row still in edit or insert, posted rows the browse shell
// has not applied, and the sizes. A null dataset or a shell of another type counts as unchanged
// for its part.
bool TFROsobyInfo::IsModified() const
{
    TDataSet *ds = m_source->DataSet();
    const bool rowChanged = ds && (ds->State() == dsEdit || ds->State() == dsInsert);
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    return rowChanged || (browse && browse->GetChangeCount() > 0) || FRAntropometryczne->ChangeCount() > 0;
}

bool TFROsobyInfo::Apply()
{
    TDataSet *ds = m_source->DataSet();
    // Posting comes first, so that the open row is among the changes counted and applied below.
    if (ds && (ds->State() == dsEdit || ds->State() == dsInsert))
        ds->Post();
    if (!m_personGUID.isEmpty() && FRAntropometryczne->ChangeCount() > 0)
        FRAntropometryczne->Save();
    auto *browse = dynamic_cast<TPersistentDataSetBrowseShell *>(m_shell);
    // With no browse shell or no pending change the answer is true without an apply. With 2
    // pending changes, a result of 0 gives true and 1 gives false.
    return !browse || browse->GetChangeCount() == 0 || browse->ApplyChanges(-1) == 0;
}

void TFROsobyInfo::FocusNrEwid()
{
    // The box must be shown first, because an edit in a hidden box cannot hold the keyboard focus.
    BoxEwidencja->setVisible(true);
    EInfo1->setFocus();
}

void TFROsobyInfo::SetBasicVisible(bool On) { BoxPodstawowe->setVisible(On); }
