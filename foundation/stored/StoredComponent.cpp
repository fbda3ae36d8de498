/*
 * Moves a component's settings between its live properties and a text, which is a custom text, a
 * plain text or the property store's ini text. Reading the settings first refreshes the text
 * through WritePropsToText; setting them first places the text and then applies it through
 * ReadPropsFromText. SetStoredProps and GetStoredProps add the events and the keeping of initial
 * settings around that path, while files and streams use the inner pair directly.
 */
#include "stored/StoredComponent.h"

#include "core/Cp1250.h"

#include <QFile>
#include <QSaveFile>

TStoredComponent::TStoredComponent(TComponent *owner)
    : TPersistStoredComponent(owner),
      m_propertyStore(std::make_unique<TCustomStoreProps>())
{
    CollectStoredProps();
}

TStoredComponent::~TStoredComponent() = default;

QString TStoredComponent::GetPropsText()
{
    // Must come before the choice below, since PropsText and the property store are filled here.
    // StoreCustomText wins when both flags are set.
    WritePropsToText();
    if (StoreCustomText)
        return GetCustomText();
    if (StoreAsText)
        return PropsText;
    return m_propertyStore->GetIniText();
}

void TStoredComponent::SetPropsText(const QString &text)
{
    if (StoreCustomText)
        SetCustomText(text);
    else if (StoreAsText)
        PropsText = text;
    else
        m_propertyStore->SetIniText(text);
    ReadPropsFromText();
}

void TStoredComponent::SetStoredProps(const QString &text)
{
    // Taken before the new text is applied; afterwards the initial settings would already be
    // overwritten.
    SaveInitialProps();
    SetPropsText(text);
    OnAfterSetProps(this);
}

QString TStoredComponent::GetStoredProps()
{
    OnBeforeGetProps(this);
    return GetPropsText();
}

void TStoredComponent::RestoreInitialProps()
{
    if (InitialProps.isEmpty())
        return;
    // SaveInitialProps runs again inside this call but changes nothing, as InitialProps is not
    // empty here.
    SetStoredProps(InitialProps);
    DoAfterRestoreInitialProps();
    DoBeforeEditorProps();
}

void TStoredComponent::Loaded()
{
    SaveInitialProps();
    TPersistStoredComponent::Loaded();
}

void TStoredComponent::CollectStoredProps()
{
    // Rebuilt before every store and load, so entries added by a descendant's override take part.
    // The call in the constructor reaches only this version, because the descendant does not exist
    // yet.
    m_propertyStore->ClearStoredProps();
    m_propertyStore->SetComponent(this);
    m_propertyStore->SetNamedComponent(this);
}

void TStoredComponent::WritePropsToText()
{
    CollectStoredProps();
    m_propertyStore->StoreProperties();
}

void TStoredComponent::ReadPropsFromText()
{
    CollectStoredProps();
    m_propertyStore->LoadProperties();
}

bool TStoredComponent::WantEditProfile()
{
    // Without a handler that sets it, the answer is no.
    bool accept = false;
    OnWantEditProfile(this, accept);
    return accept;
}

bool TStoredComponent::WantChoiceProfile(QString &profileKey)
{
    bool accept = false;
    OnWantChoiceProfile(this, profileKey, accept);
    return accept;
}

void TStoredComponent::SaveInitialProps()
{
    // The emptiness test keeps the first snapshot: later calls leave it alone. The text comes
    // through GetStoredProps, so OnBeforeGetProps fires as well.
    if (KeepInitialProps && InitialProps.isEmpty())
        InitialProps = GetStoredProps();
}

void TStoredComponent::DoBeforeEditorProps() { OnBeforeEditorProps(this); }

void TStoredComponent::DoFromVisual() { OnFromVisual(this); }

void TStoredComponent::DoToVisual() { OnToVisual(this); }

void TStoredComponent::DoAfterRestoreInitialProps() { OnAfterRestoreInitialProps(this); }

void TStoredComponent::SaveToFile(const QString &fileName)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so an exception
    // from SaveToStream leaves the old file intact.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(QStringLiteral("Nie można utworzyć pliku \"%1\". %2").arg(fileName, file.errorString()));
    SaveToStream(file);
    if (!file.commit())
        throw EFCreateError(QStringLiteral("Nie można utworzyć pliku \"%1\". %2").arg(fileName, file.errorString()));
}

void TStoredComponent::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Nie można otworzyć pliku \"%1\". %2").arg(fileName, file.errorString()));
    LoadFromStream(file);
}

void TStoredComponent::SaveToStream(QIODevice &stream)
{
    DoBeforeSave();
    const QByteArray bytes = Cp1250Encode(GetPropsText());
    if (stream.write(bytes) != bytes.size())
        throw EStreamError(QStringLiteral("Błąd zapisu do strumienia"));
}

void TStoredComponent::LoadFromStream(QIODevice &stream)
{
    // Clearing comes first, so that the text is applied to emptied settings and not mixed with the
    // previous ones.
    ClearProps();
    SetPropsText(Cp1250Decode(stream.readAll()));
    DoAfterLoad();
}
