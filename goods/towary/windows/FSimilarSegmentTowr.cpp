/*
 * Composes a search pattern from six name segments and returns it on OK. Each change of a segment
 * runs SetPattern, which collects the texts with SegmentTexts and passes them to
 * GoodsSegmentPattern. The values offered for segments 1 to 5 come from lists held by the goods
 * data module, which RefreshSegments reopens and the destructor frees.
 */
#include "goods/towary/windows/FSimilarSegmentTowr.h"

#include "goods/towary/D_Towary.h"
#include "goods/towary/GoodsSegments.h"

#include "controls/DBMemo.h"
#include "ui/Button.h"
#include "db/ClientDataSet.h"
#include "db/Field.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFSimilarSegmentTowr::TFSimilarSegmentTowr(QWidget *owner) : TEOkCancelDlg(owner)
{
    setObjectName(QStringLiteral("FSimilarSegmentTowr"));
    SetCaption(QStringLiteral("Podaj szukany wzorzec"));
    auto *column = new QVBoxLayout(ContentArea());
    auto *form = new QFormLayout;
    EditWzorzec = new QLineEdit(ContentArea());
    EditWzorzec->setObjectName(QStringLiteral("EditWzorzec"));
    EditWzorzec->setMaxLength(255);
    form->addRow(QStringLiteral("&Wzorzec:"), EditWzorzec);
    for (int i = 1; i <= 5; ++i) {
        auto *combo = new TDBTextCombo(ContentArea());
        combo->setObjectName(QStringLiteral("Segment%1").arg(i));
        combo->setEditable(true);
        combo->lineEdit()->setMaxLength(GoodsSegmentLength);
        // From here on a text change reaches SegmentTexts, which reads EditSegment6. The combos'
        // texts must therefore stay untouched until that field is made below.
        connect(combo, &QComboBox::currentTextChanged, this, [this] { SetPattern(); });
        Segments << combo;
        form->addRow(QStringLiteral("Segment &%1:").arg(i), combo);
    }
    EditSegment6 = new QLineEdit(ContentArea());
    EditSegment6->setObjectName(QStringLiteral("Segment6"));
    EditSegment6->setMaxLength(GoodsSegmentLength);
    connect(EditSegment6, &QLineEdit::textChanged, this, [this] { SetPattern(); });
    form->addRow(QStringLiteral("Segment &6:"), EditSegment6);
    column->addLayout(form);
    ButtonOdswiez = new TButton(QStringLiteral("O&dśwież segm."), mrNone, this);
    ButtonOdswiez->setObjectName(QStringLiteral("ButtonOdswiez"));
    connect(ButtonOdswiez, &QPushButton::clicked, this, [this] { RefreshSegments(); });
    AddBarButton(ButtonOdswiez);
    // The segments compose the pattern as they change; the button is kept
    // for a pattern typed over and wanted back.
    ButtonUstawNazwe = new TButton(QStringLiteral("&Ustaw nazwę"), mrNone, this);
    ButtonUstawNazwe->setObjectName(QStringLiteral("ButtonUstawNazwe"));
    ButtonUstawNazwe->setVisible(false);
    connect(ButtonUstawNazwe, &QPushButton::clicked, this, [this] { SetPattern(); });
    AddBarButton(ButtonUstawNazwe);
    SetDialogWidth(460);
    // Filling comes last because it needs all five combos in Segments and may set off SetPattern,
    // which uses both line edits.
    RefreshSegments();
}

TFSimilarSegmentTowr::~TFSimilarSegmentTowr()
{
    // The lists belong to the module, not to the dialog, and the module may be absent by now.
    if (TDTowary *module = DTowary())
        module->FreeNameSegmentLists();
}

void TFSimilarSegmentTowr::RefreshSegments()
{
    TDTowary *module = DTowary();
    if (!module)
        return;
    // Freed before opening, so that the values are read afresh instead of kept from the previous
    // load.
    module->FreeNameSegmentLists();
    module->OpenNameSegmentLists();
    for (int i = 1; i <= 5; ++i) {
        // Taken before the list is replaced and put back afterwards, so a refresh does not lose
        // what the user entered, even a text that is not among the values.
        const QString typed = Segments[i - 1]->currentText();
        QStringList values;
        // Lists are numbered from 1 and Segments from 0: list 3 fills Segments[2]. A missing or
        // closed list leaves that combo without values.
        if (TClientDataSet *list = module->NameSegmentList(i); list && list->Active())
            for (list->First(); !list->Eof(); list->Next())
                values << list->Fields()[0]->AsString();
        Segments[i - 1]->SetValues(values);
        Segments[i - 1]->setCurrentText(typed);
    }
}

QStringList TFSimilarSegmentTowr::SegmentTexts() const
{
    QStringList texts;
    for (const TDBTextCombo *combo : Segments)
        texts << combo->currentText();
    // Empty segments are kept, so the position tells the segment: the result has six texts and
    // index 5 is segment 6.
    return texts << EditSegment6->text();
}

// Replaces the whole line, including a pattern typed by hand.
void TFSimilarSegmentTowr::SetPattern() { EditWzorzec->setText(GoodsSegmentPattern(SegmentTexts())); }

QString TFSimilarSegmentTowr::Pattern() const { return EditWzorzec->text(); }

bool TFSimilarSegmentTowr::ShowSegmentPatternDialog(QString &pattern)
{
    TFSimilarSegmentTowr dialog;
    if (!dialog.Execute())
        return false;
    // The argument is output only: its old value is not shown in the dialog, and it stays
    // unchanged on cancel.
    pattern = dialog.Pattern();
    return true;
}
