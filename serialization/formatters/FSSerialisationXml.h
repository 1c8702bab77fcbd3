#pragma once
// Objects written into an element of an XML DOM that the caller builds: the name of the
// object's meta-information in the attribute "metainfo", then the object's own content.
// Reading makes an object of the named class and lets it read the element. Also the debug
// renderings of an object as text or XML, evaluated from a debugger.

#include "foundation/objects/ListeMetaInfo.h"
#include "platform/rtl/ChainesRessource.h"
#include "platform/rtl/Interfaces.h"

class IElementXml;
class TObject;

extern const TChaineRessource RS_MetaInfoInconnue; // "Meta info inconnue " (then the name)

class IFSSerialisableXml : public virtual IAvecMetaInfoClasse {
    KT_INTERFACE(IFSSerialisableXml, "{23BB7126-8B8B-4CB9-BE79-090D70ECFAD3}")
public:
    virtual void EcrireDansNoeud(const Ref<IElementXml>& ANoeud) = 0;
    virtual void LireDepuisNoeud(const Ref<IElementXml>& ANoeud) = 0;
};

class TFSSerialisationXml : public TClasseNonInstanciable {
public:
    // Nothing for no object. Otherwise the object must offer IAvecMetaInfoClasse and
    // IFSSerialisableXml (EIntfCastError before the element is touched); the attribute is
    // set under the registry's lock, the content written outside it.
    static void SerialiserDansXml(const Ref<IElementXml>& ANoeudPere, IInterface* AInterface);
    // No object when the attribute is absent or empty. "Meta info inconnue <name>" for a
    // name that nothing is registered under; EIntfCastError, before anything is made, for a
    // class that does not read itself from XML or has no instantiator. The object made reads
    // the element outside the lock and lives by the references to it.
    static Ref<IFSSerialisableXml> DeserialiserDepuisXml(const Ref<IElementXml>& ANoeudPere);
};

namespace FSSerialisationXml {

// The trace format of the object over an in-memory text stream, returned as text (the
// exception's message when writing fails): through the indented text formatter, or the XML
// formatter. Nothing calls them; they stay in the build for a debugger.
String ObjetEnTexte(IInterface* AObjet);
String InstanceEnTexte(TObject* AObjet);
String ObjetEnXml(IInterface* AObjet);
String InstanceEnXml(TObject* AObjet);

// The start-up of the unit: registers IFSSerialisableXml in the meta-information.
void Initialiser();

} // namespace FSSerialisationXml
