/*
 * Writes and reads a WS-Federation delegation's settings as child elements of an XML node, and
 * builds the address of the server's own metadata. SerialiserDansXml writes plain fields, then the
 * claim URIs keyed by attribute number, then the group values, which go through
 * UtilitaireAuthentification, the code that also reads them back. DeserialiserDepuisXml fills a
 * copy and assigns it to the record last. What came from the provider's metadata is optional in
 * the XML, and reading keeps the current login URL or claims when theirs are absent.
 */
#include "administration/delegations/Type_ParamAuthWsFed.h"

#include "http/client/CodageUrl.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/DomXml.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "serialization/xml/XMLUtils.h"

#include <utility>

// "TypeParamAuthWsFed : type d'attribut incorrect : %s"
KT_CHAINE_RESSOURCE(RS_TypeAttributWsFedIncorrect_S,
                    u"TypeParamAuthWsFed : type d'attribut incorrect : %s");

namespace {

constexpr const Char* kCheminFederationMetadata =
    u"/FederationMetadata/2007-06/FederationMetadata.xml";

// Looks at direct children only and returns the first match, or null when there is none, which
// callers use as a presence test. The node type is checked first because text and comments can sit
// between elements.
Ref<IElementXml> PremierElementFils(const Ref<INoeudXml>& ANoeud, std::u16string_view ANom) {
    for (Ref<INoeudXml> fils = ANoeud->PremierFils(); fils; fils = fils->Suivant())
        if (fils->TypeNoeud() == TypeNoeudXml::Element && fils->NomNoeud() == ANom)
            return Interroger<IElementXml>(fils);
    return nullptr;
}

} // namespace

void TypeParamAuthWsFed::SerialiserDansXml(IElementXml* ANoeud,
                                           bool AAvecDonneesMetaDataServeur) const {
    const Ref<INoeudXml> noeud(ANoeud);
    TXMLUtils::AjouterNoeudInt(noeud, u"Version", 1);
    TXMLUtils::AjouterNoeudTexte(noeud, u"URLMetadataServeur", URLMetadataServeur);
    TXMLUtils::AjouterNoeudBool(noeud, u"RechercheParIdentite", RechercheParIdentite);
    TXMLUtils::AjouterNoeudBool(noeud, u"LoginDirect", LoginDirect);
    TXMLUtils::AjouterNoeudBool(noeud, u"AccesInvite", AccesInviteSansWsFed);
    TXMLUtils::AjouterNoeudBool(noeud, u"LoginDirectToutLeTemps", DirectToutLeTemps);
    TXMLUtils::AjouterNoeudBool(noeud, u"LoginDirectPasDeReponse", DirectPasDeReponse);
    const Ref<IElementXml> correspondances = TXMLUtils::AjouterNoeudFils(noeud, u"Correspondances");
    // The index is the enumeration value and becomes the Type attribute: a URI for auwfPrenom is
    // stored with Type 2. Reordering TypeAttributUtilisateurWsFed would therefore change the
    // meaning of files already written. Attributes without a URI are left out.
    for (size_t i = 0; i < KNombreAttributsUtilisateurWsFed; ++i) {
        const String& uri = NamespacesAttributs.Elements[i];
        if (uri.empty()) continue;
        const Ref<IElementXml> attribut =
            TXMLUtils::AjouterNoeudTexte(correspondances, u"Attribut", uri);
        attribut->AffecterAttribut(u"Type", IntToStr(static_cast<int32_t>(i)));
    }
    // A kind of user without values gets no element; reading gives an empty list for it, so
    // nothing is lost.
    for (size_t i = 0; i < KNombreProfilsUtilisateur; ++i)
        if (!FiltresGroupes.Elements[i].Valeurs.empty())
            UtilitaireAuthentification::AjouterElementFiltre(
                ANoeud, static_cast<TypeProfilUtilisateur>(i), FiltresGroupes.Elements[i].Valeurs);
    if (!AAvecDonneesMetaDataServeur) return;
    TXMLUtils::AjouterNoeudTexte(noeud, u"UrlLogin", UrlLogin);
    for (const TypeClaim& claim : Claims) {
        const Ref<IElementXml> element = TXMLUtils::AjouterNoeudFils(noeud, u"Claim");
        TXMLUtils::AjouterNoeudTexte(element, u"Uri", claim.Uri);
        TXMLUtils::AjouterNoeudTexte(element, u"Description", claim.Description);
    }
}

