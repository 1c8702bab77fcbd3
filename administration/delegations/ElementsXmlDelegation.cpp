/*
 * Reads and writes one level of an XML tree: ElementFils does the searching, TexteFils builds on
 * it, and two small helpers convert booleans to and from text.
 */
#include "administration/delegations/ElementsXmlDelegation.h"

#include "platform/rtl/DomXml.h"

namespace ElementsXmlDelegation {

Ref<IElementXml> ElementFils(IElementXml* AElement, std::u16string_view ANom) {
    for (Ref<INoeudXml> fils = AElement->PremierFils(); fils; fils = fils->Suivant()) {
        // The node type is tested as well as the name, since a processing instruction can bear the
        // same name as an element.
        if (fils->TypeNoeud() != TypeNoeudXml::Element || fils->NomNoeud() != ANom) continue;
        return Interroger<IElementXml>(fils);
    }
    return nullptr;
}

String TexteFils(IElementXml* AElement, std::u16string_view ANom) {
    Ref<IElementXml> fils = ElementFils(AElement, ANom);
    // A missing child and an empty one give the same result; call ElementFils to tell them apart.
    return fils ? fils->Texte() : String();
}

void AjouterElementTexte(IElementXml* AElement, const String& ANom, const String& ATexte,
                         Ref<IElementXml>* AAjoute) {
    // The owner document creates the element, because a DOM node belongs to the document that made
    // it.
    Ref<IElementXml> fils = AElement->DocumentProprietaire()->CreerElement(ANom);
    fils->AffecterTexteNoeud(ATexte);
    AElement->AjouterFils(fils);
    if (AAjoute) *AAjoute = fils;
}

String TexteBooleen(bool AValeur) {
    return AValeur ? String(u"true") : String(u"false");
}

bool LireBooleen(const String& ATexte) {
    return ATexte == u"true" || ATexte == u"1";
}

} // namespace ElementsXmlDelegation
