#include "communication/RoutageInterlocuteur.h"

#include "communication/I_Interlocuteur.h"
#include "platform/rtl/CodageTexte.h"
#include "serialization/formatters/BinaryFormatter.h"
#include "serialization/json/I_RefJsonObject.h"

#include <memory>

KT_CHAINE_RESSOURCE(RS_InformationsRoutageIncorrectes,
                    u"Les informations de routage ont un format incorrect");
KT_CHAINE_RESSOURCE(
    RS_CanalPrecedentNonFerme,
    u"Le canal de communication utilisé précédemment n'est pas encore fermé. Veuillez retenter "
    u"de vous connecter ultérieurement.");

namespace {

struct TLibererFormateur {
    void operator()(TBinaryFormatter* AFormateur) const { AFormateur->Free(); }
};
using TFormateur = std::unique_ptr<TBinaryFormatter, TLibererFormateur>;

[[noreturn]] void FormatIncorrect() {
    throw Exception(RS_InformationsRoutageIncorrectes);
}

// A count read from the payload: refused when negative or when that many elements of at
// least ATailleMinimale bytes cannot be in what is left.
int32_t LireNombre(TBinaryFormatter& AFormateur, const TBytesStream& AFlux,
                   uint64_t ATailleMinimale) {
    const int32_t nombre = AFormateur.LireLongInt();
    if (nombre < 0 || static_cast<uint64_t>(nombre) * ATailleMinimale > AFlux.OctetsRestants())
        FormatIncorrect();
    return nombre;
}

void EcrireJson(TBinaryFormatter& AFormateur, const Ref<IRefJsonObject>& AJson) {
    AFormateur.EcrireOctets(I_RefJsonObject::RefJsonObjectEnOctets(AJson));
}

} // namespace

TypeInfoEtapeItineraire
TypeInfoEtapeItineraire::CreerPourInterlocuteur(IInterlocuteur* AInterlocuteur) {
    TypeInfoEtapeItineraire etape;
    etape.EstInterlocuteur = true;
    etape.IDInterlocuteur = AInterlocuteur->GetIdentifiant();
    etape.Interlocuteur = AInterlocuteur;
    return etape;
}

TypeInfoEtapeItineraire
TypeInfoEtapeItineraire::CreerPourIntermediaire(IIntermediaire* AIntermediaire) {
    TypeInfoEtapeItineraire etape;
    etape.InfoProtection_ = AIntermediaire->GetInfoProtection();
    return etape;
}

TypeInfoInterlocuteurConnectePortable
TypeInfoInterlocuteurConnectePortable::Creer(const TypeInfoInterlocuteurConnecte& AInfo) {
    TypeInfoInterlocuteurConnectePortable portable;
    portable.Identifiant = AInfo.Identifiant;
    portable.IdCible = AInfo.Cible->GetIdentifiant();
    portable.IdInterlocuteurOrig = AInfo.Cible->GetIdOrigine();
    portable.IdInterlocuteurDeclarant = AInfo.Cible->GetIdDeclarant();
    portable.Roles = AInfo.Cible->GetRoles();
    portable.InfoProtection = AInfo.Cible->GetInfoProtection();
    portable.IdIsolation = AInfo.IdIsolation;
    if (!AInfo.InfoItineraireProvisoire) portable.InfoItineraire = AInfo.InfoItineraire;
    return portable;
}

TBytes TypeInfoInterlocuteursConnectesPortableEtDeclarant::Serialiser() const {
    auto* flux = Creer<TBytesStream>();
    TFormateur formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true));
    TBinaryFormatter& f = *formateur;
    f.EcrireLongInt(VersionFormat);
    f.EcrireGUID(IdInterlocuteurDeclarant);
    f.EcrireLongInt(static_cast<int32_t>(InfoConnectes.size()));
    for (const TypeInfoInterlocuteurConnectePortable& entree : InfoConnectes) {
        f.EcrireGUID(entree.Identifiant);
        f.EcrireGUID(entree.IdCible);
        f.EcrireGUID(entree.IdInterlocuteurOrig);
        f.EcrireGUID(entree.IdInterlocuteurDeclarant);
        f.EcrireLongInt(entree.Roles);
        EcrireJson(f, entree.InfoProtection);
        f.EcrireGUID(entree.IdIsolation);
        f.EcrireLongInt(static_cast<int32_t>(entree.InfoItineraire.size()));
        for (const TypeInfoEtapeItineraire& etape : entree.InfoItineraire) {
            EcrireJson(f, etape.InfoProtection_);
            f.EcrireBoolean(etape.EstInterlocuteur);
            if (etape.EstInterlocuteur) f.EcrireGUID(etape.IDInterlocuteur);
        }
    }
    return flux->Bytes();
}

TypeInfoInterlocuteursConnectesPortableEtDeclarant
TypeInfoInterlocuteursConnectesPortableEtDeclarant::Deserialiser(const TBytes& AOctets) {
    auto* flux = Creer<TBytesStream>(AOctets);
    TFormateur formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), flux, true));
    TBinaryFormatter& f = *formateur;
    TypeInfoInterlocuteursConnectesPortableEtDeclarant resultat;
    if (f.LireLongInt() != VersionFormat) FormatIncorrect();
    resultat.IdInterlocuteurDeclarant = f.LireGUID();
    const int32_t nombre = LireNombre(f, *flux, RoutageInterlocuteur::TailleMinimaleEntree);
    resultat.InfoConnectes.resize(static_cast<size_t>(nombre));
    for (TypeInfoInterlocuteurConnectePortable& entree : resultat.InfoConnectes) {
        entree.Identifiant = f.LireGUID();
        entree.IdCible = f.LireGUID();
        entree.IdInterlocuteurOrig = f.LireGUID();
        entree.IdInterlocuteurDeclarant = f.LireGUID();
        entree.Roles = f.LireLongInt();
        entree.InfoProtection = I_RefJsonObject::RefJsonObjectDepuisOctets(f.LireOctets());
        entree.IdIsolation = f.LireGUID();
        const int32_t etapes = LireNombre(f, *flux, RoutageInterlocuteur::TailleMinimaleEtape);
        entree.InfoItineraire.resize(static_cast<size_t>(etapes));
        for (TypeInfoEtapeItineraire& etape : entree.InfoItineraire) {
            etape.InfoProtection_ = I_RefJsonObject::RefJsonObjectDepuisOctets(f.LireOctets());
            etape.EstInterlocuteur = f.LireBoolean();
            if (etape.EstInterlocuteur) etape.IDInterlocuteur = f.LireGUID();
        }
    }
    if (flux->OctetsRestants() != 0) FormatIncorrect();
    return resultat;
}