void TypeParamAuthWsFed::DeserialiserDepuisXml(IElementXml* ANoeud, ICustomJournal*) {
    const Ref<INoeudXml> noeud(ANoeud);
    // Read into a copy: a refused attribute leaves the record as it was.
    TypeParamAuthWsFed lu = *this;
    lu.URLMetadataServeur = TXMLUtils::ValeurTexte(noeud, u"URLMetadataServeur");
    lu.FEmpreinteSHA1Chiffrement = TXMLUtils::ValeurTexte(noeud, u"EmpreinteSHA1");
    lu.FEntityId = TXMLUtils::ValeurTexte(noeud, u"EntityId");
    lu.RechercheParIdentite = TXMLUtils::ValeurBool(noeud, u"RechercheParIdentite", false);
    lu.LoginDirect = TXMLUtils::ValeurBool(noeud, u"LoginDirect", false);
    lu.AccesInviteSansWsFed = TXMLUtils::ValeurBool(noeud, u"AccesInvite", false);
    lu.DirectToutLeTemps = TXMLUtils::ValeurBool(noeud, u"LoginDirectToutLeTemps", false);
    lu.DirectPasDeReponse = TXMLUtils::ValeurBool(noeud, u"LoginDirectPasDeReponse", false);
    // Only the attributes listed here are overwritten. One that is absent keeps the URI copied
    // from the current record, so the result depends on the file alone only when reading starts
    // from a fresh record.
    if (const Ref<IElementXml> correspondances = PremierElementFils(noeud, u"Correspondances")) {
        for (Ref<INoeudXml> fils = correspondances->PremierFils(); fils; fils = fils->Suivant()) {
            if (fils->TypeNoeud() != TypeNoeudXml::Element || fils->NomNoeud() != u"Attribut")
                continue;
            const Ref<IElementXml> attribut = Interroger<IElementXml>(fils);
            const String texteType = attribut->LireAttribut(u"Type");
            // StrToInt raises its own error on text that is not a number. Accepted values are 0 to
            // 5, so a Type of 6 is refused below, before it can index past the array. If two
            // elements give the same Type, the later one wins.
            const int32_t type = StrToInt(texteType);
            // The writer never gives another: such a file was not written by us.
            if (type < 0 || type >= static_cast<int32_t>(KNombreAttributsUtilisateurWsFed))
                throw EConvertError(Format(RS_TypeAttributWsFedIncorrect_S, {texteType}));
            lu.NamespacesAttributs.Elements[type] = attribut->Texte();
        }
    }
    // Unlike the URIs, every kind's values are replaced, and a missing element empties its list.
    for (size_t i = 0; i < KNombreProfilsUtilisateur; ++i)
        lu.FiltresGroupes.Elements[i].Valeurs = UtilitaireAuthentification::ValeursElementFiltre(
            ANoeud, static_cast<TypeProfilUtilisateur>(i));
    // Tests for presence first, so XML written without the metadata part leaves the known login
    // URL in place.
    if (PremierElementFils(noeud, u"UrlLogin"))
        lu.UrlLogin = TXMLUtils::ValeurTexte(noeud, u"UrlLogin");
    std::vector<TypeClaim> claims;
    for (Ref<INoeudXml> fils = noeud->PremierFils(); fils; fils = fils->Suivant()) {
        if (fils->TypeNoeud() != TypeNoeudXml::Element || fils->NomNoeud() != u"Claim") continue;
        claims.push_back(
            {TXMLUtils::ValeurTexte(fils, u"Uri"), TXMLUtils::ValeurTexte(fils, u"Description")});
    }
    // Claims are replaced as a whole, never merged; XML holding none leaves the current list
    // untouched.
    if (!claims.empty()) lu.Claims = std::move(claims);
    *this = std::move(lu);
}

String TypeParamAuthWsFed::GetUrlFederationMetadata(const String& AUrlPublique) const {
    return CombinerUrl(AUrlPublique, kCheminFederationMetadata, false, true);
}

namespace Type_ParamAuthWsFed {

// Turns the shared table's pointer into a String. Like the two functions below, it only forwards,
// which keeps the element names and the ";" rules in one place.
String NomElementFiltre(TypeProfilUtilisateur AProfil) {
    return UtilitaireAuthentification::NomElementFiltre(AProfil);
}

String ValeursEnChaine(const std::vector<String>& AValeurs) {
    return UtilitaireAuthentification::ValeursEnChaine(AValeurs);
}

std::vector<String> ChaineEnValeurs(const String& ATexte) {
    return UtilitaireAuthentification::ChaineEnValeurs(ATexte);
}

} // namespace Type_ParamAuthWsFed
