#include "services/FiltersEditor.h"

namespace {
std::shared_ptr<IFiltersEditor> &editorSlot()
{
    static std::shared_ptr<IFiltersEditor> s;
    return s;
}
}   // namespace

IFiltersEditor *GlobalFiltersEditor() { return editorSlot().get(); }
void SetGlobalFiltersEditor(std::shared_ptr<IFiltersEditor> editor) { editorSlot() = std::move(editor); }
