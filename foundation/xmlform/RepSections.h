#pragma once
// The sections of a user-defined sheet (TXMLForm): a tree of sections, each
// with the editors (TEditFieldItem) that place a field of the sheet on it.
// Positions, sizes, colours and the font are those the definition gives;
// the section editor lays them out.

#include "filters/EditVariants.h"
#include "datasets/FieldEnums.h"
#include "objects/JContnrs.h"

#include <QPointer>
#include <memory>

class TRepSections;
class TEditFields;

class TXMLFormEnums {
    Q_GADGET
public:
    // Stored by name; the section editor lays out every kind the same way.
    enum TSectionType { sectSimple, sectAkapit, sectParagraph, sectEditor, sectBox, sectVARContainer };
    Q_ENUM(TSectionType)
    enum TFontPitch { fpDefault, fpVariable, fpFixed };
    Q_ENUM(TFontPitch)
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)
};
using TSectionType = TXMLFormEnums::TSectionType;

// Colours as the definitions write them (signed decimal, system colours negative).
constexpr int clWhiteColor = 16777215;
constexpr int clWindowTextColor = -2147483640;

// The font of an editor, as the definition describes it.
struct TEditFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Size = 8;   // points
    TXMLFormEnums::TFontPitch Pitch = TXMLFormEnums::fpDefault;
    TXMLFormEnums::TFontStyles Style;
    int Charset = 1;
    int Color = clWindowTextColor;
};

class TEditFieldItem : public TCollectionItem {
    Q_OBJECT
public:
    TEditFieldItem() = default;

    // The default position: Top 24; a negative Top places the editor below
    // the one before it.
    static constexpr int DefaultLeft = 16, DefaultTop = 24, DefaultWidth = 60;

    QString FieldName;
    // Overrides the field's label when not empty.
    QString DisplayLabel;
    TEditFont Font;
    int Color = clWhiteColor;
    int Left = DefaultLeft, Top = DefaultTop, Width = DefaultWidth, Height = 0;
    TFieldEnums::TAlignment Alignment = TFieldEnums::taLeftJustify;
    bool ReadOnly = false;
    TEditDataType EditDataType = TEditVarItem::edtSimpleEdit;

    void Assign(const TPersistent *source) override;
};

class TEditFields : public TCollection {
    Q_OBJECT
public:
    explicit TEditFields(TPersistent *owner = nullptr);
    TEditFieldItem *GetItem(int index) const { return static_cast<TEditFieldItem *>(Items(index)); }
    TEditFieldItem *Add() { return static_cast<TEditFieldItem *>(TCollection::Add()); }
};

class TSectionItem : public TCollectionItem {
    Q_OBJECT
public:
    TSectionItem();
    ~TSectionItem() override;

    TSectionType SectionType = TXMLFormEnums::sectSimple;
    QString Title, Number;
    // Owned.
    TRepSections *SubSections() const { return m_subSections.get(); }
    TEditFields *Fields() const { return m_fields.get(); }
    // The frame that shows the section, set by the section editor (not owned).
    QPointer<QObject> Frame;

    void Assign(const TPersistent *source) override;

private:
    std::unique_ptr<TRepSections> m_subSections;
    std::unique_ptr<TEditFields> m_fields;
};

class TRepSections : public TCollection {
    Q_OBJECT
public:
    explicit TRepSections(TPersistent *owner = nullptr);
    TSectionItem *GetItem(int index) const { return static_cast<TSectionItem *>(Items(index)); }
    // A new section: simple, numbered by the count of sections after it was
    // added ("1" for the first), titled "Section " and that number.
    TSectionItem *AddSection();
};
