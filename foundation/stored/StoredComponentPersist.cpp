/*
 * Turns a persistent object into text and back through the object reader and writer, with a pair
 * of hook calls around each direction; the base class accepts everything and stores nothing.
 */
#include "stored/StoredComponentPersist.h"
#include "core/ScopeGuard.h"

bool TJStoredComponentPersist_::WantProperty(const QString &) { return true; }

bool TJStoredComponentPersist_::BeforeWriteText(bool) { return true; }

bool TJStoredComponentPersist_::BeforeReadText(bool) { return true; }

void TJStoredComponentPersist_::GetStoredText(QString &) {}

void TJStoredComponentPersist_::SetStoredText(const QString &) {}

void TJStoredComponentPersist::GetStoredText(QString &text)
{
    text.clear();
    // The guard makes the closing call on every way out, also after a refusal or an exception. A
    // refusal or a missing writer leaves the text empty.
    const TFinally done([this] { BeforeWriteText(false); });
    IObjectReaderWriter *rw = ObjectReaderWriter();
    if (BeforeWriteText(true) && rw) {
        rw->WritePersist(this);
        Variant value;
        rw->GetValue(value);
        text = VarToStr(value);
    }
}

void TJStoredComponentPersist::SetStoredText(const QString &text)
{
    const TFinally done([this] { BeforeReadText(false); });
    IObjectReaderWriter *rw = ObjectReaderWriter();
    if (BeforeReadText(true) && rw) {
        rw->SetValue(Variant(text));
        rw->ReadPersist(this);
    }
}
