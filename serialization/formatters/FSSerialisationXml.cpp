#include "serialization/formatters/FSSerialisationXml.h"

#include "foundation/text/FluxTexte.h"
#include "platform/rtl/CodageTexte.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "serialization/formats/CustomFormateur.h"
#include "serialization/formats/FormateurTexte.h"
#include "serialization/formats/ObjetSerialisable.h"
#include "serialization/formatters/FormateurXml.h"

#include <functional>

KT_CHAINE_RESSOURCE(RS_MetaInfoInconnue, u"Meta info inconnue ");

namespace {

const Char* const kAttributMetaInfo = u"metainfo";
KT_CHAINE_RESSOURCE(RS_PasDInstanciateur_S,
                    u"Pas d'instanciateur pour les méta-informations de nom %s");

[[noreturn]] void LeverTranstypage() {
    throw EIntfCastError(plateforme::RS_InterfaceNonSupportee);
}

void VerifierNoeud(const Ref<IElementXml>& ANoeud) {
    if (!ANoeud) throw EArgumentException(plateforme::RS_ArgumentNonValide);
}

// Frees what it holds unless released: the objects made here until a reference holds them.
struct TObjetProvisoire {
    TObject* Objet;
    ~TObjetProvisoire() {
        if (Objet) Objet->Free();
    }
};

// Writes the object with the trace format through a formatter over a memory text stream;
// the stream's text, or the message of what went wrong.
String Rendre(const std::function<TCustomFormateur*(TStream*)>& ACreerFormateur,
              const std::function<void(TCustomFormateur*)>& AEcrire) {
    TFluxMemoireTexte* flux = nullptr;
    TCustomFormateur* formateur = nullptr;
    try {
        flux = Creer<TFluxMemoireTexte>();
        formateur = ACreerFormateur(flux);
        AEcrire(formateur);
        FreeAndNil(formateur);
        String texte;
        flux->LireContenu(texte, TEncoding::UTF8());
        FreeAndNil(flux);
        return texte;
    } catch (...) {
        const String message = plateforme::CapturerExceptionCourante()->Message;
        FreeAndNil(formateur);
        FreeAndNil(flux);
        return message;
    }
}

TCustomFormateur* FormateurTexte(TStream* AFlux) {
    return Creer<TFormateurTexte>(TEncoding::UTF8(), AFlux, false, String(), u"  ");
}

TCustomFormateur* FormateurXml(TStream* AFlux) {
    return Creer<TFormateurXml>(AFlux, false);
}

} // namespace

void TFSSerialisationXml::SerialiserDansXml(const Ref<IElementXml>& ANoeudPere,
                                            IInterface* AInterface) {
    if (AInterface == nullptr) return;
    VerifierNoeud(ANoeudPere);
    Ref<IAvecMetaInfoClasse> avecMetaInfo;
    Ref<IFSSerialisableXml> serialisable;
    if (!Supports(AInterface, avecMetaInfo) || !Supports(AInterface, serialisable))
        LeverTranstypage();
    {
        const TSectionMetaInfo section;
        const Ref<IMetaInfoClasse> info = avecMetaInfo->GetMetaInfoClasse();
        if (!info) throw Exception(Format(RS_MetaInfoIncomplete_S, {String()}));
        ANoeudPere->AffecterAttribut(kAttributMetaInfo, info->GetNom());
    }
    serialisable->EcrireDansNoeud(ANoeudPere);
}

Ref<IFSSerialisableXml>
TFSSerialisationXml::DeserialiserDepuisXml(const Ref<IElementXml>& ANoeudPere) {
    VerifierNoeud(ANoeudPere);
    const String nom = ANoeudPere->LireAttribut(kAttributMetaInfo);
    if (nom.empty()) return nullptr;
    TObjetProvisoire provisoire{nullptr};
    const TEntreeInterface* entree = nullptr;
    {
        const TSectionMetaInfo section;
        const Ref<IMetaInfo> info = TSingletonMetaInfo::GetMetaInfoParNom(nom);
        if (!info) throw Exception(RS_MetaInfoInconnue + nom);
        // The name comes from the document: only a class that reads itself from XML is
        // made, so that no other class's constructor runs for it.
        Ref<IMetaInfoClasse> classe;
        Ref<IInstanciateur> instanciateur;
        if (!Supports(info, classe) || classe->GetClasse() == nullptr) LeverTranstypage();
        entree = classe->GetClasse()->ChercherEntreeInterface(IFSSerialisableXml::IID);
        if (entree == nullptr || !Supports(info, instanciateur)) LeverTranstypage();
        provisoire.Objet = instanciateur->Instancier();
        if (provisoire.Objet == nullptr) throw Exception(Format(RS_PasDInstanciateur_S, {nom}));
        // An instantiator of another class than the one named (a mistake of its own).
        if (!provisoire.Objet->InheritsFrom(classe->GetClasse())) LeverTranstypage();
    }
    Ref<IFSSerialisableXml> objet(
        static_cast<IFSSerialisableXml*>(entree->Convertir(provisoire.Objet)));
    // From here the object lives by its references, also when its class created it without
    // free-at-zero: it goes with the reference when reading fails.
    TObjetInterfacable* interfacable = nullptr;
    if (EssayerConvertirObjet(provisoire.Objet, interfacable)) interfacable->Liberer();
    provisoire.Objet = nullptr;
    objet->LireDepuisNoeud(ANoeudPere);
    return objet;
}

namespace FSSerialisationXml {

// Kept in the build although nothing calls them: a debugger evaluates them.
[[gnu::used, gnu::noinline]] String ObjetEnTexte(IInterface* AObjet) {
    return Rendre(&FormateurTexte, [AObjet](TCustomFormateur* AFormateur) {
        AFormateur->EcrireObjet(AObjet, TFSPourTrace::Classe());
    });
}

[[gnu::used, gnu::noinline]] String InstanceEnTexte(TObject* AObjet) {
    return Rendre(&FormateurTexte, [AObjet](TCustomFormateur* AFormateur) {
        AFormateur->EcrireInstance(AObjet, TFSPourTrace::Classe());
    });
}

[[gnu::used, gnu::noinline]] String ObjetEnXml(IInterface* AObjet) {
    return Rendre(&FormateurXml, [AObjet](TCustomFormateur* AFormateur) {
        AFormateur->EcrireObjet(AObjet, TFSPourTrace::Classe());
    });
}

[[gnu::used, gnu::noinline]] String InstanceEnXml(TObject* AObjet) {
    return Rendre(&FormateurXml, [AObjet](TCustomFormateur* AFormateur) {
        AFormateur->EcrireInstance(AObjet, TFSPourTrace::Classe());
    });
}

void Initialiser() {
    TSingletonMetaInfo::GetMetaInfo(IFSSerialisableXml::IID, u"IFSSerialisableXml");
}

} // namespace FSSerialisationXml
