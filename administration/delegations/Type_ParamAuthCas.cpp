#include "administration/delegations/Type_ParamAuthCas.h"

#include "http/client/CodageUrl.h"
#include "platform/rtl/DomXml.h"
#include "serialization/tracing/CustomJournal.h"
#include "serialization/xml/XMLUtils.h"

KT_CHAINE_RESSOURCE(RS_Inconnu, u"Inconnu");
KT_CHAINE_RESSOURCE(RS_ProfilProfesseurs, u"Enseignants");
KT_CHAINE_RESSOURCE(RS_ProfilEleves, u"Élèves");
KT_CHAINE_RESSOURCE(RS_ProfilParents, u"Parents");
KT_CHAINE_RESSOURCE(RS_ProfilMaitresDeStage, u"Entreprise (Maîtres de stage)");
KT_CHAINE_RESSOURCE(RS_ProfilInspecteurs, u"Académie (Inspecteurs pédagogiques)");
KT_CHAINE_RESSOURCE(RS_ProfilPersonnels, u"Vie Scolaire ou Direction (Personnels)");
KT_CHAINE_RESSOURCE(RS_ProfilPersonnelsTechniques, u"Appariteurs");
KT_CHAINE_RESSOURCE(RS_ErreurDeserialisationErreurCas,
                    u"TypeParamAuthCas : Erreur déserialisation valeur TypeErreurCAS : ");
KT_CHAINE_RESSOURCE(RS_AvertissementCasHttp,
                    u"L'adresse du serveur CAS commence par « http:// » : les tickets et "
                    u"l'identité des utilisateurs circuleront en clair sur le réseau. Utilisez "
                    u"une adresse « https:// ».");

namespace {

bool FinitParSansCasse(const String& ATexte, std::u16string_view AFin) {
    return ATexte.size() >= AFin.size() &&
           plateforme::EgalSansCasseAscii(
               std::u16string_view(ATexte).substr(ATexte.size() - AFin.size()), AFin);
}

bool EstEnHttp(const String& AUrl) {
    constexpr std::u16string_view http = u"http://";
    return AUrl.size() >= http.size() &&
           plateforme::EgalSansCasseAscii(std::u16string_view(AUrl).substr(0, http.size()), http);
}

void OterSlashFinal(String& AUrl) {
    if (!AUrl.empty() && AUrl.back() == u'/') AUrl.pop_back();
}

// The request's own address, percent-encoded whole so that it is one parameter's value.
String UrlServiceEncodee(const String& AUrlPubliqueNET, const String& AParamUrl) {
    return EncoderUrl(CombinerUrl(AUrlPubliqueNET, AParamUrl, false, false));
}

} // namespace

void TypeParamAuthCas::Initialiser() {
    IDModeleConfig = 0;
    ModelePersonnalisee = false;
    LoginDirect = false;
    AccesInviteSansCAS = false;
    UtiliserAttributLogin = false;
    ActiverEMail = false;
    DirectToutLeTemps = true;
    ConfigStandard = true;
    UrlServeurCas.clear();
    UrlLoginCas.clear();
    UrlValidationCas.clear();
    AttributLogin.clear();
    AdresseEMail.clear();
    ErreursAEnvoyer = kErreursAuthentificationParDefaut;
}

String TypeParamAuthCas::GetUrlAuthServeurCas(const String& AUrlPubliqueNET,
                                              const String& AParamUrl) const {
    if (ConfigStandard) {
        if (UrlServeurCas.empty()) return String();
        return UrlServeurCas + u"/login?service=" + UrlServiceEncodee(AUrlPubliqueNET, AParamUrl);
    }
    if (UrlLoginCas.empty()) return String();
    return UrlLoginCas + u"?service=" + UrlServiceEncodee(AUrlPubliqueNET, AParamUrl);
}

String TypeParamAuthCas::GetUrlValidationCasSansMethode(String& AReqValidation) const {
    AReqValidation.clear();
    struct TMethode {
        std::u16string_view Fin;
        const Char* Requete;
    };
    static constexpr TMethode methodes[] = {{u"/samlValidate", kReqValidationSaml},
                                            {u"/serviceValidate", kReqValidationService},
                                            {u"/proxyValidate", kReqValidationProxy}};
    for (const TMethode& methode : methodes) {
        if (!FinitParSansCasse(UrlValidationCas, methode.Fin)) continue;
        AReqValidation = methode.Requete;
        return UrlValidationCas.substr(0, UrlValidationCas.size() - methode.Fin.size());
    }
    return UrlValidationCas;
}

