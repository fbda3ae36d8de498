#pragma once
// The object text of components: the writer that turns a component's
// published properties (and child components) into the indented text form,
// and the reader that parses such a text and sets the properties it names.
//
//   object FC: TFilterConteners
//     Tag = 3
//     Filters = <
//       item
//         Name = 'Data'
//       end>
//   end
//
// Reading is all or nothing: the whole text is parsed and checked against
// the component before the first property is set, so a truncated or damaged
// text raises EParserError or EReadError and leaves the component as it was.

#include "core/Component.h"

#include <QStringList>
#include <functional>

TARNIK_EXCEPTION(EStreamError, Exception)
TARNIK_EXCEPTION(EFilerError, EStreamError)
TARNIK_EXCEPTION(EReadError, EFilerError)
TARNIK_EXCEPTION(EClassNotFound, EFilerError)
TARNIK_EXCEPTION(EParserError, EStreamError)

// Classes whose components a reader may create for child objects that the
// component being read does not own yet.
using TComponentFactory = std::function<TComponent *(TComponent *owner)>;
void RegisterComponentClass(const QMetaObject *cls, TComponentFactory factory);
template <class T> void RegisterComponentClass()
{
    RegisterComponentClass(&T::staticMetaObject, [](TComponent *owner) { return new T(owner); });
}
// A new component of a registered class (nullptr for a class not registered).
TComponent *CreateRegisteredComponent(const QString &className, TComponent *owner);

struct TObjectTextReadOptions {
    // Skip the properties that their classes mark Q_CLASSINFO("NotFromProfile", ...):
    // a text from a user profile never sets statements, field names and the like.
    bool RespectNotFromProfile = false;
    // Further properties never set, by name or dotted path ("Filters[0].SQL").
    QStringList SkipProperties;
};

struct TObjectTextReadResult {
    QStringList Skipped;   // the paths of the properties the text held but that were not set
};

// The object text of the component; child components unless withChildren is
// false. Never raises: an error ends the text where it happened.
QString WriteObjectText(const TComponent *root, bool withChildren = true);

// Reads the first object of the text (anything after its "end" is ignored)
// into the component. The root takes the name in the header.
TObjectTextReadResult ReadObjectText(const QString &text, TComponent *root, const TObjectTextReadOptions &options = {});

// The text rule of object texts for one value (exposed for its own tests and
// for writers of single values): level is the nesting level of the property line.
QString ObjectTextQuote(const QString &value, bool wide, int level);
