/*
 * Builds the modal grid window over a control file view: Make creates and labels it, ShowView runs
 * it and frees it on return.
 */
#include "tax/windows/FDBC_JPK.h"

#include "core/FormatFloat.h"
#include "grids/JDBGrid.h"

TFDBC_JPK::TFDBC_JPK(QWidget *owner) : TFDBChild(owner) { setObjectName(QStringLiteral("FDBC_JPK")); }

std::unique_ptr<TFDBC_JPK> TFDBC_JPK::Make(TJpkView &View)
{
    std::unique_ptr<TFDBC_JPK> window(static_cast<TFDBC_JPK *>(
        CreateBrowseWindow(View.WindowKey, View.Data.get(), [] { return new TFDBC_JPK; }, bmClose, false, nullptr)));
    window->SetStoreKey(QStringLiteral("FDBC_JPK%1").arg(View.WindowKey));
    // The footer callback keeps its own copy of the sums, so it does not refer back to the view. A
    // column without a sum, or no field at all, gets an empty text.
    const QMap<QString, Currency> sums = View.Sums;
    window->GL->SetColumnSummaries([sums](TField *field) {
        const auto it = field ? sums.find(field->FieldName()) : sums.end();
        return it == sums.end() ? QString() : FormatCurr(QStringLiteral("###,##0.00"), *it);
    });
    window->SetSysId(View.WindowKey);
    window->SetTitle(View.Caption);
    return window;
}

void TFDBC_JPK::ShowView(TJpkView &View)
{
    std::unique_ptr<TFDBC_JPK> window = Make(View);
    window->PrepareModalShow();
    window->ShowModal();
}