String TypeParamAuthCas::GetUrlValidServeurCas(const String& AUrlPubliqueNET,
                                               const String& AParamUrl,
                                               const String& AReqValidation,
                                               const String& ATicketCas) const {
    String r;
    if (ConfigStandard) {
        if (UrlServeurCas.empty()) return String();
        r = UrlServeurCas + AReqValidation + UrlServiceEncodee(AUrlPubliqueNET, AParamUrl);
    } else {
        if (UrlValidationCas.empty()) return String();
        String requete;
        r = GetUrlValidationCasSansMethode(requete);
        r += requete.empty() ? AReqValidation : requete;
        r += UrlServiceEncodee(AUrlPubliqueNET, AParamUrl);
    }
    // The ticket comes from the browser's request: encoded, it cannot add parameters.
    if (!ATicketCas.empty()) r += u"&ticket=" + EncoderUrl(ATicketCas);
    return r;
}

String TypeParamAuthCas::GetConfigServeurCas(const String& AAdressePublic) {
    String r = UrlSansParametres(AAdressePublic);
    r += !r.empty() && r.back() == u'/' ? u"**" : u"/**";
    return r;
}

bool TypeParamAuthCas::UrlCasEstRenseignee() const {
    if (ConfigStandard) return !UrlServeurCas.empty();
    return !UrlLoginCas.empty() && UrlLoginCas != u"/login" && !UrlValidationCas.empty() &&
           UrlValidationCas != u"/samlValidate";
}

bool TypeParamAuthCas::Corriger() {
    OterSlashFinal(UrlServeurCas);
    OterSlashFinal(UrlValidationCas);
    OterSlashFinal(UrlLoginCas);
    if (DirectToutLeTemps || DirectPasDeReponse) return false;
    DirectToutLeTemps = true;
    return true;
}

bool TypeParamAuthCas::UrlCasEnHttp() const {
    if (ConfigStandard) return EstEnHttp(UrlServeurCas);
    return EstEnHttp(UrlLoginCas) || EstEnHttp(UrlValidationCas);
}

String TypeParamAuthCas::AvertissementHttp() const {
    return UrlCasEnHttp() ? RS_AvertissementCasHttp.Texte() : String();
}

void TypeParamAuthCas::SerialiserDansXml(IElementXml* ANoeud) const {
    const Ref<INoeudXml> noeud(ANoeud);
    TXMLUtils::AjouterNoeudInt(noeud, u"Version", 1);
    TXMLUtils::AjouterNoeudCard(noeud, u"IDModeleConfig", IDModeleConfig);
    TXMLUtils::AjouterNoeudBool(noeud, u"ModelePersonnalisee", ModelePersonnalisee);
    TXMLUtils::AjouterNoeudBool(noeud, u"LoginDirect", LoginDirect);
    TXMLUtils::AjouterNoeudBool(noeud, u"AccesInviteSansCAS", AccesInviteSansCAS);
    TXMLUtils::AjouterNoeudBool(noeud, u"LoginDirectToutLeTemps", DirectToutLeTemps);
    TXMLUtils::AjouterNoeudBool(noeud, u"LoginDirectPasDeReponse", DirectPasDeReponse);
    TXMLUtils::AjouterNoeudBool(noeud, u"ConfigStandard", ConfigStandard);
    TXMLUtils::AjouterNoeudTexte(noeud, u"UrlServeurCas", UrlServeurCas);
    TXMLUtils::AjouterNoeudTexte(noeud, u"UrlLoginCas", UrlLoginCas);
    TXMLUtils::AjouterNoeudTexte(noeud, u"UrlValidationCas", UrlValidationCas);
    TXMLUtils::AjouterNoeudBool(noeud, u"UtiliserAttributLogin", UtiliserAttributLogin);
    TXMLUtils::AjouterNoeudTexte(noeud, u"AttributLogin", AttributLogin);
    TXMLUtils::AjouterNoeudBool(noeud, u"ActiverEMail", ActiverEMail);
    TXMLUtils::AjouterNoeudTexte(noeud, u"AdresseEMail", AdresseEMail);
    const Ref<IElementXml> erreurs = TXMLUtils::AjouterNoeudFils(noeud, u"ErreursAEnvoyer");
    const PTypeInfo type = TypeInfo<TypeErreurAuthentification>();
    for (int64_t e = type->MinValue; e <= type->MaxValue; ++e)
        if (ErreursAEnvoyer.Contient(static_cast<TypeErreurAuthentification>(e)))
            TXMLUtils::AjouterNoeudTexte(erreurs, u"TypeErreurCAS",
                                         plateforme::GetEnumName(type, e));
}

