#include "stored/StoredComponentPersist.h"

bool TJStoredComponentPersist_::WantProperty(const QString &) { return true; }

bool TJStoredComponentPersist_::BeforeWriteText(bool) { return true; }

bool TJStoredComponentPersist_::BeforeReadText(bool) { return true; }

void TJStoredComponentPersist_::GetStoredText(QString &) {}

void TJStoredComponentPersist_::SetStoredText(const QString &) {}

void TJStoredComponentPersist::GetStoredText(QString &text)
{
    text.clear();
    try {
        IObjectReaderWriter *rw = ObjectReaderWriter();
        if (BeforeWriteText(true) && rw) {
            rw->WritePersist(this);
            Variant value;
            rw->GetValue(value);
            text = VarToStr(value);
        }
    } catch (...) {
        BeforeWriteText(false);
        throw;
    }
    BeforeWriteText(false);
}

void TJStoredComponentPersist::SetStoredText(const QString &text)
{
    try {
        IObjectReaderWriter *rw = ObjectReaderWriter();
        if (BeforeReadText(true) && rw) {
            rw->SetValue(Variant(text));
            rw->ReadPersist(this);
        }
    } catch (...) {
        BeforeReadText(false);
        throw;
    }
    BeforeReadText(false);
}
