// Fuzz target: a report template's text with expressions in brackets and a
// bare expression, parsed and evaluated over names that all have values. A
// template error is an answer; a crash, a sanitizer report or a hang is a
// finding.

#include "tests/fuzz/FuzzInput.h"

#include "report/ReportExpression.h"

namespace {

class TFuzzScope : public IReportScope {
public:
    Variant Identifier(const QString &Name) override
    {
        if (Name.startsWith(u't', Qt::CaseInsensitive))
            return Name;
        return double(Name.size());
    }
    bool CallFunction(const QString &Name, const std::vector<Variant> &Args, Variant &Result) override
    {
        Result = Name + QString::number(Args.size());
        return Name.size() % 2 == 0;
    }
};

}   // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size)
{
    const QString text = FuzzText(Data, Size);
    TFuzzScope scope;
    try {
        const TReportText t = TReportText::Parse(text);
        t.AddRow(scope);
        (void)t.Evaluate(scope, [](const Variant &v) { return ReportValueText(v); });
        t.ResetAggregates();
    } catch (const ERepTemplateError &) {
    }
    try {
        const TReportExpression e = TReportExpression::Parse(text);
        e.AddRow(scope);
        (void)ReportValueText(e.Evaluate(scope), QStringLiteral("#,##0.00"));
    } catch (const ERepTemplateError &) {
    }
    return 0;
}