void TypeParamAuthCas::DeserialiserDepuisXml(IElementXml* ANoeud, ICustomJournal* AJournal) {
    const Ref<INoeudXml> noeud(ANoeud);
    IDModeleConfig = TXMLUtils::ValeurCardinal(noeud, u"IDModeleConfig", 0);
    ModelePersonnalisee = TXMLUtils::ValeurBool(noeud, u"ModelePersonnalisee", false);
    LoginDirect = TXMLUtils::ValeurBool(noeud, u"LoginDirect", false);
    AccesInviteSansCAS = TXMLUtils::ValeurBool(noeud, u"AccesInviteSansCAS", false);
    DirectToutLeTemps = TXMLUtils::ValeurBool(noeud, u"LoginDirectToutLeTemps", false);
    DirectPasDeReponse = TXMLUtils::ValeurBool(noeud, u"LoginDirectPasDeReponse", false);
    ConfigStandard = TXMLUtils::ValeurBool(noeud, u"ConfigStandard", true);
    UrlServeurCas = TXMLUtils::ValeurTexte(noeud, u"UrlServeurCas");
    UrlLoginCas = TXMLUtils::ValeurTexte(noeud, u"UrlLoginCas");
    UrlValidationCas = TXMLUtils::ValeurTexte(noeud, u"UrlValidationCas");
    UtiliserAttributLogin = TXMLUtils::ValeurBool(noeud, u"UtiliserAttributLogin", false);
    AttributLogin = TXMLUtils::ValeurTexte(noeud, u"AttributLogin");
    ActiverEMail = TXMLUtils::ValeurBool(noeud, u"ActiverEMail", false);
    AdresseEMail = TXMLUtils::ValeurTexte(noeud, u"AdresseEMail");
    if (!XMLUtils::NoeudExiste(noeud, u"ErreursAEnvoyer")) {
        ErreursAEnvoyer = kErreursAuthentificationParDefaut;
        return;
    }
    const Ref<IListeNoeudsXml> noms =
        XMLUtils::SelectionnerNoeuds(noeud, u"ErreursAEnvoyer/TypeErreurCAS/text ()");
    if (!noms || noms->Nombre() == 0) return;
    const PTypeInfo type = TypeInfo<TypeErreurAuthentification>();
    TypeListeErreursAuthentification erreurs;
    for (int32_t n = 0; n < noms->Nombre(); ++n) {
        const String nom = noms->Noeud(n)->ValeurNoeud();
        const int64_t valeur = plateforme::GetEnumValue(type, nom);
        if (valeur < 0) {
            if (AJournal) AJournal->Tracer(RS_ErreurDeserialisationErreurCas.Texte() + nom);
            continue;
        }
        erreurs.Inclure(static_cast<TypeErreurAuthentification>(valeur));
    }
    ErreursAEnvoyer = erreurs;
}

namespace Type_ParamAuthCas {

String LibelleProfilUtilisateur(TypeProfilUtilisateur AProfil) {
    static const TChaineRessource* const libelles[KNombreProfilsUtilisateur] = {
        &RS_Inconnu,          &RS_ProfilProfesseurs,         &RS_ProfilEleves,
        &RS_ProfilParents,    &RS_ProfilMaitresDeStage,      &RS_ProfilInspecteurs,
        &RS_ProfilPersonnels, &RS_ProfilPersonnelsTechniques};
    return static_cast<size_t>(AProfil) < KNombreProfilsUtilisateur ? libelles[AProfil]->Texte()
                                                                    : String();
}

} // namespace Type_ParamAuthCas
