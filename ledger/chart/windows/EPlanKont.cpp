/*
 * Lays out the sub-account editor, a list above the fields of its current row, and binds both to
 * one shell. The constructor only builds controls and ties the fields to the data source by field
 * name; the data arrive later in BindData(). There the shell is allowed to navigate and change
 * records, the base editor is bound, and then the list and the header receive their content.
 */
#include "ledger/chart/windows/EPlanKont.h"

#include "ledger/chart/ShlEPlanKont.h"

#include "grids/F_GridList.h"
#include "records/DBEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

QString TEPlanKont::HeaderText(const QString &SymbolFmt, const QString &Name)
{
    // Both values go in with one arg() call, which replaces the markers in a single pass. A name
    // that itself contains %1 is therefore shown as it is; two chained calls would replace it.
    return QStringLiteral("Subkonta konta: %1, \"%2\"").arg(SymbolFmt, Name);
}

TEPlanKont::TEPlanKont(QWidget *owner) : TEData(owner)
{
    setObjectName(QStringLiteral("EPlanKont"));
    SetCaption(QStringLiteral("Subkonta planu kont"));
    SetTitle(QStringLiteral("Subkonta planu kont"));
    SetSysId(PlaceSysId);
    AutoAppend = false;

    LHeader = new QLabel(TabGeneral);
    LHeader->setObjectName(QStringLiteral("LHeader"));
    LHeader->setWordWrap(true);
    QFont bold = LHeader->font();
    bold.setBold(true);
    LHeader->setFont(bold);

    FGL = new TFGridList(TabGeneral);
    FGL->setObjectName(QStringLiteral("FGLPlanKont"));
    FGL->SetSortOnTitleClick(true);
    // Cells are not edited in the list itself; the values are changed in the fields below it.
    FGL->GL->SetOption(dgEditing, false);
    GridList = FGL->GL;

    // The field name also makes the control's object name: "nazwa" gives "Enazwa", with the small
    // letter kept.
    const auto edit = [this](const char *field, int chars) {
        return NewDBEdit(TabGeneral, DS, QString::fromLatin1(field), QStringLiteral("E") + QString::fromLatin1(field), chars);
    };
    EAnalityka = edit("analityka", 6);
    ENazwa = edit("nazwa", 20);
    // Typing stops at 200 characters, whatever the visible width of 20.
    ENazwa->setMaxLength(200);
    EDlPotomka = edit("dl_potomka", 5);
    EPozabilans = edit("pozabilans", 5);
    ERozrach = edit("rozrach", 5);
    EStatus = edit("status", 5);
    EZablokowane = edit("zablokowane", 5);
    EKategoria = edit("kategoria", 12);

    auto *left = new QFormLayout;
    AddFormRow(left, QStringLiteral("&Analityka:"), EAnalityka);
    AddFormRow(left, QStringLiteral("&Nazwa konta:"), ENazwa);
    AddFormRow(left, QStringLiteral("&Dlug.pola podanalityki:"), EDlPotomka);
    AddFormRow(left, QStringLiteral("&Kategoria:"), EKategoria);
    auto *right = new QFormLayout;
    AddFormRow(right, QStringLiteral("&Poz.bilans. (0/1):"), EPozabilans);
    AddFormRow(right, QStringLiteral("&Rozrach. (0/1):"), ERozrach);
    AddFormRow(right, QStringLiteral("&Wyróżnik kosztów:"), EStatus);
    AddFormRow(right, QStringLiteral("&Zablokowane (0/1):"), EZablokowane);
    auto *fields = new QHBoxLayout;
    fields->addLayout(left, 3);
    fields->addLayout(right, 1);

    auto *column = new QVBoxLayout(TabGeneral);
    column->addWidget(LHeader);
    column->addWidget(FGL, 1);
    column->addLayout(fields);
    resize(760, 460);
}

void TEPlanKont::BindData()
{
    TPersistentDataSetShell *shell = Shell();
    // Both permissions are set before TEData::BindData() runs, so the base binds a shell that
    // already has them.
    if (shell) {
        // The sub-accounts are a list edited here: moved through, added, removed.
        shell->AllowNavigate = true;
        shell->AllowRecordActions = true;
    }
    TEData::BindData();
    FGL->SetShell(shell);
    // The cast gives null for no shell or one of another type; the header then keeps the text it
    // had.
    if (const auto *sub = qobject_cast<TShlEPlanKont *>(shell))
        LHeader->setText(HeaderText(sub->ParentSymbolFmt, sub->ParentNazwa));
}
